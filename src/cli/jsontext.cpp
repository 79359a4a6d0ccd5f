/*
 * Formats text for JSON output: it escapes a string literal and writes bytes as hex.
 */
#include "cli/jsontext.h"

#include "core/i18n/textencoding.h"

#include <cstdio>

namespace tessaly::cli {

std::string JsonString(const std::string& text) {
    // Text that is already valid UTF-8 is copied unchanged. Only other text is decoded.
    const std::string utf8 = IsUtf8(text) ? text : DecodeText(text, TextEncoding::Utf8).utf8;
    std::string out = "\"";
    for (char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : bytes) {
        // The high nibble comes first: byte 0xA5 gives "a5".
        hex += digits[byte >> 4];
        hex += digits[byte & 0x0F];
    }
    return hex;
}

} // namespace tessaly::cli
