#pragma once

#include <string>

namespace tessaly::cli {

// UTF-8 text as a JSON string literal, quotes included: quotes, backslashes and control
// characters are escaped, everything else passes through. Bytes that are no UTF-8 become
// U+FFFD (and NUL bytes with them), so the literal is always valid JSON.
std::string JsonString(const std::string& text);

// The bytes as lower-case hexadecimal digits, two a byte.
std::string Hex(const std::string& bytes);

} // namespace tessaly::cli
