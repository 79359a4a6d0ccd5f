#pragma once

#include <string_view>

namespace tessaly::test {

// Whether the text is one JSON value, with white space around it only, by the strict
// grammar of JSON: UTF-8 throughout (shortest forms, no surrogates, nothing beyond
// U+10FFFF), no control character unescaped in a string, a \u escape of a surrogate only
// as a pair, numbers without leading zeros, no trailing commas. Nesting deeper than 64
// levels counts as invalid. Written apart from the program's own UTF-8 check, so that it
// can judge it.
bool IsJson(std::string_view text);

} // namespace tessaly::test
