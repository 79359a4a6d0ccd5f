#include "core/base/platformerror.h"
#include "core/i18n/languagefile.h"
#include "core/i18n/languagelines.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <span>
#include <tuple>

namespace tessaly {
namespace {

// An added line after the two base lines of a small list: the set's text when it has the
// line and it is not empty, else the fallback.
TEST(AddedLines, FallBackWhenMissingOrEmpty) {
    constexpr AddedLine Added{2, "Built-in text"};
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, "Built-in text"},
        {{"base 0", "base 1"}, "Built-in text"},                        // a set made before it
        {{"base 0", "base 1", ""}, "Built-in text"},                    // ends with an empty line
        {{"base 0", "base 1", "Eigener Text"}, "Eigener Text"},         // the set's own
        {{"base 0", "base 1", " "}, " "},                               // nothing is trimmed
        {{"base 0", "base 1", "Eigener Text", "more"}, "Eigener Text"}, // later lines ignored
    };
    for (const auto& [lines, expected] : cases) {
        EXPECT_EQ(AddedLineText(TextList(lines), Added), expected) << lines.size();
    }
}

TEST(AddedLines, FillLinesFillsEachPlaceInTurn) {
    EXPECT_EQ(FillLines("%s: %s", {"/a%s", "why"}), "/a%s: why"); // a value is never searched
    EXPECT_EQ(FillLines("%s (%s) %s", {"a", "b"}), "a (b) %s");
    EXPECT_EQ(FillLines("no place", {"a"}), "no place");
}

// Each reason's own line, or the C library's words for any other; a set without the
// lines gives the built-in English.
TEST(AddedLines, ReasonsInTheSetsWords) {
    std::vector<std::string> lines(MessageLine::CannotWriteFile.index + 1, "");
    lines[MessageLine::WithReason.index] = "%s (%s)";
    lines[MessageLine::ReasonNoSuchFile.index] = "fehlt";
    const TextList set(lines);
    const TextList none;
    const std::tuple<int, std::string, std::string> cases[] = {
        {ENOENT, "fehlt", "no such file or folder"},
        {EISDIR, "it is a folder", "it is a folder"},
        {EACCES, "permission denied", "permission denied"},
        {EPERM, "permission denied", "permission denied"},
        {EROFS, "the file system is read-only", "the file system is read-only"},
        {ENOSPC, "no space left on the disk", "no space left on the disk"},
        {EDQUOT, "no space left on the disk", "no space left on the disk"},
        {ENAMETOOLONG, "the name is too long", "the name is too long"},
        {NotARegularFile, "it is not a regular file", "it is not a regular file"},
        {EIO, "Input/output error", "Input/output error"},
    };
    for (const auto& [reason, inSet, builtIn] : cases) {
        EXPECT_EQ(ReasonText(set, reason), inSet) << reason;
        EXPECT_EQ(ReasonText(none, reason), builtIn) << reason;
    }
    EXPECT_EQ(WithReasonText(set, "/x", ENOENT), "/x (fehlt)");
    EXPECT_EQ(WithReasonText(none, "/x", ENOENT), "/x: no such file or folder");
    EXPECT_EQ(WithReasonText(none, "/x", 0), "/x");
}

long Places(std::string_view line) {
    long places = 0;
    for (std::size_t at = line.find("%s"); at != std::string_view::npos;
         at = line.find("%s", at + 2)) {
        ++places;
    }
    return places;
}

// Each shipped set holds every line its lists name, base and added, no more and none
// empty; an added line has as many places to fill as its built-in text.
TEST(ShippedLanguageSets, HoldEveryLineOfEachList) {
    struct List {
        const char* stem;
        long baseCount;
        std::span<const AddedLine> added;
    };
    const List lists[] = {{"menuitems", MenuLine::BaseCount, MenuLine::AddedLines},
                          {"labels", LabelLine::BaseCount, LabelLine::AddedLines},
                          {"messages", MessageLine::BaseCount, MessageLine::AddedLines}};
    std::set<std::string> codes;
    for (const auto& file : std::filesystem::directory_iterator(TESSALY_DATA_DIR "/ltexts")) {
        if (file.path().stem() == "menuitems") {
            codes.insert(file.path().extension().string().substr(1));
        }
    }
    EXPECT_TRUE(std::ranges::includes(codes, std::set<std::string>{"de", "en", "ja"}));
    for (const std::string& code : codes) {
        for (const List& list : lists) {
            const std::string path = LanguageFilePath(TESSALY_DATA_DIR, list.stem, code);
            const std::vector<std::string> lines = LoadTextList(path).Lines();
            ASSERT_EQ(lines.size(), list.baseCount + list.added.size()) << path;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                EXPECT_FALSE(lines[i].empty()) << path << " line " << i;
            }
            for (const AddedLine& line : list.added) {
                EXPECT_EQ(Places(lines[static_cast<std::size_t>(line.index)]),
                          Places(line.fallback))
                    << path << " line " << line.index;
            }
        }
    }
}

// The English set says each added line as its built-in text, and the Japanese set the
// platform's fixed texts, so a line moved to another number is found.
TEST(ShippedLanguageSets, SayTheBuiltInTextsAtTheirNumbers) {
    const std::pair<const char*, std::span<const AddedLine>> lists[] = {
        {"menuitems", MenuLine::AddedLines},
        {"labels", LabelLine::AddedLines},
        {"messages", MessageLine::AddedLines}};
    for (const auto& [stem, added] : lists) {
        const TextList english = LoadTextList(LanguageFilePath(TESSALY_DATA_DIR, stem, "en"));
        const TextList japanese = LoadTextList(LanguageFilePath(TESSALY_DATA_DIR, stem, "ja"));
        for (const AddedLine& line : added) {
            EXPECT_TRUE(english.Line(line.index) == line.fallback ||
                        japanese.Line(line.index) == line.fallback)
                << stem << " line " << line.index << ": " << english.Line(line.index);
        }
    }
}

} // namespace
} // namespace tessaly
