/*
 * Tests SplitShellWords, which splits an editor setting into words by shell quoting without
 * expansion, and EditorCallOf, which turns a setting into a program and its arguments. Single
 * quotes are taken literally; inside double quotes a backslash removes itself only before ", \, $
 * and a newline among the cases tried; outside quotes it escapes any character, and
 * backslash-newline joins. $HOME, * and ~ stay as typed. An unclosed quote or a final backslash
 * gives no value.
 */
#include "ui/pictures/editorcommandline.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

TEST(SplitShellWordsTest, SplitsAsAShellDoes) {
    struct Case {
        const char* text;
        QStringList words;
    };
    const Case cases[] = {
        {"gimp -n", {"gimp", "-n"}},
        {"flatpak run org.gimp.GIMP", {"flatpak", "run", "org.gimp.GIMP"}},
        {"  a \t b\nc  ", {"a", "b", "c"}},
        {"'/opt/my editor/paint' --new", {"/opt/my editor/paint", "--new"}},
        {R"("/opt/my editor/paint" x)", {"/opt/my editor/paint", "x"}},
        {R"(/opt/my\ editor/paint)", {"/opt/my editor/paint"}},
        {R"(a'b c'd)", {"ab cd"}},
        {R"('it''s')", {"its"}},
        {R"('a\"b')", {R"(a\"b)"}},
        {R"("a\"b\\c\$d\x")", {R"(a"b\c$d\x)"}},
        {R"("it's")", {"it's"}},
        {R"('' "" x)", {"", "", "x"}},
        {R"(a\\b \'c)", {R"(a\b)", "'c"}},
        {"a\\\nb", {"ab"}},
        {"\"a\\\nb\"", {"ab"}},
        {"$HOME/*.png ~", {"$HOME/*.png", "~"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const std::optional<QStringList> words = SplitShellWords(QString::fromUtf8(c.text));
        ASSERT_TRUE(words.has_value()) << c.text;
        EXPECT_EQ(*words, c.words) << c.text;
    }
}

TEST(SplitShellWordsTest, AnOpenQuoteOrFinalBackslashIsRefused) {
    for (const char* text : {"gimp 'a", R"(gimp "a)", R"(gimp "a\")", R"(gimp a\)", "'"}) {
        EXPECT_FALSE(SplitShellWords(QString::fromUtf8(text)).has_value()) << text;
    }
}

// A setting naming an existing file, here this source file, is taken whole as the program with no
// arguments; otherwise it is split, the first word being the program.
TEST(EditorCallTest, AnExistingFileIsTakenWholeElseTheWords) {
    const QString file = QString::fromUtf8(__FILE__);
    ASSERT_TRUE(EditorCallOf(file).has_value());
    EXPECT_EQ(EditorCallOf(file)->program, file);
    EXPECT_TRUE(EditorCallOf(file)->arguments.isEmpty());
    const std::optional<EditorCall> gimp = EditorCallOf(QStringLiteral("gimp -n"));
    ASSERT_TRUE(gimp.has_value());
    EXPECT_EQ(gimp->program, QStringLiteral("gimp"));
    EXPECT_EQ(gimp->arguments, QStringList{QStringLiteral("-n")});
    // Blank or unsplittable settings give no call.
    EXPECT_FALSE(EditorCallOf(QStringLiteral("   ")).has_value());
    EXPECT_FALSE(EditorCallOf(QStringLiteral("gimp 'a")).has_value());
}

} // namespace
} // namespace tessaly
