#include "core/i18n/languagelines.h"
#include "core/preview/roomcomposition.h"
#include "ui/preview/tliveroom.h"
#include "ui/shell/captions.h"
#include "ui/shell/slotimage.h"
#include "ui/support/failingallocation.h"
#include "ui/support/mainformfixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QScreen>
#include <QTest>

namespace tessaly {
namespace {

class LiveRoomTest : public test::MainFormTest {
  protected:
    LiveRoomTest() { Start(); }

    TLiveRoom* LiveRoom() const { return form->findChild<TLiveRoom*>(); }
    // The live room active, as the author's keys reach it.
    void Activate() const {
        LiveRoom()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(LiveRoom()));
        LiveRoom()->TimeSetting->setFocus();
    }
    QAction* Item() const { return form->Item(Command::ShowLiveRoom); }
    SlotPicture Expected(const PreviewState& state) const {
        SlotPicture preview = BlankPreview();
        RoomSlots room = form->Room();
        ComposeRoom(preview, room, state);
        return preview;
    }
    // The live room shows the room as the whole composition of its state gives it.
    void ExpectShowsTheRoom(const char* after) const {
        const TLiveRoom& live = *LiveRoom();
        const SlotPicture expected = Expected(live.ChosenState());
        EXPECT_EQ(live.PreviewPicture(), expected) << after;
        EXPECT_EQ(live.RoomImage->Image(), ToShownImage(expected)) << after;
    }
    // The slot's picture with a rectangle of one index, as one step.
    void Paint(PartSlot slot, int x, int y, int size, std::uint8_t index) {
        SlotPicture picture = form->SlotPictureOf(slot);
        for (int j = y; j < y + size; ++j) {
            for (int i = x; i < x + size; ++i) {
                picture.Set(i, j, index);
            }
        }
        SetPicture(slot, std::move(picture));
    }
};

TEST_F(LiveRoomTest, FollowsEveryChangeOfTheDocumentInItsState) {
    ASSERT_TRUE(form);
    form->show();
    EXPECT_FALSE(LiveRoom()->isVisible());
    Item()->trigger();
    ASSERT_TRUE(LiveRoom()->isVisible());
    EXPECT_TRUE(Item()->isChecked());
    EXPECT_EQ(form->Menu(CommandMenu::View)->title(), QStringLiteral("&View"));
    EXPECT_EQ(LiveRoom()->windowTitle(), QStringLiteral("Live room"));
    EXPECT_EQ(LiveRoom()->TimeLabel->text(),
              QString::fromStdString(form->LabelTexts.Line(LabelLine::CheckTimeLabel)));
    LiveRoom()->ChooseState({true, DoorState::Open, false, true, true});
    ExpectShowsTheRoom("a state chosen");
    Paint(Slot::Bed, 0, 0, 1, 5);              // not drawn in this state
    Paint(Slot::BedSleeping, 10, 10, 4, 200);  // a part
    Paint(MaskOf(Slot::Bubble), 30, 20, 6, 0); // a mask, fitted
    Paint(Slot::Room, 100, 30, 3, 37);         // under the window view
    Paint(MaskOf(Slot::Room), 90, 20, 8, 1);   // see-through onto the night view
    Paint(Slot::WinNight, 10, 10, 5, 0);
    ExpectShowsTheRoom("painting");
    SetPicture(Slot::DoorOpen, SlotPicture::Blank(20, 30, 8, {{10, 200, 30}})); // another size
    ExpectShowsTheRoom("a picture of another size");
    for (int i = 0; i < 3; ++i) {
        form->Item(Command::Undo)->trigger();
    }
    ExpectShowsTheRoom("undo");
    form->Item(Command::Redo)->trigger();
    ExpectShowsTheRoom("redo");
    RoomPackage opened = form->Document->Room();
    opened.pictures[Slot::Table] = SlotPicture::Blank(77, 50, 8, {{0, 0, 255}});
    form->Document->Reset(std::move(opened), QStringLiteral("opened.pac"), TextEncoding::Utf8);
    ExpectShowsTheRoom("open");
    LiveRoom()->ChooseState({});
    form->Item(Command::NewRoomFile)->trigger();
    ExpectShowsTheRoom("new");
    EXPECT_TRUE(desktop.boxes.empty());
}

// A change it cannot follow for lack of memory stays in the document, and the room is
// shown as it is once the change is done.
TEST_F(LiveRoomTest, AChangeFollowedWithoutMemoryIsShownAfterwards) {
    ASSERT_TRUE(form);
    if (!test::AllocationsCanFail()) {
        GTEST_SKIP() << "allocations cannot be made to fail in this build";
    }
    form->show();
    Item()->trigger();
    for (int allowed = 0; allowed < 12; ++allowed) {
        SlotPicture room = SlotPicture::Blank(300 + allowed, 200, 8, {{200, 10, 10}, {0, 0, 0}});
        room.Set(allowed, 0, 1);
        test::FailAllocationsAfter(allowed);
        try {
            SetPicture(Slot::Room, std::move(room));
        } catch (const std::exception&) {
        }
        test::FailAllocationsAfter(-1);
        QCoreApplication::processEvents();
        ExpectShowsTheRoom("after a failed allocation");
    }
    EXPECT_TRUE(desktop.boxes.empty());
}

// Hidden, it does no work; shown again, it shows the room as it is then.
TEST_F(LiveRoomTest, ShownAgainShowsWhatChangedWhileHidden) {
    ASSERT_TRUE(form);
    form->show();
    Item()->trigger();
    Item()->trigger();
    EXPECT_FALSE(LiveRoom()->isVisible());
    Paint(Slot::Room, 0, 0, 50, 99);
    Item()->trigger();
    ExpectShowsTheRoom("shown again");
}

TEST_F(LiveRoomTest, ClickMakesTheTopmostPartCurrentShiftItsMask) {
    ASSERT_TRUE(form);
    form->show();
    Item()->trigger();
    TLiveRoom& live = *LiveRoom();
    live.ChooseState({false, DoorState::Closed, false, false, true});
    live.SetZoom(2);
    struct Case {
        QPoint pixel;
        bool shift;
        PartSlot current;
    };
    const Case cases[] = {
        {{150, 100}, false, Slot::Bed},
        {{150, 100}, true, MaskOf(Slot::Bed)},
        {{230, 60}, false, Slot::DoorClose},
        {{5, 5}, false, Slot::Room}, // the room's mask covers everywhere
        {{5, 5}, true, MaskOf(Slot::Room)},
        {{300, 150}, false, Slot::Bubble},
    };
    for (const Case& c : cases) {
        QTest::mouseClick(live.RoomImage, Qt::LeftButton,
                          c.shift ? Qt::ShiftModifier : Qt::NoModifier, c.pixel * 2);
        EXPECT_EQ(form->CurrentSlot, c.current) << c.pixel.x() << "," << c.pixel.y();
        EXPECT_TRUE(form->SlotImages[c.current]->IsCurrent());
    }
}

// Shown or not, its state, zoom and place are kept for the next start; shown at the end,
// it shows with the main window.
TEST_F(LiveRoomTest, ViewItemTogglesItAndItsSettingsSurviveANewStart) {
    ASSERT_TRUE(form);
    form->show();
    Item()->trigger();
    const PreviewState state{true, DoorState::HalfOpen, true, false, true};
    LiveRoom()->ChooseState(state);
    Activate();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(LiveRoom()->RoomImage->Zoom(), 2);
    const QRect area = LiveRoom()->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(LiveRoom()->frameGeometry())) << "placed within the screen";
    LiveRoom()->move(area.topLeft() + QPoint(20, 30));
    const QPoint place = LiveRoom()->pos();
    form->close();
    form.reset();

    ASSERT_TRUE(Start());
    EXPECT_TRUE(Item()->isChecked());
    EXPECT_EQ(LiveRoom()->ChosenState(), state);
    EXPECT_EQ(LiveRoom()->ZoomSetting->currentIndex(), 1);
    form->show();
    ASSERT_TRUE(LiveRoom()->isVisible());
    EXPECT_EQ(LiveRoom()->pos(), place);
    ExpectShowsTheRoom("a new start");
    Item()->trigger();
    EXPECT_FALSE(LiveRoom()->isVisible());
    form.reset();

    ASSERT_TRUE(Start());
    EXPECT_FALSE(Item()->isChecked());
    form->show();
    EXPECT_FALSE(LiveRoom()->isVisible());
}

// Its keys are the preview's: Alt with a letter changes one choice, Page Down steps.
TEST_F(LiveRoomTest, StateKeysChangeWhatItShows) {
    ASSERT_TRUE(form);
    form->show();
    Item()->trigger();
    TLiveRoom& live = *LiveRoom();
    Activate();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(live.ChosenState(), (PreviewState{true, DoorState::Closed, false, false, true}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    EXPECT_NE(live.ChosenState(), (PreviewState{true, DoorState::Closed, false, false, true}));
    ExpectShowsTheRoom("keys");
    live.DoorSetting->setEditText(QStringLiteral("open"));
    EXPECT_EQ(live.ChosenState().door, DoorState::Open);
    ExpectShowsTheRoom("typed");
}

} // namespace
} // namespace tessaly
