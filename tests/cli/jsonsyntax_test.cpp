/*
 * Checks the JSON validator that the info --json tests rely on. A table of texts is checked
 * against whether each must be accepted. The rows cover strict UTF-8 inside strings, escapes with
 * paired surrogates, the number grammar, trailing commas, a single top-level value and a limit on
 * nesting depth.
 */
#include "support/jsonsyntax.h"

#include <gtest/gtest.h>
#include <string>

namespace tessaly {
namespace {

// The judge of info --json's output, judged first.
TEST(JsonSyntax, TakesJsonAndNothingElse) {
    // Each pair is a text and whether IsJson must accept it. The last two rows place the nesting
    // limit between 64 levels, which is accepted, and 65, which is refused.
    const std::pair<std::string, bool> cases[] = {
        {"{}", true},
        {" [1, -0.5e+3, 2E8, true, false, null, \"\"] \n", true},
        {"{\"a\": {\"b\": [\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\\uD83D\\uDE00\"]}}", true},
        {"\"caf\xC3\xA9 \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF\"", true},
        {"\"\xF4\x90\x80\x80\"", false}, // beyond U+10FFFF
        {"\"\xF7\xBF\xBF\xBF\"", false},
        {"\"\xFD\xBF\xBF\xBF\xBF\xBF\"", false},
        {"\"\xED\xA0\x80\"", false}, // a surrogate
        {"\"\xC0\x80\"", false},     // overlong
        {"\"\xE6\x97\"", false},     // cut short
        {"\"\xE9\"", false},
        {std::string("\"a\0\"", 4), false}, // a control character unescaped
        {"\"a\tb\"", false},
        {"\"\\uD800\"", false}, // a lone surrogate escaped
        {"\"\\uDC00\\uD800\"", false},
        {"\"\\u12G4\"", false},
        {"\"\\x41\"", false},
        {"\"open", false},
        {"[1,]", false},
        {"{\"a\":1,}", false},
        {"{\"a\" 1}", false},
        {"{1: 2}", false},
        {"[01]", false},
        {"[1.]", false},
        {"[.5]", false},
        {"[-]", false},
        {"[1e]", false},
        {"[True]", false},
        {"{} {}", false},
        {"", false},
        {std::string(65, '[') + std::string(65, ']'), false},
        {std::string(64, '[') + std::string(64, ']'), true},
    };
    for (const auto& [text, json] : cases) {
        // The text is printed on failure so that a failing row can be told apart even when it
        // holds raw bytes or a NUL.
        EXPECT_EQ(test::IsJson(text), json) << testing::PrintToString(text);
    }
}

} // namespace
} // namespace tessaly
