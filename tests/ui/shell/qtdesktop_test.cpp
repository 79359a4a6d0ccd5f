/*
 * Tests that QtDesktop's message boxes and the FileDialog wrapper show the expected icon, buttons
 * and text, and hand back what was picked in them. Each test first queues a check with WhenModal
 * and then makes the blocking call. The check runs once that call's modal loop is running,
 * inspects the active modal widget and answers it, which closes the widget and lets the call
 * return. File dialogs work in a ScratchFolder so typed names point at a real, empty folder.
 */
#include "support/scratchfolder.h"
#include "ui/shell/filedialog.h"
#include "ui/shell/qtdesktop.h"
#include "ui/shell/wrappabletext.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace tessaly {
namespace {

// Runs the check on the modal widget that the next blocking call opens.
template <typename Widget> void WhenModal(std::function<void(Widget*)> check) {
    // A zero-delay single-shot fires only when control reaches an event loop, here the modal loop
    // of the caller's next blocking call, so WhenModal must come before that call.
    QTimer::singleShot(0, [check] {
        auto* widget = qobject_cast<Widget*>(QApplication::activeModalWidget());
        // On a null widget the failed ASSERT_NE returns from this lambda alone, and check is not
        // called.
        ASSERT_NE(widget, nullptr);
        check(widget);
    });
}

// Clicking the standard button closes the box with that answer.
void Answer(QMessageBox* box, QMessageBox::StandardButton button) {
    box->button(button)->click();
}

TEST(QtDesktop, ErrorBoxIsACriticalBoxWithOneOk) {
    QtDesktop desktop;
    WhenModal<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Tessaly"));
        // The markup comes back unchanged from text().
        EXPECT_EQ(box->text(), QStringLiteral("<b>not rich</b>."));
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        Answer(box, QMessageBox::Ok);
    });
    desktop.ShowError(nullptr, QStringLiteral("Tessaly"), QStringLiteral("<b>not rich</b>."));
}

TEST(QtDesktop, WarningAndQuestionBoxes) {
    QtDesktop desktop;
    WhenModal<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        Answer(box, QMessageBox::Ok);
    });
    desktop.ShowWarning(nullptr, QStringLiteral("c"), QStringLiteral("t"));
    // Each pair is the button to press and what AskYesNo must return for it; a structured binding
    // cannot be captured by a lambda in C++17, hence the init-capture.
    for (auto [button, answer] : {std::pair{QMessageBox::Yes, true}, {QMessageBox::No, false}}) {
        WhenModal<QMessageBox>([button = button](QMessageBox* box) {
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
            Answer(box, button);
        });
        EXPECT_EQ(desktop.AskYesNo(nullptr, QStringLiteral("c"), QStringLiteral("q")), answer);
    }
}

// A message naming a path of 10 KB fits the screen: the path breaks into lines and its
// middle goes; a short text shows as it is.
TEST(QtDesktop, LongPathsWrapAndStayOnTheScreen) {
    QtDesktop desktop;
    // 5 + 10000 + 6 characters, far wider than any screen.
    const QString path = QStringLiteral("/tmp/") + QString(10000, QLatin1Char('a')) + "/b.pac";
    WhenModal<QMessageBox>([](QMessageBox* box) {
        // Lays the box out to its size hint before it is compared with the screen's available
        // area.
        box->adjustSize();
        const QRect screen = box->screen()->availableGeometry();
        EXPECT_LE(box->width(), screen.width());
        EXPECT_LE(box->height(), screen.height());
        EXPECT_TRUE(box->text().startsWith(QStringLiteral("The file /")));
        // U+2026 is the ellipsis that takes the place of the path's dropped middle.
        EXPECT_TRUE(box->text().contains(QChar(0x2026)));
        Answer(box, QMessageBox::Ok);
    });
    desktop.ShowWarning(nullptr, QStringLiteral("c"), QStringLiteral("The file ") + path);
    EXPECT_EQ(WrappableText(QStringLiteral("short /a/b text")), QStringLiteral("short /a/b text"));
    const QString wrapped = WrappableText(QStringLiteral("x ") + path);
    // With the U+200B break points removed, 603 characters remain: 2 for "x ", then 300 + 1 + 300
    // for the shortened path.
    EXPECT_EQ(QString(wrapped).remove(QChar(0x200B)).size(), 2 + 300 + 1 + 300);
}

TEST(QtDesktop, ChoiceBoxOffersItsButtonsAndEscapeAnswersTheLast) {
    QtDesktop desktop;
    const QStringList buttons{QStringLiteral("&Save"), QStringLiteral("&Discard"),
                              QStringLiteral("Cancel")};
    // AskChoice returns the index in the list of the button clicked.
    for (int chosen : {0, 1}) {
        WhenModal<QMessageBox>([&buttons, chosen](QMessageBox* box) {
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            ASSERT_EQ(box->buttons().size(), 3);
            for (QAbstractButton* button : box->buttons()) {
                // Buttons are matched by text with the "&" included, so each caption equals its
                // list entry.
                if (button->text() == buttons[chosen]) {
                    button->click();
                }
            }
        });
        EXPECT_EQ(desktop.AskChoice(nullptr, QStringLiteral("c"), QStringLiteral("q"), buttons),
                  chosen);
    }
    // Escape gives index 2, the last button, "Cancel".
    WhenModal<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(desktop.AskChoice(nullptr, QStringLiteral("c"), QStringLiteral("q"), buttons), 2);
    // Enter answers the default button: the first unless another is named.
    for (int defaultButton : {0, 1}) {
        WhenModal<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
        // The extra argument names the button Enter presses.
        EXPECT_EQ(desktop.AskChoice(nullptr, QStringLiteral("c"), QStringLiteral("q"), buttons,
                                    defaultButton),
                  defaultButton);
    }
}

TEST(QtDesktop, SaveDialogAddsTheDefaultExtensionAndRemembersTheName) {
    QtDesktop desktop;
    test::ScratchFolder folder;
    // Filters come as description|pattern pairs; a description equal to its pattern gives the bare
    // pattern, any other gives "Description (pattern)".
    FileDialog dialog(desktop, nullptr, FileDialog::Kind::Save, QStringLiteral("*.bmp|*.bmp"),
                      QStringLiteral("bmp"));
    EXPECT_EQ(dialog.NameFilters(), QStringList{QStringLiteral("*.bmp")});
    FileDialog described(desktop, nullptr, FileDialog::Kind::Open,
                         QStringLiteral("Pictures|*.bmp|All|*"), QString());
    EXPECT_EQ(described.NameFilters(), QStringList({"Pictures (*.bmp)", "All (*)"}));
    // The typed name has no extension, so ".bmp" from the default extension is added.
    const QString typed = QString::fromStdString(folder.File("picture"));
    WhenModal<QFileDialog>([typed](QFileDialog* fileDialog) {
        EXPECT_EQ(fileDialog->acceptMode(), QFileDialog::AcceptSave);
        // Confirmation of overwriting an existing file stays on.
        EXPECT_FALSE(fileDialog->testOption(QFileDialog::DontConfirmOverwrite));
        // "fileNameEdit" is the name field of Qt's own widget-based file dialog.
        fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(typed);
        static_cast<QDialog*>(fileDialog)->accept();
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), typed + QStringLiteral(".bmp"));

    // The next Execute opens in the folder of the name chosen before.
    WhenModal<QFileDialog>([&](QFileDialog* fileDialog) {
        EXPECT_EQ(fileDialog->directory().absolutePath(), QString::fromStdString(folder.Path()));
        fileDialog->reject();
    });
    // A rejected dialog returns false and leaves the earlier FileName in place.
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), typed + QStringLiteral(".bmp"));
}

// The filter the user picks gives a typed name its extension and is kept for the caller.
TEST(QtDesktop, ChosenFilterGivesTheExtensionAndIsKept) {
    QtDesktop desktop;
    test::ScratchFolder folder;
    FileDialog dialog(desktop, nullptr, FileDialog::Kind::Save,
                      QStringLiteral("*.bmp|*.bmp|*.png|*.png"), QStringLiteral("bmp"));
    const QString typed = QString::fromStdString(folder.File("picture"));
    WhenModal<QFileDialog>([typed](QFileDialog* fileDialog) {
        auto* types = fileDialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        types->setCurrentIndex(1);
        // setCurrentIndex does not emit the activated signals, which come only from user
        // interaction, so it is emitted by hand.
        emit types->textActivated(types->currentText());
        fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(typed);
        static_cast<QDialog*>(fileDialog)->accept();
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), typed + QStringLiteral(".png"));
    // FilterIndex counts pairs from zero: 1 is the "*.png" pair.
    EXPECT_EQ(dialog.FilterIndex(), 1);
}

} // namespace
} // namespace tessaly
