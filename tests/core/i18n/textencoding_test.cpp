#include "core/i18n/textencoding.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

using enum TextEncoding;

const std::string Nihon = "\xE6\x97\xA5\xE6\x9C\xAC"; // 日本 in UTF-8
const std::string NihonCp932 = "\x93\xFA\x96\x7B";
const std::string Fffd = "\xEF\xBF\xBD";

// The one check of what is UTF-8: shortest forms of U+0000 to U+10FFFF, no surrogates.
TEST(TextEncoding, Utf8IsCheckedByItsOwnRules) {
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {std::string("a\0b", 3), true},
        {"\xC2\x80", true},                 // U+0080, the first two-byte character
        {"\xEF\xBF\xBF", true},             // U+FFFF
        {"\xF0\x90\x80\x80", true},         // U+10000, the first four-byte character
        {"\xF4\x8F\xBF\xBF", true},         // U+10FFFF, the last character
        {"\xF0\x9F\x98\x80" + Nihon, true}, // a four-byte character among others
        {"\xF4\x90\x80\x80", false},        // U+110000
        {"\xF5\x80\x80\x80", false},
        {"\xF7\xBF\xBF\xBF", false},     // U+1FFFFF
        {"\xF8\x88\x80\x80\x80", false}, // a five-byte form
        {"\xFB\xBF\xBF\xBF\xBF", false},
        {"\xFC\x84\x80\x80\x80\x80", false}, // a six-byte form
        {"\xFD\xBF\xBF\xBF\xBF\xBF", false},
        {"\xFE", false},
        {"\xFF", false},
        {"\xED\xA0\x80", false}, // U+D800, a surrogate
        {"\xED\xBF\xBF", false}, // U+DFFF
        {"\xED\x9F\xBF", true},  // U+D7FF, just below them
        {"\xC0\x80", false},     // U+0000 overlong
        {"\xC1\xBF", false},
        {"\xE0\x9F\xBF", false},
        {"\xF0\x8F\xBF\xBF", false},
        {"\xC3", false}, // cut short
        {"\xE6\x97", false},
        {"\xF0\x9F\x98", false},
        {"a\xE6\x97"
         "b",
         false},
        {"\x80", false}, // a lone continuation byte
        {"\xC3\xC3\xA9", false},
    };
    for (const auto& [bytes, utf8] : cases) {
        EXPECT_EQ(IsUtf8(bytes), utf8) << testing::PrintToString(bytes);
        EXPECT_EQ(EncodingOfTexts({"x", bytes + "\xC3\xA9", ""}, ShiftJis), utf8 ? Utf8 : ShiftJis)
            << testing::PrintToString(bytes);
    }
}

TEST(TextEncoding, DecodesBytesAndMarksEachUndecodableByte) {
    struct Case {
        std::string bytes;
        TextEncoding encoding;
        std::string utf8;
        bool undecodable;
    };
    const Case cases[] = {
        {NihonCp932 + "\\", ShiftJis, Nihon + "\\", false}, // 0x5C stays a backslash
        {"caf\xE9", Windows1252, "caf\xC3\xA9", false},
        {"\xA9 2003", Windows1252, "\xC2\xA9 2003", false},
        {"a\x81z", Windows1252, "a" + Fffd + "z", true}, // 81 is not in the code page
        {"\x93", ShiftJis, Fffd, true},                  // a lead byte cut off
        {"a\xC2\xA0"
         "b\r\r\n",
         Utf8,
         "a\xC2\xA0"
         "b\r\r\n",
         false},
        {"caf\xE9", Utf8, "caf" + Fffd, true},
        {"\xED\xA0\x80", Utf8, Fffd + Fffd + Fffd, true}, // a surrogate is no character
        {"a\xC3"
         "b",
         Utf8, "a" + Fffd + "b", true}, // a lead byte without its second byte
        {"\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", Utf8, "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", false},
        {"\xF4\x90\x80\x80", Utf8, Fffd + Fffd + Fffd + Fffd, true}, // beyond U+10FFFF
        {"\xF8\x88\x80\x80\x80", Utf8, Fffd + Fffd + Fffd + Fffd + Fffd, true},
        {"\xC0\xAF", Utf8, Fffd + Fffd, true}, // an overlong form
        {"", ShiftJis, "", false},
        // A NUL byte is kept in the text and marked where it is shown, in every encoding.
        {std::string("Room\0secret", 11), Windows1252, "Room" + Fffd + "secret", true},
        {std::string("\0\0", 2), Utf8, Fffd + Fffd, true},
        {std::string("caf\xE9\0", 5), Windows1252, "caf\xC3\xA9" + Fffd, true},
        {std::string("\0", 1) + NihonCp932, ShiftJis, Fffd + Nihon, true},
        {std::string("\0", 1) + Nihon, Utf8, Fffd + Nihon, true},
    };
    for (const Case& c : cases) {
        const DecodedText decoded = DecodeText(c.bytes, c.encoding);
        EXPECT_EQ(decoded.utf8, c.utf8) << c.bytes;
        EXPECT_EQ(decoded.undecodable, c.undecodable) << c.bytes;
    }
}

TEST(TextEncoding, OpenedTextsAreUtf8OnlyWhenAllAreAndOneGoesBeyondAscii) {
    EXPECT_EQ(EncodingOfTexts({"Attic", "caf\xC3\xA9", ""}, ShiftJis), Utf8);
    EXPECT_EQ(EncodingOfTexts({"Attic", "caf\xE9", "caf\xC3\xA9"}, ShiftJis), ShiftJis);
    EXPECT_EQ(EncodingOfTexts({NihonCp932, "", ""}, Windows1252), Windows1252);
    EXPECT_EQ(EncodingOfTexts({"Attic", "", ""}, Windows1252), Windows1252);
}

TEST(TextEncoding, EncodesAndMarksWhatTheEncodingCannotHold) {
    const std::string euro = "\xE2\x82\xAC";
    EXPECT_EQ(EncodeText(Nihon + "\\", ShiftJis), NihonCp932 + "\\");
    EXPECT_EQ(EncodeText("caf\xC3\xA9" + euro, Windows1252), "caf\xE9\x80");
    EXPECT_EQ(EncodeText("a" + euro + "b", ShiftJis), "a?b");
    EXPECT_EQ(EncodeText("a\xF0\x9F\x98\x80"
                         "b",
                         Windows1252),
              "a?b");
    EXPECT_TRUE(CanEncode(euro, Windows1252));
    EXPECT_FALSE(CanEncode(euro, ShiftJis));
    EXPECT_FALSE(CanEncode(Nihon.substr(0, 3), Windows1252));
    EXPECT_TRUE(CanEncode(Fffd, Utf8));
}

// Each byte that is no part of a UTF-8 character is written as "?", and the bytes after
// it are kept, whatever the encoding.
TEST(TextEncoding, EncodesEachByteThatIsNoCharacterAsAQuestionMark) {
    struct Case {
        std::string utf8;
        std::string encoded; // in all three encodings
    };
    const Case cases[] = {
        {"a\xC3"
         "Ab",
         "a?Ab"}, // a lead byte before an ASCII letter
        {"a\x80"
         "b",
         "a?b"}, // a lone continuation byte
        {"a\xE3\x81"
         "Ab",
         "a??Ab"}, // a sequence cut short
        {"a\xE3\x81", "a??"},
        {"a\xFF"
         "b",
         "a?b"},
        {"a\xC0\x80"
         "b",
         "a??b"}, // an overlong form
        {"a\xED\xA0\x80"
         "b",
         "a???b"}, // a surrogate
        {"a\xF4\x90\x80\x80"
         "b",
         "a????b"}, // beyond U+10FFFF
        {"a\xF8\x88\x80\x80\x80"
         "b",
         "a?????b"},
    };
    for (const Case& c : cases) {
        for (TextEncoding encoding : AllTextEncodings) {
            EXPECT_EQ(EncodeText(c.utf8, encoding), c.encoded)
                << c.utf8 << " in " << TextEncodingName(encoding);
            EXPECT_FALSE(CanEncode(c.utf8, encoding)) << c.utf8;
        }
    }
    // A character after a cut sequence is written as the encoding has it.
    EXPECT_EQ(EncodeText("\xC3" + Nihon, ShiftJis), "?" + NihonCp932);
    EXPECT_EQ(EncodeText("\xC3" + Nihon, Utf8), "?" + Nihon);
    EXPECT_EQ(EncodeText("\xC3" + Nihon, Windows1252), "???");
}

// The longest start that fits, in UTF-8 bytes, and the first character refused there.
TEST(TextEncoding, FitsTheLongestStartThatTheRoomHolds) {
    struct Case {
        std::string insertion;
        TextEncoding encoding;
        std::size_t room;
        std::size_t length;
        std::string refused;
    };
    const Case cases[] = {
        {"abc", Windows1252, 2, 2, ""},
        {"abc", Windows1252, 127, 3, ""},
        {Nihon + Nihon, ShiftJis, 5, 6, ""}, // two characters of two bytes each
        {Nihon, Utf8, 5, 3, ""},
        {"a\nb", Windows1252, 2, 1, ""}, // a line break is two bytes
        {"a\nb", Windows1252, 3, 2, ""},
        {"a\n\nb", Windows1252, 5, 3, ""},
        {"ab\xE2\x82\xAC"
         "c",
         ShiftJis, 10, 2, "\xE2\x82\xAC"},
        {"ab\xE2\x82\xAC"
         "c",
         Windows1252, 10, 6, ""},
        {"", ShiftJis, 0, 0, ""},
        // A byte that is no UTF-8 is refused, whatever the converter would make of it.
        {"ab\xF4\x90\x80\x80", Utf8, 10, 2, "\xF4"},
        {"ab\xF8\x88\x80\x80\x80", Utf8, 10, 2, "\xF8"},
        {"ab\xED\xA0\x80", Utf8, 10, 2, "\xED"},
        {"ab\xC0\x80", ShiftJis, 10, 2, "\xC0"},
        {"ab\xE6\x97", Windows1252, 10, 2, "\xE6"},
        {"ab\xE2\x82\xAC\xFF", ShiftJis, 10, 2, "\xE2\x82\xAC"}, // the first refusal
        {"abc\xFF", Utf8, 2, 2, ""},                             // full before the byte
    };
    for (const Case& c : cases) {
        const TextFit fit = FitText(c.insertion, c.encoding, c.room);
        EXPECT_EQ(fit.length, c.length) << c.insertion << " in " << c.room;
        EXPECT_EQ(fit.refused, c.refused) << c.insertion << " in " << c.room;
    }
    std::string megabyte;
    for (int i = 0; i < 1 << 18; ++i) {
        megabyte += Nihon.substr(0, 3) + "a";
    }
    EXPECT_EQ(FitText(megabyte, ShiftJis, 127).length, 42u * 4); // 42 pairs of three bytes
}

TEST(TextEncoding, NamesGoBothWays) {
    for (TextEncoding encoding : AllTextEncodings) {
        EXPECT_EQ(TextEncodingNamed(TextEncodingName(encoding)), encoding);
    }
    EXPECT_EQ(TextEncodingName(ShiftJis), "shift_jis");
    EXPECT_FALSE(TextEncodingNamed("SHIFT_JIS").has_value());
}

} // namespace
} // namespace tessaly
