/*
 * Drives the package commands new, unpack, pack, check, info and render through Tool, and checks
 * the files they write, their output and their exit statuses. Packages are made either by new or
 * straight from bytes with test::BuiltInPackage and EncodeRoomPackage. They are compared byte for
 * byte after round trips through unpack and pack. Failures must exit 2 with the system's reason
 * and leave no output file behind. check tells problems it finds (status 1) from files it cannot
 * read (status 2). Texts are tested in each encoding, and info --json is checked with the JSON
 * validator over random texts.
 */
#include "cli/jsontext.h"
#include "core/art/builtinpictures.h"
#include "core/base/wholefile.h"
#include "core/i18n/textencoding.h"
#include "support/jsonsyntax.h"
#include "support/packagebytes.h"
#include "support/scratchfolder.h"
#include "support/toolrun.h"
#include "tessaly/version.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace tessaly {
namespace {

using test::Tool;
using test::ToolRun;

// Each test gets a fresh scratch folder, and File names a path inside it.
class PackageToolTest : public testing::Test {
  protected:
    std::string File(const std::string& name) const { return folder.File(name); }
    test::ScratchFolder folder;
};

TEST_F(PackageToolTest, NewUnpackPackGivesTheSameBytes) {
    ASSERT_EQ(Tool({"new", File("a.pac"), "--name", "Attic", "--comment", "two\r\nlines"}).status,
              0);
    const Bytes made = ReadWholeFile(File("a.pac"));
    EXPECT_EQ(made, test::BuiltInPackage({"Attic", "two\r\nlines", ""}));
    ASSERT_EQ(Tool({"unpack", File("a.pac"), File("parts")}).status, 0);
    // unpack writes one file per slot, named by slot number and component, and text files such as
    // name.txt that hold the text's bytes with no newline added.
    EXPECT_TRUE(std::filesystem::exists(File("parts/24-RoomMask.bmp")));
    EXPECT_EQ(ReadWholeFile(File("parts/name.txt")), (Bytes{'A', 't', 't', 'i', 'c'}));
    ASSERT_EQ(Tool({"pack", File("parts"), File("b.pac")}).status, 0);
    // pack of the unpacked folder must reproduce new's output byte for byte.
    EXPECT_EQ(ReadWholeFile(File("b.pac")), made);
}

TEST_F(PackageToolTest, CheckExitStatusTellsCleanBrokenAndUnreadable) {
    ASSERT_EQ(Tool({"new", File("a.pac")}).status, 0);
    const ToolRun clean = Tool({"check", File("a.pac")});
    EXPECT_EQ(clean.status, 0) << clean.out;
    Bytes broken = ReadWholeFile(File("a.pac"));
    // With its last 10 bytes cut off, the package is still read, and check reports problems on
    // standard output with status 1. A file that cannot be opened gives status 2 instead.
    broken.resize(broken.size() - 10);
    WriteWholeFile(File("broken.pac"), broken);
    const ToolRun problems = Tool({"check", File("broken.pac")});
    EXPECT_EQ(problems.status, 1);
    EXPECT_NE(problems.out.find("problem: "), std::string::npos);
    const ToolRun unreadable = Tool({"check", File("missing.pac")});
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.err, "tessaly-pac: " + File("missing.pac") +
                                  ": cannot be opened: No such file or directory\n");
}

// A file that cannot be opened or written is named with the system's reason, in the C
// library's words.
TEST_F(PackageToolTest, FailuresSayWhy) {
    ASSERT_EQ(Tool({"new", File("a.pac")}).status, 0);
    std::filesystem::create_directory(File("folder.pac"));
    // A 300-character file name is longer than a file system allows for one name, so opening fails
    // with the system's "File name too long".
    const std::string tooLong = File(std::string(300, 'n') + ".pac");
    // Each case pairs the words with the message that follows the program name. Reading and
    // writing failures are told apart by "cannot be opened" and "cannot be written".
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"info", File("folder.pac")}, File("folder.pac") + ": cannot be opened: Is a directory"},
        {{"info", tooLong}, tooLong + ": cannot be opened: File name too long"},
        {{"new", File("folder.pac")}, File("folder.pac") + ": cannot be written: Is a directory"},
        {{"render", File("a.pac"), File("no/r.bmp")},
         File("no/r.bmp") + ": cannot be written: No such file or directory"},
    };
    for (const auto& [words, message] : cases) {
        const ToolRun run = Tool(words);
        EXPECT_EQ(run.status, 2) << message;
        EXPECT_EQ(run.err, "tessaly-pac: " + message + "\n");
    }
}

TEST_F(PackageToolTest, BadInputWritesNothing) {
    ASSERT_EQ(Tool({"new", File("a.pac")}).status, 0);
    ASSERT_EQ(Tool({"unpack", File("a.pac"), File("parts")}).status, 0);
    // With one part removed, pack fails on that file, and the message names the part rather than
    // the package.
    std::filesystem::remove(File("parts/13-PostImage.bmp"));
    const ToolRun pack = Tool({"pack", File("parts"), File("b.pac")});
    EXPECT_EQ(pack.status, 2);
    EXPECT_EQ(pack.err, "tessaly-pac: " + File("parts/13-PostImage.bmp") +
                            ": cannot be opened: No such file or directory\n");
    // pack must not leave a partial b.pac behind.
    EXPECT_FALSE(std::filesystem::exists(File("b.pac")));

    // A three-byte file that starts with "BM" still fails as a part, and again no package is
    // written.
    WriteWholeFile(File("parts/13-PostImage.bmp"), Bytes{'B', 'M', 1});
    EXPECT_EQ(Tool({"pack", File("parts"), File("b.pac")}).status, 2);
    EXPECT_FALSE(std::filesystem::exists(File("b.pac")));

    // A name of 128 bytes is one more than a text field holds, so new refuses it without writing
    // anything.
    const ToolRun longName = Tool({"new", File("c.pac"), "--name", std::string(128, 'n')});
    EXPECT_EQ(longName.status, 2);
    EXPECT_FALSE(std::filesystem::exists(File("c.pac")));

    const ToolRun unwritable = Tool({"new", File("no/such/folder/d.pac")});
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_EQ(unwritable.err, "tessaly-pac: " + File("no/such/folder/d.pac") +
                                  ": cannot be written: No such file or directory\n");

    Bytes cut = ReadWholeFile(File("a.pac"));
    // unpack fails on the package cut to its first 150000 bytes, and it must not create the output
    // folder at all.
    cut.resize(150000);
    WriteWholeFile(File("cut.pac"), cut);
    EXPECT_EQ(Tool({"unpack", File("cut.pac"), File("out")}).status, 2);
    EXPECT_FALSE(std::filesystem::exists(File("out")));
}

TEST_F(PackageToolTest, InfoListsTextsAndSlots) {
    ASSERT_EQ(
        Tool({"new", File("a.pac"), "--name", "Caf\xC3\xA9 \"1\"", "--encoding", "utf-8"}).status,
        0);
    const ToolRun text = Tool({"info", File("a.pac")});
    EXPECT_EQ(text.status, 0);
    // The plain listing shows the name quoted, with inner quotes escaped. It gives one row per
    // slot with the component, size, bits per pixel, colour count and length.
    EXPECT_NE(text.out.find("name:      \"Caf\xC3\xA9 \\\"1\\\"\""), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("04    RoomImage          320x240   8    256      77878"),
              std::string::npos)
        << text.out;
    const ToolRun json = Tool({"info", File("a.pac"), "--json"});
    // The JSON gives each text decoded, plus its bytes in lowercase hex. The 9 bytes of this name
    // give 18 hex digits.
    EXPECT_EQ(json.out.rfind("{\"name\": \"Caf\xC3\xA9 \\\"1\\\"\", \"nameBytes\": "
                             "\"436166c3a920223122\"",
                             0),
              0u)
        << json.out;
    // The last slot's entry closes both the slots array and the object.
    EXPECT_NE(json.out.find("{\"slot\": 39, \"component\": \"DoorNightMask\", \"width\": 80, "
                            "\"height\": 89, \"bitsPerPixel\": 1, \"colours\": 2, \"length\": "
                            "1130}]}"),
              std::string::npos);
}

// Heya and HeyaUtf8 are one text in two encodings. new writes Heya when it is given HeyaUtf8 with
// --encoding shift_jis, and info shows it back as HeyaUtf8.
const std::string Heya = "\x93\xFA\x96\x7B\x82\xCC\x95\x94\x89\xAE"; // CP932
const std::string HeyaUtf8 = "\xE6\x97\xA5\xE6\x9C\xAC\xE3\x81\xAE\xE9\x83\xA8\xE5\xB1\x8B";

// Texts given on the command line are written in --encoding, which a text beyond ASCII
// needs; info decodes them as the editor shows them.
TEST_F(PackageToolTest, TextsAreWrittenAndShownInTheirEncoding) {
    ASSERT_EQ(Tool({"new", File("a.pac"), "--encoding", "shift_jis", "--name", HeyaUtf8}).status,
              0);
    // DecodePackageTexts returns the stored text bytes, so this checks what new wrote, not a
    // decoding of it.
    EXPECT_EQ(DecodePackageTexts(ReadWholeFile(File("a.pac"))).name, Heya);
    const ToolRun shown = Tool({"info", File("a.pac")});
    EXPECT_NE(shown.out.find("name:      \"" + HeyaUtf8 + "\"\n"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("encoding:  shift_jis\n"), std::string::npos) << shown.out;
    // --encoding on info replaces the stored encoding, so the same bytes are shown as different
    // characters.
    const ToolRun western = Tool({"info", File("a.pac"), "--encoding", "windows-1252"});
    EXPECT_NE(western.out.find("name:      \"\xE2\x80\x9C\xC3\xBA\xE2\x80\x93{"), std::string::npos)
        << western.out;

    ASSERT_EQ(Tool({"unpack", File("a.pac"), File("parts")}).status, 0);
    // pack takes texts given as options over those in the folder. The comment is encoded in
    // windows-1252, while the name keeps its stored bytes.
    ASSERT_EQ(Tool({"pack", File("parts"), File("b.pac"), "--encoding", "windows-1252", "--comment",
                    "caf\xC3\xA9"})
                  .status,
              0);
    EXPECT_EQ(DecodePackageTexts(ReadWholeFile(File("b.pac"))), (RoomTexts{Heya, "caf\xE9", ""}));

    // Each refusal exits 2 and names the option. A text beyond ASCII needs an explicit encoding,
    // must be valid UTF-8 on the command line whatever the target encoding, and must fit that
    // encoding.
    const struct {
        std::vector<std::string> words;
        std::string error;
    } refused[] = {
        {{"new", File("c.pac"), "--name", "caf\xC3\xA9"},
         "--name: a text beyond ASCII needs --encoding shift_jis, windows-1252 or utf-8"},
        {{"new", File("c.pac"), "--encoding", "shift_jis", "--copyright", "\xE2\x82\xAC 1"},
         "--copyright: the text encoding shift_jis cannot hold the character \"\xE2\x82\xAC\""},
        {{"new", File("c.pac"), "--encoding", "utf-8", "--name", "caf\xE9"},
         "--name: is not UTF-8"},
        {{"new", File("c.pac"), "--encoding", "utf-8", "--name", "\xF4\x90\x80\x80"},
         "--name: is not UTF-8"}, // beyond U+10FFFF
        {{"new", File("c.pac"), "--encoding", "shift_jis", "--comment", "\xF7\xBF\xBF\xBF"},
         "--comment: is not UTF-8"},
        {{"new", File("c.pac"), "--encoding", "utf-8", "--name", "\xFD\xBF\xBF\xBF\xBF\xBF"},
         "--name: is not UTF-8"}, // the old six-byte form
        {{"new", File("c.pac"), "--encoding", "windows-1252", "--name", "\xED\xA0\x80"},
         "--name: is not UTF-8"}, // a surrogate
        {{"new", File("c.pac"), "--encoding", "latin1"},
         "--encoding: must be shift_jis, windows-1252 or utf-8"},
        {{"pack", File("parts"), File("c.pac"), "--name", HeyaUtf8},
         "--name: a text beyond ASCII needs --encoding shift_jis, windows-1252 or utf-8"},
    };
    for (const auto& c : refused) {
        const ToolRun run = Tool(c.words);
        EXPECT_EQ(run.status, 2) << c.error;
        EXPECT_EQ(run.err, "tessaly-pac: " + c.error + "\n");
    }
    // None of the refused runs may create c.pac, the one that fails only on its encoding included.
    EXPECT_FALSE(std::filesystem::exists(File("c.pac")));
}

// info --json is valid JSON whatever the texts hold: decoded, with U+FFFD for bytes that
// cannot be, and the bytes themselves in hexadecimal.
TEST_F(PackageToolTest, InfoJsonShowsUndecodableBytesAndTheBytesInHex) {
    // The texts are put straight into the package bytes without going through new's checks, so
    // they can hold bytes that the encoding cannot decode.
    WriteWholeFile(File("a.pac"), test::BuiltInPackage({"caf\xE9", "\x81\x01\"", Heya}));
    const ToolRun json = Tool({"info", File("a.pac"), "--json"});
    ASSERT_EQ(json.status, 0);
    EXPECT_EQ(
        json.out.rfind("{\"name\": \"caf\xEF\xBF\xBD\", \"nameBytes\": \"636166e9\", "
                       "\"comment\": \"\xEF\xBF\xBD\\u0001\\\"\", \"commentBytes\": \"810122\", "
                       "\"copyright\": \"" +
                           HeyaUtf8 +
                           "\", \"copyrightBytes\": \"93fa967b82cc959489ae\", "
                           "\"encoding\": \"shift_jis\", \"slots\": [",
                       0),
        0u)
        << json.out;
    EXPECT_TRUE(test::IsJson(json.out));
}

// Texts of random bytes, NUL and sequences that are almost UTF-8 among them.
std::string RandomText(std::mt19937& random) {
    // The pieces mix almost-UTF-8 sequences, a quote and backslash, CRLF and control bytes, which
    // reach the escaping and decoding paths more often than random bytes alone.
    static const std::string pieces[] = {std::string(1, '\0'),
                                         "\xF4\x90\x80\x80",
                                         "\xF7\xBF\xBF\xBF",
                                         "\xFD\xBF\xBF\xBF\xBF\xBF",
                                         "\xED\xA0\x80",
                                         "\xC0\x80",
                                         "\xE6\x97",
                                         "\xC3\xA9",
                                         "\"\\",
                                         "\r\n",
                                         "\x7F\x1F"};
    std::string text;
    // length runs from 0 to MaxPackageTextBytes. Pieces are added until the length is reached and
    // the text is then cut, so a multi-byte piece may end half written.
    const std::size_t length = random() % (MaxPackageTextBytes + 1);
    while (text.size() < length) {
        text += random() % 2 ? pieces[random() % std::size(pieces)]
                             : std::string(1, static_cast<char>(random()));
    }
    return text.substr(0, length);
}

RoomTexts RandomTexts(std::mt19937& random) {
    return {RandomText(random), RandomText(random), RandomText(random)};
}

// info --json prints valid JSON for any texts, in every encoding it may show them in.
TEST_F(PackageToolTest, InfoJsonIsValidForAnyTexts) {
    // A fixed seed makes the 40 rounds the same on every run, so a failure can be reproduced.
    std::mt19937 random(21);
    for (int round = 0; round < 40; ++round) {
        const RoomTexts texts = RandomTexts(random);
        WriteWholeFile(File("a.pac"), test::BuiltInPackage(texts));
        for (const char* encoding : {"shift_jis", "windows-1252", "utf-8"}) {
            const ToolRun json = Tool({"info", File("a.pac"), "--json", "--encoding", encoding});
            ASSERT_EQ(json.status, 0);
            EXPECT_TRUE(test::IsJson(json.out)) << json.out;
            // Whatever encoding is used to decode, nameBytes must be the hex of the raw name
            // bytes.
            EXPECT_NE(json.out.find("\"nameBytes\": \"" + cli::Hex(texts.name) + "\""),
                      std::string::npos);
        }
    }
}

// A package of random texts and of the built-in pictures with random pixels.
Bytes RandomPackage(std::mt19937& random, const RoomTexts& texts) {
    // The lambda gives the bitmap for a slot. Here 16 random pixels of the built-in picture are
    // set to a random index below 2 for 1-bit pictures and below 256 otherwise.
    return EncodeRoomPackage(test::ShippedHeaderTemplate(), texts, [&](PartSlot slot) {
        SlotPicture picture = BuiltInPicture(slot);
        const unsigned colours = picture.bitsPerPixel == 1 ? 2 : 256;
        for (int i = 0; i < 16; ++i) {
            picture.pixels[random() % picture.pixels.size()] =
                static_cast<std::uint8_t>(random() % colours);
        }
        return PackageBitmap(picture);
    });
}

// pack keeps every byte of the text files, NUL bytes too, so that unpack and pack give
// back any package whose texts a package field holds.
TEST_F(PackageToolTest, UnpackThenPackGivesBackEveryPackage) {
    std::mt19937 random(2121);
    for (int round = 0; round < 6; ++round) {
        const RoomTexts texts = RandomTexts(random);
        const Bytes package = RandomPackage(random, texts);
        WriteWholeFile(File("a.pac"), package);
        ASSERT_EQ(Tool({"unpack", File("a.pac"), File("parts")}).status, 0);
        const Bytes name = ReadWholeFile(File("parts/name.txt"));
        // name.txt holds exactly the name's bytes, NULs included.
        EXPECT_EQ(std::string(name.begin(), name.end()), texts.name);
        ASSERT_EQ(Tool({"pack", File("parts"), File("b.pac")}).status, 0);
        // The round is printed on failure, since each round uses different random data.
        EXPECT_EQ(ReadWholeFile(File("b.pac")), package) << round;
    }
}

TEST_F(PackageToolTest, PackKeepsANulInAText) {
    ASSERT_EQ(Tool({"new", File("a.pac")}).status, 0);
    ASSERT_EQ(Tool({"unpack", File("a.pac"), File("parts")}).status, 0);
    // The constructor with a length of 16 keeps the NUL and the bytes after it, which a C string
    // would drop.
    const std::string name("Room\0secret part", 16);
    WriteWholeFile(File("parts/name.txt"), Bytes(name.begin(), name.end()));
    ASSERT_EQ(Tool({"pack", File("parts"), File("b.pac")}).status, 0);
    const Bytes packed = ReadWholeFile(File("b.pac"));
    EXPECT_EQ(packed, test::BuiltInPackage({name, "", ""}));
    // Byte 32 must equal 16, the length of the whole name, not the 4 bytes before the NUL.
    EXPECT_EQ(packed[32], 16);
    const ToolRun json = Tool({"info", File("b.pac"), "--json"});
    // info shows the NUL as U+FFFD in the decoded name, while nameBytes gives it as 00.
    EXPECT_TRUE(json.out.starts_with("{\"name\": \"Room\xEF\xBF\xBDsecret part\", "
                                     "\"nameBytes\": \"526f6f6d007365637265742070617274\""))
        << json.out;
    // A text longer than a field holds is refused, and no package is written.
    WriteWholeFile(File("parts/name.txt"), Bytes(MaxPackageTextBytes + 1, 0));
    const ToolRun tooLong = Tool({"pack", File("parts"), File("c.pac")});
    EXPECT_EQ(tooLong.status, 2);
    // The message names the output file and counts bytes. A name of 128 zero bytes shows that NULs
    // count like any other byte.
    EXPECT_EQ(tooLong.err, "tessaly-pac: " + File("c.pac") +
                               ": The name has 128 bytes; a room package holds at most 127\n");
    EXPECT_FALSE(std::filesystem::exists(File("c.pac")));
}

TEST_F(PackageToolTest, UsageErrors) {
    // Each of these is a usage error: no command, an unknown command, a missing operand, an extra
    // operand, an option without its value, and an unknown option.
    for (const std::vector<std::string>& words :
         std::vector<std::vector<std::string>>{{},
                                               {"frobnicate"},
                                               {"new"},
                                               {"info", "a", "b"},
                                               {"new", "x.pac", "--name"},
                                               {"info", "x.pac", "--colour"}}) {
        EXPECT_EQ(Tool(words).status, 2) << testing::PrintToString(words);
    }
    EXPECT_EQ(Tool({"--version"}).out, "tessaly-pac " + std::string(TessalyVersion) + "\n");
    EXPECT_EQ(Tool({"--help"}).status, 0);
    EXPECT_NE(Tool({"--help"}).out.find("tessaly-pac unpack PKG.pac DIR"), std::string::npos);
}

} // namespace
} // namespace tessaly
