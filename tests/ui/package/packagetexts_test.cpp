#include "core/base/wholefile.h"
#include "core/i18n/languagelines.h"
#include "support/packagebytes.h"
#include "ui/document/roomdocument.h"
#include "ui/shell/roomtextfield.h"
#include "ui/support/mainformfixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace tessaly {
namespace {

using enum TextEncoding;

const std::string Heya = "\x93\xFA\x96\x7B\x82\xCC\x95\x94\x89\xAE"; // 日本の部屋, CP932
const QString HeyaShown = QStringLiteral("日本の部屋");

// The package's texts are bytes: Open and Save As keep them whatever they are, and the
// fields show them in the document's text encoding.
class PackageTextTest : public test::ScratchMainFormTest {
  protected:
    void Open(const RoomTexts& texts) {
        WriteWholeFile(files.File("in.pac"), test::BuiltInPackage(texts));
        desktop.fileAnswers.push_back(QString::fromStdString(files.File("in.pac")));
        form->Item(Command::OpenRoomFile)->trigger();
    }
    Bytes SaveAs() {
        desktop.fileAnswers.push_back(QString::fromStdString(files.File("out.pac")));
        form->Item(Command::SaveRoomFile)->trigger();
        return ReadWholeFile(files.File("out.pac"));
    }
    void TypeAtEnd(RoomTextField* field, const QString& text) {
        form->show();
        QApplication::setActiveWindow(form.get());
        field->setFocus();
        field->moveCursor(QTextCursor::End);
        for (QChar c : text) { // as a keyboard of any language types it
            QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    void PasteAtEnd(RoomTextField* field, const QString& text) {
        field->moveCursor(QTextCursor::End);
        QApplication::clipboard()->setText(text);
        field->paste();
    }
    void StoreEncoding(const char* name) {
        settings.WriteString(TextEncodingSettingName, QString::fromLatin1(name));
    }

    test::ScratchFolder files;
};

TEST_F(PackageTextTest, UneditedTextsSaveByteForByte) {
    ASSERT_TRUE(form);
    std::string lineFeeds; // 127 bytes, which CR LF breaks would take past the limit
    for (int i = 0; i < 63; ++i) {
        lineFeeds += "x\n";
    }
    lineFeeds += "x";
    const RoomTexts cases[] = {
        {"caf\xE9", "\xA9 2003", ""},
        {Heya, "", "(c) \x82\xA0"},
        {"lone\nLF", "lone\rCR", "CR\r\r\nCR LF"},
        {"no\xC2\xA0"
         "break",
         "UTF-8 \xE2\x80\x94 all", ""},
        {"\x81 not in 1252", lineFeeds, "\x93"},
        {std::string("Room\0secret part", 16), std::string("\0", 1), "caf\xE9\0"},
    };
    for (const RoomTexts& texts : cases) {
        Open(texts);
        ASSERT_TRUE(desktop.boxes.empty()) << texts.name;
        EXPECT_EQ(SaveAs(), test::BuiltInPackage(texts)) << texts.name;
        EXPECT_TRUE(desktop.boxes.empty()) << texts.name;
    }
}

TEST_F(PackageTextTest, OpenShowsUtf8TextsAsUtf8AndOthersInTheDefault) {
    ASSERT_TRUE(form);
    StoreEncoding("shift_jis");
    Open({Heya, "", ""});
    EXPECT_EQ(form->Document->Encoding(), ShiftJis);
    EXPECT_EQ(form->RoomName->toPlainText(), HeyaShown);
    EXPECT_TRUE(TextEncodingItem(*form, AllTextEncodings[0])->isChecked());
    Open({"Attic", "caf\xC3\xA9", ""});
    EXPECT_EQ(form->Document->Encoding(), Utf8);
    EXPECT_EQ(form->Comment->toPlainText(), QStringLiteral("café"));
    EXPECT_TRUE(TextEncodingItem(*form, AllTextEncodings[2])->isChecked());
}

// Choosing an encoding shows the same bytes anew, changes none and is stored.
TEST_F(PackageTextTest, SwitchingTheEncodingKeepsTheBytes) {
    ASSERT_TRUE(form);
    Open({Heya, "", ""});
    ASSERT_EQ(form->Document->Encoding(), Windows1252);
    TextEncodingItem(*form, AllTextEncodings[0])->trigger();
    EXPECT_EQ(form->RoomName->toPlainText(), HeyaShown);
    EXPECT_EQ(form->RoomName->RoomText(), Heya);
    EXPECT_FALSE(form->Document->IsChanged());
    EXPECT_EQ(settings.ReadString(TextEncodingSettingName), QStringLiteral("shift_jis"));
    Open({"caf\xC3\xA9", "", ""});
    ASSERT_EQ(form->Document->Encoding(), Utf8);
    form->Item(Command::NewRoomFile)->trigger(); // the new room's texts are in the default again
    EXPECT_EQ(form->Document->Encoding(), ShiftJis);
}

// An edit undone gives back the bytes read, and they are saved as they were.
TEST_F(PackageTextTest, UndoingAnEditGivesBackTheBytesRead) {
    ASSERT_TRUE(form);
    const RoomTexts texts{"lone\nLF", "caf\xE9", ""};
    Open(texts);
    TypeAtEnd(form->RoomName, QStringLiteral("x"));
    EXPECT_EQ(form->RoomName->RoomText(), "lone\r\nLFx");
    EXPECT_TRUE(form->Document->IsChanged());
    form->Item(Command::Undo)->trigger();
    EXPECT_EQ(form->RoomName->RoomText(), "lone\nLF");
    EXPECT_FALSE(form->Document->IsChanged());
    EXPECT_EQ(SaveAs(), test::BuiltInPackage(texts));
}

TEST_F(PackageTextTest, AnEditedShiftJisNameIsSavedInShiftJis) {
    ASSERT_TRUE(form);
    StoreEncoding("shift_jis");
    Open({Heya, "", ""});
    TypeAtEnd(form->RoomName, QStringLiteral("2"));
    PasteAtEnd(form->RoomName, QStringLiteral("\r\n部屋"));
    EXPECT_EQ(DecodePackageTexts(SaveAs()).name, Heya + "2\r\n\x95\x94\x89\xAE");
    EXPECT_TRUE(desktop.boxes.empty());
}

// A character the encoding cannot hold is refused, typed or pasted, and the box says why;
// the text keeps its bytes.
TEST_F(PackageTextTest, ACharacterOutsideTheEncodingIsRefused) {
    ASSERT_TRUE(form);
    StoreEncoding("shift_jis");
    Open({Heya, "", ""});
    const QString why = QStringLiteral(
        "The text encoding Shift_JIS (Japanese, code page 932) cannot hold the character \"€\".");
    TypeAtEnd(form->RoomName, QStringLiteral("€"));
    PasteAtEnd(form->RoomName, QStringLiteral("ab€c"));
    EXPECT_EQ(form->RoomName->RoomText(), Heya);
    ASSERT_EQ(desktop.boxes.size(), 2u);
    EXPECT_EQ(desktop.boxes[0].text, why);
    EXPECT_EQ(desktop.boxes[1].text, why);
}

// The limit counts the bytes of the encoding; a megabyte pasted is cut in one go.
TEST_F(PackageTextTest, TheLimitCountsEncodedBytes) {
    ASSERT_TRUE(form);
    const struct {
        const char* encoding;
        QString pasted;
        std::string kept;
    } cases[] = {
        {"utf-8", QStringLiteral("ééééé"), "\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"windows-1252", QStringLiteral("ééééééééé"), "\xE9\xE9\xE9\xE9\xE9\xE9\xE9"},
        {"shift_jis", QStringLiteral("部屋部屋部屋"), "\x95\x94\x89\xAE\x95\x94"},
    };
    for (const auto& c : cases) {
        TextEncodingItem(*form, *TextEncodingNamed(c.encoding))->trigger();
        form->Comment->SetRoomText(std::string(120, 'b'));
        PasteAtEnd(form->Comment, c.pasted);
        EXPECT_EQ(form->Comment->RoomText(), std::string(120, 'b') + c.kept) << c.encoding;
    }
    TextEncodingItem(*form, Windows1252)->trigger();
    form->Comment->SetRoomText("");
    PasteAtEnd(form->Comment, QString(1 << 20, QChar(0xE9)));
    EXPECT_EQ(form->Comment->RoomText(), std::string(127, '\xE9'));
}

// Bytes the encoding cannot read show as marks; the first edit asks before they go.
TEST_F(PackageTextTest, EditingUndecodableBytesAsksFirst) {
    ASSERT_TRUE(form);
    Open({"a\x81"
          "b",
          "", ""}); // 81 is not in Windows-1252
    EXPECT_EQ(form->RoomName->toPlainText(), QStringLiteral("a\uFFFDb"));
    TypeAtEnd(form->RoomName, QStringLiteral("c")); // answered No
    EXPECT_EQ(form->RoomName->RoomText(), "a\x81"
                                          "b");
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].kind, QStringLiteral("question"));
    EXPECT_EQ(desktop.boxes[0].caption, QStringLiteral("Text encoding"));
    EXPECT_FALSE(form->Document->IsChanged());
    desktop.yesNoAnswers = {true};
    TypeAtEnd(form->RoomName, QStringLiteral("日")); // Yes, but 日 is not in Windows-1252
    EXPECT_EQ(form->RoomName->RoomText(), "a?b");
    EXPECT_TRUE(form->Document->IsChanged());
    TypeAtEnd(form->RoomName, QStringLiteral("cd")); // asked no more
    EXPECT_EQ(form->RoomName->RoomText(), "a?bcd");
    EXPECT_EQ(form->RoomName->toPlainText(), QStringLiteral("a?bcd"));
    EXPECT_EQ(desktop.boxes.size(), 3u); // the two questions and the refusal
    form->Item(Command::Undo)->trigger();
    EXPECT_EQ(form->RoomName->RoomText(), "a\x81"
                                          "b");
}

// A NUL byte shows as a mark and stays in the text until the author edits it, after the
// question that undecodable bytes get.
TEST_F(PackageTextTest, ANulByteShowsAsAMarkAndIsKeptUnedited) {
    ASSERT_TRUE(form);
    const RoomTexts texts{std::string("Room\0secret part", 16), "caf\xC3\xA9", ""};
    Open(texts);
    EXPECT_EQ(form->Document->Encoding(), Utf8);
    EXPECT_EQ(form->RoomName->toPlainText(), QStringLiteral("Room\uFFFDsecret part"));
    EXPECT_EQ(SaveAs(), test::BuiltInPackage(texts));
    TypeAtEnd(form->RoomName, QStringLiteral("!")); // answered No
    EXPECT_EQ(form->RoomName->RoomText(), texts.name);
    EXPECT_FALSE(form->Document->IsChanged());
    desktop.yesNoAnswers = {true};
    TypeAtEnd(form->RoomName, QStringLiteral("!"));
    EXPECT_EQ(form->RoomName->RoomText(), "Room\xEF\xBF\xBDsecret part!");
    EXPECT_EQ(desktop.boxes.size(), 2u);
    form->Item(Command::Undo)->trigger();
    EXPECT_EQ(form->RoomName->RoomText(), texts.name);
    EXPECT_EQ(SaveAs(), test::BuiltInPackage(texts));
}

// Until one is chosen, texts that are not UTF-8 follow the language: Japanese ones the
// Japanese code page, others the Western one; nothing is stored for it.
using DefaultEncodingTest = test::MainFormTest;

TEST_F(DefaultEncodingTest, FollowsTheLanguage) {
    for (const auto& [code, encoding] : {std::pair{"ja", ShiftJis}, std::pair{"de", Windows1252}}) {
        StoreLanguage(QString::fromLatin1(code));
        ASSERT_TRUE(Start());
        EXPECT_EQ(form->Document->Encoding(), encoding) << code;
    }
    EXPECT_FALSE(settings.ReadString(TextEncodingSettingName).has_value());
}

} // namespace
} // namespace tessaly
