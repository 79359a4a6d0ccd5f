/*
 * Tests the Check dialog opened from File > Check, which shows the room as composed for a chosen
 * state. The tests cover its texts from a numbered language set, recomposition as the boxes
 * change, keyboard stepping and zoom, saving the shown picture, and exporting every state. The
 * desktop double's onDialog hook runs each test's code while the dialog is open. Expected builds a
 * reference picture on its own through ComposeRoom from the form's current slots. The export test
 * also compares the dialog's output, byte for byte, with what tessaly-pac render-all writes.
 */
#include "core/base/wholefile.h"
#include "core/i18n/languagelines.h"
#include "core/preview/contactsheet.h"
#include "ui/preview/tcheckform.h"
#include "ui/shell/captions.h"
#include "ui/shell/qtdesktop.h"
#include "ui/shell/slotimage.h"
#include "ui/shell/zoomedpicture.h"
#include "ui/support/mainformfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

namespace tessaly {
namespace {

using namespace LabelLine;

// The text the numbered language set holds for a label line, so expectations need no real
// language.
QString Label(long line) {
    return test::NumberedLine("label", line);
}

class CheckFormTest : public test::MainFormTest {
  protected:
    // Writes a numbered "xx" set with the given number of label lines. Passing fewer than
    // BaseCount leaves the later lines missing. Start must succeed before the test goes on.
    void StartWith(long labelLines = LabelLine::BaseCount) {
        program.WriteNumberedLanguageSet("xx", MenuLine::BaseCount, labelLines);
        StoreLanguage(QStringLiteral("xx"));
        ASSERT_TRUE(Start());
    }
    // Starts from BlankPreview. The slots are read through a lambda into the form, so pictures
    // replaced with SetPicture before the dialog opens are seen.
    SlotPicture Expected(const PreviewState& state) const {
        SlotPicture preview = BlankPreview();
        RoomSlots roomSlots(
            [this](PartSlot s) -> const SlotPicture& { return form->SlotPictureOf(s); },
            form->PlacementRects);
        ComposeRoom(preview, roomSlots, state);
        return preview;
    }
    // Opens File > Check and runs the action on the dialog while it is shown.
    void WithCheckForm(const std::function<void(TCheckForm&)>& action) {
        // The action is captured by reference, which holds because the trigger runs the dialog to
        // its end before WithCheckForm returns. The reference cast throws if the dialog is of
        // another type.
        desktop.onDialog = [&](QDialog& dialog) { action(dynamic_cast<TCheckForm&>(dialog)); };
        form->Item(Command::ShowCheck)->trigger();
    }
};

TEST_F(CheckFormTest, OpensWithTextsAndTheFirstState) {
    StartWith();
    WithCheckForm([&](TCheckForm& check) {
        EXPECT_EQ(check.windowTitle(), Label(CheckCaption));
        EXPECT_EQ(check.TimeLabel->text(), Label(CheckTimeLabel));
        EXPECT_EQ(check.TimeSetting->currentText(), Label(Daytime));
        const std::pair<QComboBox*, QStringList> entries[] = {
            {check.TimeSetting, {Label(Daytime), Label(Nighttime)}},
            {check.DoorSetting, {Label(Closed), Label(HalfOpen), Label(Open)}},
            {check.TBoxSetting, {Label(Closed), Label(Open)}},
            {check.BedSetting, {Label(BedDefault), Label(Sleeping)}},
        };
        for (const auto& [box, texts] : entries) {
            ASSERT_EQ(box->count(), texts.size());
            for (int i = 0; i < box->count(); ++i) {
                EXPECT_EQ(box->itemText(i), texts[i]);
            }
            EXPECT_EQ(box->font().family(), QStringLiteral("Test Face"));
        }
        EXPECT_EQ(check.SaveBtn->text(), Label(CheckSaveBtn));
        EXPECT_EQ(check.LaBSetting->text(), Label(CheckLaBSetting));
        EXPECT_EQ(check.OkBtn->text(), QStringLiteral("OK"));
        EXPECT_FALSE(check.LaBSetting->isChecked());
        // An empty PreviewState is the first state: day, door closed, box and bed at their first
        // entries, and the check box off.
        EXPECT_EQ(check.PreviewPicture(), Expected({}));
    });
    EXPECT_TRUE(desktop.boxes.empty());
}

// The state's fields follow the controls: night, door, box open, bed sleeping, and the check box.
TEST_F(CheckFormTest, EveryChangeRecomposesFromTheTextOfTheBoxes) {
    StartWith();
    WithCheckForm([&](TCheckForm& check) {
        check.TimeSetting->setCurrentIndex(1);
        EXPECT_EQ(check.PreviewPicture(), Expected({true}));
        check.DoorSetting->setCurrentIndex(2);
        check.TBoxSetting->setCurrentIndex(1);
        check.BedSetting->setCurrentIndex(1);
        QTest::mouseClick(check.LaBSetting, Qt::LeftButton);
        EXPECT_EQ(check.PreviewPicture(), Expected({true, DoorState::Open, true, true, true}));
        QTest::mouseClick(check.LaBSetting, Qt::LeftButton);
        EXPECT_EQ(check.PreviewPicture(), Expected({true, DoorState::Open, true, true, false}));

        // Typed text: each keystroke recomposes; a text that is no entry gives the first state.
        check.DoorSetting->lineEdit()->clear();
        QTest::keyClicks(check.DoorSetting->lineEdit(), Label(HalfOpen));
        EXPECT_EQ(check.PreviewPicture(), Expected({true, DoorState::HalfOpen, true, true}));
        QTest::keyClick(check.DoorSetting->lineEdit(), Qt::Key_X);
        // The extra X makes the text match no entry, so the door falls back to Closed.
        EXPECT_EQ(check.PreviewPicture(), Expected({true, DoorState::Closed, true, true}));
        QTest::keyClick(check.DoorSetting->lineEdit(), Qt::Key_Return);
        // Return does not add the typed text to the list, so the count stays at 3.
        EXPECT_EQ(check.DoorSetting->count(), 3);
        // The upper-cased text matches no entry, so the time falls back to day: entries are
        // matched by their exact text.
        check.TimeSetting->setEditText(Label(Nighttime).toUpper());
        EXPECT_EQ(check.PreviewPicture(), Expected({false, DoorState::Closed, true, true}));
    });
}

TEST_F(CheckFormTest, EqualHalfOpenAndOpenTextsGiveTheOpenDoor) {
    std::vector<std::string> labels;
    for (long i = 0; i < LabelLine::BaseCount; ++i) {
        // The HalfOpen and Open lines both read "ajar".
        labels.push_back(i == HalfOpen || i == Open ? "ajar" : Label(i).toStdString());
    }
    program.WriteNumberedLanguageSet("xx");
    program.WriteLanguageFile("labels", "xx", labels);
    StoreLanguage(QStringLiteral("xx"));
    ASSERT_TRUE(Start());
    WithCheckForm([&](TCheckForm& check) {
        check.DoorSetting->setCurrentIndex(1);
        // Index 1, the half-open entry, is chosen, yet the preview shows the open door: the state
        // is taken from the text, and the two equal texts cannot be told apart.
        EXPECT_EQ(check.PreviewPicture(), Expected({false, DoorState::Open}));
    });
}

TEST_F(CheckFormTest, MissingLabelLineStopsTheTextsAndLeavesThePreviewWhite) {
    // Stopping at CheckLaBSetting leaves the last label line out.
    StartWith(CheckLaBSetting); // the last line is missing
    WithCheckForm([&](TCheckForm& check) {
        EXPECT_EQ(check.SaveBtn->text(), Label(CheckSaveBtn));
        // The texts up to the save button are set, but the preview stays blank on opening until a
        // choice changes.
        EXPECT_EQ(check.PreviewPicture(), BlankPreview());
        check.TimeSetting->setCurrentIndex(1);
        EXPECT_EQ(check.PreviewPicture(), Expected({true}));
    });
    ASSERT_EQ(desktop.boxes.size(), 1u);
    // The one error box carries the missing line's number.
    EXPECT_EQ(desktop.boxes[0].text,
              QStringLiteral("リストのインデックスが範囲を超えています (%1)").arg(CheckLaBSetting));
}

TEST_F(CheckFormTest, SaveWritesTheShownPictureAndOffersTheLastName) {
    StartWith();
    test::ScratchFolder folder;
    const QString jpeg = QString::fromStdString(folder.File("room.jpg"));
    // Both saves answer the same path. The first dialog starts with no name, and the second is
    // offered the last name used.
    desktop.fileAnswers = {jpeg, jpeg};
    SlotPicture sleeping = form->SlotPictureOf(Slot::BedSleeping);
    // Filling the sleeping bed with index 200 makes that state visibly different, so the second
    // save has to change the file.
    std::fill(sleeping.pixels.begin(), sleeping.pixels.end(), 200);
    SetPicture(Slot::BedSleeping, sleeping);
    WithCheckForm([&](TCheckForm& check) {
        check.SaveBtn->click();
        const auto first = ReadWholeFile(folder.File("room.jpg"));
        check.BedSetting->setCurrentIndex(1);
        // Changing a choice does not write anything; only a click on Save writes the file.
        EXPECT_EQ(ReadWholeFile(folder.File("room.jpg")), first);
        check.SaveBtn->click();
        EXPECT_NE(ReadWholeFile(folder.File("room.jpg")), first);
    });
    EXPECT_EQ(desktop.fileDialogFilters, QStringList({"*.jpg|*.jpg", "*.jpg|*.jpg"}));
    EXPECT_EQ(desktop.fileDialogStartNames, QStringList({QString(), jpeg}));
    EXPECT_TRUE(desktop.boxes.empty());
}

TEST_F(CheckFormTest, SaveIntoAMissingFolderReportsAndLeavesNothing) {
    StartWith();
    test::ScratchFolder folder;
    const std::string target = folder.File("gone/room.jpg");
    // The second answer, nullopt, cancels the dialog, so that click shows nothing.
    desktop.fileAnswers = {QString::fromStdString(target), std::nullopt};
    WithCheckForm([&](TCheckForm& check) {
        check.SaveBtn->click();
        check.SaveBtn->click(); // cancelled: nothing more
    });
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text,
              QString::fromStdString("ファイル " + target +
                                     " を作成できません: no such file or folder."));
    // The folder is still empty afterwards, so the failed save created neither the missing folder
    // nor a file.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// Alt with a letter changes one choice, Page Down / Page Up step through every state,
// Ctrl with a digit zooms: each pixel a square, nearest neighbour.
TEST_F(CheckFormTest, KeysStepThroughTheStatesAndTheZoom) {
    StartWith();
    WithCheckForm([&](TCheckForm& check) {
        // The dialog must be the active window so that key clicks reach its focused widget.
        check.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&check));
        check.TimeSetting->setFocus();
        const std::vector<PreviewState> all = AllPreviewStates();
        struct Step {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            PreviewState after;
        };
        // Alt+D cycles the door through Closed, HalfOpen, Open and back to Closed, while the other
        // letters toggle their choice. After Alt+S every choice is back at its first entry, which
        // equals all[0]. Page Up from all[0] wraps around to the last state.
        const Step steps[] = {
            {Qt::Key_N, Qt::AltModifier, {true}},
            {Qt::Key_D, Qt::AltModifier, {true, DoorState::HalfOpen}},
            {Qt::Key_D, Qt::AltModifier, {true, DoorState::Open}},
            {Qt::Key_B, Qt::AltModifier, {true, DoorState::Open, true}},
            {Qt::Key_S, Qt::AltModifier, {true, DoorState::Open, true, true}},
            {Qt::Key_L, Qt::AltModifier, {true, DoorState::Open, true, true, true}},
            {Qt::Key_D, Qt::AltModifier, {true, DoorState::Closed, true, true, true}},
            {Qt::Key_N, Qt::AltModifier, {false, DoorState::Closed, true, true, true}},
            {Qt::Key_L, Qt::AltModifier, {false, DoorState::Closed, true, true}},
            {Qt::Key_B, Qt::AltModifier, {false, DoorState::Closed, false, true}},
            {Qt::Key_S, Qt::AltModifier, all[0]},
            {Qt::Key_PageDown, Qt::NoModifier, all[1]},
            {Qt::Key_PageUp, Qt::NoModifier, all[0]},
            {Qt::Key_PageUp, Qt::NoModifier, all.back()},
        };
        for (const Step& step : steps) {
            // Keys go to whichever widget has focus, as a user's keys would.
            QTest::keyClick(QApplication::focusWidget(), step.key, step.modifiers);
            ASSERT_EQ(check.ChosenState(), step.after) << StateName(step.after);
            ASSERT_EQ(check.PreviewPicture(), Expected(step.after)) << StateName(step.after);
        }
        EXPECT_EQ(check.TimeSetting->currentText(), Label(Nighttime)); // the last state's
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_2, Qt::ControlModifier);
        // Ctrl+2 selects zoom index 1, which is twice the size. The image doubles, and the OK
        // button moves to 352 + RoomWidth.
        EXPECT_EQ(check.ZoomSetting->currentIndex(), 1);
        ASSERT_EQ(check.CheckImage->size(), QSize(2 * RoomWidth, 2 * RoomHeight));
        EXPECT_EQ(check.OkBtn->x(), 352 + RoomWidth);
        const QImage shown = check.CheckImage->grab().toImage();
        const SlotPicture& preview = check.PreviewPicture();
        for (auto [x, y] : {std::pair{0, 0}, {100, 40}, {250, 80}, {319, 239}}) {
            const Rgb c = RoomPalette()[preview.At(x, y)];
            // For k = 0 to 3, (k % 2, k / 2) gives (0,0), (1,0), (0,1) and (1,1): the 2x2 block
            // that one room pixel covers at this zoom.
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(shown.pixel(2 * x + k % 2, 2 * y + k / 2), qRgb(c.red, c.green, c.blue))
                    << x << "," << y;
            }
        }
    });
}

TEST_F(CheckFormTest, TheNextOpeningShowsTheLastStateAndZoom) {
    StartWith();
    const PreviewState chosen{true, DoorState::HalfOpen, false, true, true};
    WithCheckForm([&](TCheckForm& check) {
        EXPECT_EQ(check.CheckImage->Zoom(), 1);
        check.ChooseState(chosen);
        // Zoom index 2 gives a zoom of 3 at the next opening, along with the chosen state.
        check.ZoomSetting->setCurrentIndex(2);
    });
    WithCheckForm([&](TCheckForm& check) {
        EXPECT_EQ(check.ChosenState(), chosen);
        EXPECT_EQ(check.DoorSetting->currentText(), Label(HalfOpen));
        EXPECT_EQ(check.PreviewPicture(), Expected(chosen));
        EXPECT_EQ(check.CheckImage->Zoom(), 3);
        EXPECT_EQ(check.CheckImage->width(), 3 * RoomWidth);
    });
}

std::vector<std::string> FileNames(const std::string& folder) {
    // Sorted, because directory_iterator gives no fixed order.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The same 48 files and contact sheet, byte for byte, as tessaly-pac render-all writes
// for a package of the same pictures; a cancelled folder dialog writes nothing.
TEST_F(CheckFormTest, ExportWritesWhatRenderAllWrites) {
    StartWith();
    test::ScratchFolder folder;
    const QString pac = QStringLiteral(TESSALY_PAC);
    const QString room = QString::fromStdString(folder.File("room.pac"));
    const std::string cli = folder.File("cli");
    // "new" creates a package, and "render-all" with "--sheet" writes one file for each state plus
    // the contact sheet into cli.
    ASSERT_EQ(QProcess::execute(pac, {"new", room}), 0);
    ASSERT_EQ(QProcess::execute(
                  pac, {"render-all", room, QString::fromStdString(cli), "--sheet",
                        QString::fromStdString(folder.File("cli/") + ContactSheetFileName)}),
              0);
    const std::string ui = folder.File("ui");
    std::filesystem::create_directory(ui);
    // The ui folder must exist before the export. The second answer, nullopt, cancels the second
    // click's folder dialog.
    desktop.folderAnswers = {QString::fromStdString(ui), std::nullopt};
    WithCheckForm([&](TCheckForm& check) {
        check.ExportAllBtn->click();
        check.ExportAllBtn->click(); // cancelled
    });
    EXPECT_TRUE(desktop.boxes.empty());
    const std::vector<std::string> names = FileNames(ui);
    // One file for each preview state, plus the contact sheet.
    ASSERT_EQ(names.size(), AllPreviewStates().size() + 1);
    ASSERT_EQ(names, FileNames(cli));
    for (const std::string& name : names) {
        EXPECT_EQ(ReadWholeFile(ui + "/" + name), ReadWholeFile(cli + "/" + name)) << name;
    }
}

TEST_F(CheckFormTest, ExportCancelledInItsProgressLeavesTheFolderAsItWas) {
    StartWith();
    test::ScratchFolder folder;
    WithCheckForm([&](TCheckForm& check) {
        int shown = 0;
        QTimer::singleShot(0, [&] {
            for (QProgressDialog* progress : check.findChildren<QProgressDialog*>()) {
                shown += progress->isVisible();
                progress->cancel();
            }
        });
        // The timer fires inside the progress dialog and cancels it. The call then returns false,
        // with exactly one progress window shown, and the folder must stay empty.
        EXPECT_FALSE(check.ExportAllStates(folder.Path()));
        EXPECT_EQ(shown, 1);
    });
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(CheckFormTest, RealModalDialogOpensAndCloses) {
    StartWith();
    // Uses the real desktop instead of the double, so ExecuteDialog runs the dialog modally.
    QtDesktop realDesktop;
    TCheckForm check(*form, realDesktop);
    bool shown = false;
    // Fires inside the modal loop. It checks that the dialog is the active modal widget and shows
    // the first state, then clicks OK to accept it.
    QTimer::singleShot(0, [&] {
        shown =
            QApplication::activeModalWidget() == &check && check.PreviewPicture() == Expected({});
        check.OkBtn->click();
    });
    EXPECT_EQ(realDesktop.ExecuteDialog(check), QDialog::Accepted);
    EXPECT_TRUE(shown);
}

} // namespace
} // namespace tessaly
