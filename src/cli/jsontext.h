#pragma once

#include <string>

namespace tessaly::cli {

// UTF-8 text as a JSON string literal, quotes included: quotes, backslashes and control
// characters are escaped, everything else passes through.
std::string JsonString(const std::string& utf8);

} // namespace tessaly::cli
