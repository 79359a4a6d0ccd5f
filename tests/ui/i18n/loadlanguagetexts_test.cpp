/*
 * Checks that the main form takes its menu captions, labels, window title, fonts and message texts
 * from the stored language's line files, and how start-up and messages react when those files are
 * missing or short. Each test writes a language set into the fixture's program folder and stores
 * its code, then starts the form. It reads back widget texts and the boxes and choices that the
 * fixture's desktop records. NumberedLine gives the text expected at a given line of a numbered
 * set, so each caption can be traced to the line it must come from.
 */
#include "core/i18n/languagelines.h"
#include "ui/app/maincommands.h"
#include "ui/shell/captions.h"
#include "ui/shell/errorguard.h"
#include "ui/shell/mainformdesign.h"
#include "ui/shell/roomtextfield.h"
#include "ui/support/mainformfixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

namespace tessaly {
namespace {

using test::MainFormTest;
using test::NumberedLine;

TEST_F(MainFormTest, LanguageSetGivesMenusLabelsTitleAndFonts) {
    program.WriteNumberedLanguageSet("xx");
    StoreLanguage(QStringLiteral("xx"));
    ASSERT_TRUE(Start());
    // Every base line captions one menu or item.
    QStringList shown;
    for (CommandMenu menu :
         {CommandMenu::File, CommandMenu::Edit, CommandMenu::Config, CommandMenu::Help}) {
        shown << form->Menu(menu)->title();
    }
    for (const MainCommand* command : MainCommands()) {
        shown << form->Item(*command)->text();
    }
    // Each base line's text must occur exactly once among all menu titles and item texts, so no
    // line is skipped or shown twice; a failure streams the offending line number.
    for (long line = MenuLine::FileMenu; line < MenuLine::BaseCount; ++line) {
        EXPECT_EQ(shown.count(NumberedLine("menu", line)), 1) << line;
    }
    EXPECT_EQ(form->Menu(CommandMenu::File)->title(), NumberedLine("menu", MenuLine::FileMenu));
    EXPECT_EQ(form->Item(Command::CopyData)->text(), NumberedLine("menu", MenuLine::CopyData));
    // The title line ends the window title after " - ", and the same line is what ApplicationTitle
    // returns.
    EXPECT_TRUE(form->windowTitle().endsWith(" - " + NumberedLine("label", LabelLine::Title)));
    EXPECT_EQ(ApplicationTitle(), NumberedLine("label", LabelLine::Title));
    // The main window's labels, in the order of the window's design.
    for (int i = 0; i < MainLabelCount; ++i) {
        // Label i takes line WviewLabel + i: label 0 shows WviewLabel, label 1 the line after it,
        // and so on.
        EXPECT_EQ(form->MainLabels[i]->text(), NumberedLine("label", LabelLine::WviewLabel + i));
        EXPECT_EQ(form->MainLabels[i]->font().family(), QStringLiteral("Test Face"));
    }
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("CopyLabel"))->text(),
              NumberedLine("label", LabelLine::CopyLabel));
    // The form itself and the Comment field both carry the set's face and a 12-pixel size.
    for (QWidget* w : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(form->Comment)}) {
        EXPECT_EQ(w->font().family(), QStringLiteral("Test Face"));
        EXPECT_EQ(w->font().pixelSize(), 12);
    }
}

// An empty face line leaves the form's default face in place. A 40-character face comes back cut
// to 31 characters.
TEST_F(MainFormTest, EmptyFaceLineKeepsFontsAndLongFaceIsCut) {
    std::vector<std::string> labels(LabelLine::BaseCount, "x");
    labels[LabelLine::FontFace] = "";
    program.WriteNumberedLanguageSet("xx");
    program.WriteLanguageFile("labels", "xx", labels);
    StoreLanguage(QStringLiteral("xx"));
    ASSERT_TRUE(Start());
    EXPECT_EQ(form->font().family(), QStringLiteral("MS Sans Serif"));

    labels[LabelLine::FontFace] = std::string(40, 'F');
    program.WriteLanguageFile("labels", "xx", labels);
    // After the labels file is rewritten, calling LoadLanguageTexts on the running form reloads it
    // without a restart.
    form->LoadLanguageTexts();
    EXPECT_EQ(form->RoomName->font().family(), QString(31, QLatin1Char('F')));
}

// Without the menu file, Start returns null and shows a single error box naming the full path
// under the program folder.
TEST_F(MainFormTest, MissingMenuFileEndsStartUpNamingThePath) {
    program.Remove("ltexts/menuitems.en");
    EXPECT_EQ(Start(), nullptr);
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].kind, QStringLiteral("error"));
    EXPECT_EQ(desktop.boxes[0].caption, QStringLiteral("Tessaly"));
    const QString path = QString::fromStdString(program.Path()) + "/ltexts/menuitems.en";
    // No language set yet: the platform's text, the reason in built-in English.
    EXPECT_EQ(desktop.boxes[0].text,
              QStringLiteral("ファイル %1 は開けません: no such file or folder.").arg(path));
}

TEST_F(MainFormTest, ShortMenuFileEndsStartUpAtTheMissingLine) {
    // Writing only the first MenuLine::CopyData lines makes index CopyData the first missing one,
    // and the index error reports that number.
    program.WriteNumberedLanguageSet("en", MenuLine::CopyData); // the last line missing
    EXPECT_EQ(Start(), nullptr);
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(
        desktop.boxes[0].text,
        QStringLiteral("リストのインデックスが範囲を超えています (%1)").arg(MenuLine::CopyData));
}

TEST_F(MainFormTest, ShortLabelsFileStartsButAMessageReportsTheMissingCaption) {
    // The labels file holds only 20 lines. Start-up still succeeds, and the missing caption only
    // surfaces when a message needs it; the box's caption, the title line, is still found.
    program.WriteNumberedLanguageSet("xx", MenuLine::BaseCount, 20);
    StoreLanguage(QStringLiteral("xx"));
    ASSERT_TRUE(Start());
    // RunGuarded turns the error that the missing line raises into the error box checked below.
    RunGuarded(desktop, form.get(), [&] {
        form->ShowMessageText(form->MessageTexts.Line(MessageLine::PackageTooShort));
    });
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].kind, QStringLiteral("error"));
    EXPECT_EQ(desktop.boxes[0].caption, NumberedLine("label", LabelLine::Title));
    EXPECT_EQ(desktop.boxes[0].text, QStringLiteral("リストのインデックスが範囲を超えています (%1)")
                                         .arg(LabelLine::MessageCaption));
}

TEST_F(MainFormTest, MessagesAndThePaletteQuestionUseTheirLines) {
    program.WriteNumberedLanguageSet("xx");
    StoreLanguage(QStringLiteral("xx"));
    ASSERT_TRUE(Start());
    form->ShowMessageText(form->MessageTexts.Line(MessageLine::CannotOpenFile));
    // Scripted answers 0, 1 and 2 pick the first, second and third button, which map to Yes,
    // Convert and No in that order.
    for (int button : {0, 1, 2}) {
        desktop.choiceAnswers.push_back([button](const QStringList&) { return button; });
    }
    EXPECT_EQ(AskPaletteQuestion(*form), PaletteAnswer::Yes);
    EXPECT_EQ(AskPaletteQuestion(*form), PaletteAnswer::Convert);
    EXPECT_EQ(AskPaletteQuestion(*form), PaletteAnswer::No);
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].kind, QStringLiteral("warning"));
    EXPECT_EQ(desktop.boxes[0].caption, NumberedLine("label", LabelLine::MessageCaption));
    EXPECT_EQ(desktop.boxes[0].text, NumberedLine("message", MessageLine::CannotOpenFile));
    ASSERT_EQ(desktop.choices.size(), 3u);
    EXPECT_EQ(desktop.choices[0].caption, NumberedLine("label", LabelLine::PaletteQuestionCaption));
    EXPECT_EQ(desktop.choices[0].text, NumberedLine("message", MessageLine::PaletteQuestion));
    // A set made before the buttons' lines shows the built-in captions.
    EXPECT_EQ(desktop.choiceButtons[0], (QStringList{"&Yes", "&Convert", "&No"}));
}

TEST_F(MainFormTest, JapaneseSetAppliesWhenStored) {
    StoreLanguage(QStringLiteral("ja"));
    ASSERT_TRUE(Start());
    EXPECT_EQ(form->Menu(CommandMenu::File)->title(), QStringLiteral("ファイル(&F)"));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("TableLabel"))->text(),
              QStringLiteral("テーブル"));
}

} // namespace
} // namespace tessaly
