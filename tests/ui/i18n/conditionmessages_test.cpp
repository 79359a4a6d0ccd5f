// Messages in the user's language: the platform's error texts and "Out of memory" from
// the message lines (the fixed texts for a set without them), Qt's own texts, and what
// the editor says about help, its scratch folder and the fit of its captions.

#include "core/base/platformerror.h"
#include "core/base/wholefile.h"
#include "support/hostile.h"
#include "ui/i18n/taboutbox.h"
#include "ui/pictures/tedsetdlg.h"
#include "ui/preview/tcheckform.h"
#include "ui/shell/captions.h"
#include "ui/shell/errorguard.h"
#include "ui/support/mainformfixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <cstdlib>
#include <new>
#include <unistd.h>

namespace tessaly {
namespace {

class ConditionMessageTest : public test::MainFormTest {
  protected:
    void Switch(const std::string& code) {
        form->LanguageCode = code;
        form->LoadLanguageTexts();
    }
    static QString Text(const std::exception& error) { return ErrorText(error); }
};

// The numbered set 'xx' is written once, before the loop. The rows run in order, and 'xx' comes
// right after 'ja'. For a set without the platform lines, the test expects the platform texts of
// the language loaded before it, while "Out of memory" is English.
TEST_F(ConditionMessageTest, PlatformTextsInTheUsersLanguage) {
    ASSERT_TRUE(Start());
    struct Case {
        std::string code;
        const char* cannotOpen;
        const char* cannotCreate;
        const char* listIndex;
        const char* outOfMemory;
    };
    // The 'xx' row copies the Japanese platform texts because the row before it is 'ja'.
    // Reordering the rows would change which texts the 'xx' row must expect.
    const Case cases[] = {
        {"en", "The file /x cannot be opened", "The file /x cannot be created",
         "List index out of bounds (35)", "Out of memory"},
        {"de", "Die Datei /x lässt sich nicht öffnen", "Die Datei /x lässt sich nicht anlegen",
         "Listenindex außerhalb des gültigen Bereichs (35)", "Nicht genügend Arbeitsspeicher"},
        {"ja", "ファイル /x は開けません", "ファイル /x を作成できません",
         "リストのインデックスが範囲を超えています (35)", "メモリーが足りません"},
        // A set made before these lines: the platform's fixed texts, built-in English.
        {"xx", "ファイル /x は開けません", "ファイル /x を作成できません",
         "リストのインデックスが範囲を超えています (35)", "Out of memory"},
    };
    program.WriteNumberedLanguageSet("xx");
    for (const Case& c : cases) {
        Switch(c.code);
        // Streaming c.code into the failure names the language that broke. The same check runs for
        // all four rows.
        EXPECT_EQ(Text(FileOpenError("/x")), QString::fromUtf8(c.cannotOpen)) << c.code;
        EXPECT_EQ(Text(FileCreateError("/x")), QString::fromUtf8(c.cannotCreate)) << c.code;
        // The ListIndex error carries "35" as its argument. In every language, the expected text
        // shows it in parentheses after the message.
        EXPECT_EQ(Text(PlatformError(PlatformError::Kind::ListIndex, "35")),
                  QString::fromUtf8(c.listIndex))
            << c.code;
        // A plain std::bad_alloc is passed, not a platform error. So ErrorText itself must map the
        // standard exception to the out-of-memory line of the current language.
        EXPECT_EQ(Text(std::bad_alloc()), QString::fromUtf8(c.outOfMemory)) << c.code;
    }
    // An empty added line counts as missing.
    std::vector<std::string> messages(11, "message");
    // There are eleven filler lines and an empty twelfth. The test expects the Japanese platform
    // text to stay in force after switching, so the empty line does not replace it.
    messages.push_back("");
    // This replaces the messages file of set 'xx' with the twelve lines above. Switch then has to
    // reload 'xx' to read it.
    program.WriteLanguageFile("messages", "xx", messages);
    Switch("xx");
    EXPECT_EQ(Text(FileOpenError("/x")), QStringLiteral("ファイル /x は開けません"));
}

// A file's error says why in the user's language: its own line for the common reasons,
// the C library's words for any other, built-in English for a set without the lines.
TEST_F(ConditionMessageTest, FileErrorsSayWhyInTheUsersLanguage) {
    ASSERT_TRUE(Start());
    // Reason i pairs with why[i] in every row, so both lists keep this order and length. EACCES
    // and EPERM share one phrase, as do ENOSPC and EDQUOT.
    const int reasons[] = {ENOENT, EISDIR, EACCES, EPERM, EROFS, ENOSPC, EDQUOT, ENAMETOOLONG, EIO};
    // The 'en' and 'xx' rows share these reasons. In the 'xx' row only the leading texts are
    // Japanese, carried over from the 'ja' row before it.
    const std::vector<std::string> english = {"no such file or folder",
                                              "it is a folder",
                                              "permission denied",
                                              "permission denied",
                                              "the file system is read-only",
                                              "no space left on the disk",
                                              "no space left on the disk",
                                              "the name is too long",
                                              "Input/output error"};
    struct Case {
        std::string code;
        std::string cannotOpen;
        std::string cannotCreate;
        std::vector<std::string> why; // for each reason above
    };
    const Case cases[] = {
        {"en", "The file /x cannot be opened", "The file /x cannot be created", english},
        {"de",
         "Die Datei /x lässt sich nicht öffnen",
         "Die Datei /x lässt sich nicht anlegen",
         {"Datei oder Ordner nicht vorhanden", "es ist ein Ordner", "Zugriff verweigert",
          "Zugriff verweigert", "das Dateisystem ist schreibgeschützt",
          "kein Speicherplatz mehr auf dem Datenträger",
          "kein Speicherplatz mehr auf dem Datenträger", "der Name ist zu lang",
          "Input/output error"}},
        {"ja",
         "ファイル /x は開けません",
         "ファイル /x を作成できません",
         {"ファイルまたはフォルダーがありません", "フォルダーです", "アクセスが拒否されました",
          "アクセスが拒否されました", "読み取り専用のファイルシステムです",
          "ディスクに空きがありません", "ディスクに空きがありません", "名前が長すぎます",
          "Input/output error"}},
        {"xx", "ファイル /x は開けません", "ファイル /x を作成できません", english},
    };
    program.WriteNumberedLanguageSet("xx");
    for (const Case& c : cases) {
        Switch(c.code);
        // std::size gives nine reasons here. Every why vector must have at least nine entries.
        for (std::size_t i = 0; i < std::size(reasons); ++i) {
            // Text joins the message and the reason with ": " and adds no final period. The box
            // checked below ends with one.
            EXPECT_EQ(Text(FileOpenError("/x", reasons[i])),
                      QString::fromStdString(c.cannotOpen + ": " + c.why[i]))
                << c.code << " " << reasons[i];
            EXPECT_EQ(Text(FileCreateError("/x", reasons[i])),
                      QString::fromStdString(c.cannotCreate + ": " + c.why[i]))
                << c.code << " " << reasons[i];
        }
    }
    // The standard error box, as a failed command shows it.
    Switch("en");
    // RunGuarded runs the lambda on the desktop. The exception from ReadWholeFile ends up as a
    // box, and the test goes on.
    RunGuarded(desktop, form.get(), [] { ReadWholeFile("/nonexistent/room.pac"); });
    // This assert stops the test before back() could be called on an empty list.
    ASSERT_FALSE(desktop.boxes.empty());
    EXPECT_EQ(desktop.boxes.back().text,
              "The file /nonexistent/room.pac cannot be opened: no such file or folder.");
}

// File > Open of a missing package and a save into a missing folder, as the user reads
// them: the message line, the file and why, in each shipped language.
TEST_F(ConditionMessageTest, OpenAndSaveSayWhyInTheUsersLanguage) {
    ASSERT_TRUE(Start());
    const std::string missing = "/nonexistent/room.pac";
    // Each pair holds two texts. The first is the open box, where the message line and "path:
    // reason" sit on separate lines. The second is the save box, which names the file inside the
    // message.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"en",
         {"The file cannot be opened.\n/nonexistent/room.pac: no such file or folder.",
          "The file /nonexistent/room.pac cannot be written: no such file or folder."}},
        {"de",
         {"Die Datei lässt sich nicht öffnen.\n/nonexistent/room.pac: Datei oder Ordner nicht "
          "vorhanden.",
          "Die Datei /nonexistent/room.pac lässt sich nicht schreiben: Datei oder Ordner nicht "
          "vorhanden."}},
        {"ja",
         {"ファイルを開けません。\n/nonexistent/room.pac: ファイルまたはフォルダーがありません.",
          "ファイル /nonexistent/room.pac に書き込めません: "
          "ファイルまたはフォルダーがありません."}},
    };
    for (const auto& [code, texts] : cases) {
        Switch(code);
        // The boxes are cleared each round so that indices 0 and 1 belong to this language only.
        desktop.boxes.clear();
        // Two answers are queued, one for the open dialog and one for the save dialog. Both point
        // into a folder that does not exist, so each command shows one box.
        desktop.fileAnswers = {QString::fromStdString(missing), QString::fromStdString(missing)};
        form->Item(Command::OpenRoomFile)->trigger();
        form->Item(Command::SaveRoomFile)->trigger();
        // This assert stops the test before indexing when the count is wrong.
        ASSERT_EQ(desktop.boxes.size(), 2u) << code;
        EXPECT_EQ(desktop.boxes[0].text, QString::fromStdString(texts[0])) << code;
        EXPECT_EQ(desktop.boxes[1].text, QString::fromStdString(texts[1])) << code;
    }
}

TEST_F(ConditionMessageTest, QtsOwnTextsFollowTheLanguage) {
    // The code is stored before Start, so German is in force from the first load. The later Switch
    // calls show that Qt's translations follow each reload.
    StoreLanguage(QStringLiteral("de"));
    ASSERT_TRUE(Start());
    // A lambda asks Qt again after every switch instead of keeping the first answer.
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    EXPECT_EQ(cancel(), QStringLiteral("Abbrechen"));
    Switch("ja");
    EXPECT_EQ(cancel(), QStringLiteral("キャンセル"));
    Switch("en");
    EXPECT_EQ(cancel(), QStringLiteral("Cancel"));
}

TEST_F(ConditionMessageTest, HelpWithoutAViewerNamesThePage) {
    ASSERT_TRUE(Start());
    // Turning the viewer off makes the Contents command report instead of open. The page path sits
    // under Help/en because the form runs in English.
    desktop.shellHasViewer = false;
    form->Item(Command::Contents)->trigger();
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].kind, QStringLiteral("warning"));
    EXPECT_EQ(desktop.boxes[0].text, "No program is set up to show the help page " +
                                         QString::fromStdString(program.Path()) +
                                         "/Help/en/zkindex.htm.");
}

// With "TEMP" unset and a file where this user's private folder belongs, the first
// command that needs scratch files says why the folder cannot be used, once, and works.
TEST_F(ConditionMessageTest, AnUnusablePrivateFolderIsNamedOnce) {
    // This folder becomes XDG_RUNTIME_DIR, so the private folder is looked for somewhere the test
    // owns.
    test::ScratchFolder runtime;
    qunsetenv("TEMP");
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.Path()));
    // The name is "tessaly-" plus the effective user id, so uid 1000 gives tessaly-1000. A
    // one-byte file sits there before Start.
    const std::string planted = runtime.File("tessaly-" + std::to_string(::geteuid()));
    WriteWholeFile(planted, Bytes{1});
    ASSERT_TRUE(Start());
    test::ScratchFolder files;
    // Two saves are made. The first needs scratch files and brings the message; the second must
    // not bring it again, which the box count of 1 checks.
    for (int save = 0; save < 2; ++save) {
        desktop.fileAnswers.push_back(QString::fromStdString(files.File("room.pac")));
        form->Item(Command::SaveRoomFile)->trigger();
    }
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text,
              "The private temporary folder " + QString::fromStdString(planted) +
                  " is a link or a file, not a folder. A new private folder is used instead.");
    // A fixed expected size shows that the save completed despite the unusable folder.
    EXPECT_EQ(ReadWholeFile(files.File("room.pac")).size(), 214032u);
    // The planted file keeps its one byte, so it is neither removed nor overwritten.
    EXPECT_EQ(ReadWholeFile(planted), Bytes{1});
    // This is undone here because qputenv changes the environment of the whole test process.
    qunsetenv("XDG_RUNTIME_DIR");
}

// Every caption of the window shows whole, inside the window, over no other control.
void ExpectCaptionsFit(const QWidget& window, const char* code) {
    std::vector<const QWidget*> controls;
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        // Menus are skipped even when visible. isVisibleTo checks visibility relative to the
        // window, not the screen.
        if (child->isVisibleTo(&window) && !child->inherits("QMenu") &&
            (qobject_cast<const QAbstractButton*>(child) || qobject_cast<const QLabel*>(child) ||
             child->inherits("QComboBox") || child->inherits("QLineEdit") ||
             child->inherits("QAbstractItemView"))) {
            controls.push_back(child);
        }
    }
    const auto place = [&](const QWidget* c) {
        // Each control's origin is mapped into window coordinates, so rectangles from different
        // nesting depths compare in one frame.
        return QRect(c->mapTo(&window, QPoint()), c->size());
    };
    for (const QWidget* control : controls) {
        const std::string name = code + std::string(" ") + control->objectName().toStdString();
        // Combo boxes, line edits, item views and labels without text are not checked themselves.
        // They still count as neighbours in the overlap test.
        const bool captioned = qobject_cast<const QAbstractButton*>(control) ||
                               (qobject_cast<const QLabel*>(control) &&
                                !qobject_cast<const QLabel*>(control)->text().isEmpty());
        if (!captioned) {
            continue;
        }
        EXPECT_LE(CaptionWidth(control), control->width()) << name;
        EXPECT_TRUE(window.rect().contains(place(control))) << name;
        for (const QWidget* other : controls) {
            // Only controls with the same parent are compared. Controls placed inside another
            // widget are compared only with their siblings there.
            if (other != control && other->parentWidget() == control->parentWidget()) {
                EXPECT_FALSE(place(control).intersects(place(other)))
                    << name << " over " << other->objectName().toStdString();
            }
        }
    }
}

// In every shipped language, with whatever fonts the system has, the captions of the
// windows show whole without covering their neighbours; the preview's OK button keeps
// its own font.
TEST_F(ConditionMessageTest, CaptionsFitAndKeepTheirFonts) {
    for (const char* code : {"en", "de", "ja"}) {
        // The language is stored before each Start, so every round starts fresh in that language.
        StoreLanguage(QString::fromLatin1(code));
        ASSERT_TRUE(Start());
        form->show();
        ExpectCaptionsFit(*form, code);
        // The face is the FontFace label line of the current language. The Save button must use
        // it, while OK keeps DesignFont.
        const QString face = QString::fromStdString(form->LabelTexts.Line(LabelLine::FontFace));
        int dialogs = 0;
        // The lambda captures by reference. It runs for each dialog the desktop opens, counts it
        // and checks its captions.
        desktop.onDialog = [&](QDialog& dialog) {
            ++dialogs;
            ExpectCaptionsFit(dialog, code);
            if (auto* check = dynamic_cast<TCheckForm*>(&dialog)) {
                EXPECT_EQ(check->OkBtn->font().family(), DesignFont().family()) << code;
                EXPECT_EQ(check->SaveBtn->font().family(), face) << code;
            }
        };
        form->Item(Command::ShowCheck)->trigger();
        form->Item(Command::EditorSet)->trigger();
        form->Item(Command::About)->trigger();
        form->Item(Command::LanguageSet)->trigger();
        // Four commands should open four dialogs. An empty box list means none of them reported an
        // error.
        EXPECT_EQ(dialogs, 4) << code;
        EXPECT_TRUE(desktop.boxes.empty()) << code;
    }
}

} // namespace
} // namespace tessaly
