#include "core/art/builtinpictures.h"
#include "ui/app/maincommands.h"
#include "ui/shell/mainformdesign.h"
#include "ui/shell/roomtextfield.h"
#include "ui/shell/slotimage.h"
#include "ui/slotview/tslotview.h"
#include "ui/support/mainformfixture.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <set>

namespace tessaly {
namespace {

using test::MainFormTest;

// A mouse press straight to the component, as the window system delivers it (no
// context menu comes of it).
void Press(QWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {}) {
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), button, button,
                      modifiers);
    QApplication::sendEvent(widget, &press);
}

TEST_F(MainFormTest, EachSlotComponentIsNamedPlacedAndIndexedByItsTag) {
    ASSERT_TRUE(Start());
    for (PartSlot slot = 0; slot < SlotCount; ++slot) {
        SlotImage* image = form->SlotImages[slot];
        const auto name = QString::fromLatin1(SlotCatalogue(slot).component);
        EXPECT_EQ(image->Tag(), slot);
        EXPECT_EQ(form->findChild<SlotImage*>(name), image) << slot;
        EXPECT_EQ(image->geometry(), SlotBox(slot)) << slot;
        EXPECT_EQ(form->SlotPictureOf(slot).width, SlotCatalogue(slot).width) << slot;
    }
    EXPECT_EQ(form->PlacementRects, BuiltInPlacementRects());
    EXPECT_EQ(form->CurrentSlot, Slot::WinDay);
}

// The commands and dialogs reach the pictures the document holds, and the components
// show them.
TEST_F(MainFormTest, RoomAccessorsReachTheDocument) {
    ASSERT_TRUE(Start());
    SlotPicture bath = BuiltInPicture(Slot::Bath);
    bath.Set(0, 0, 77);
    SetPicture(Slot::Bath, bath);
    for (PartSlot slot : {Slot::Bath, MaskOf(Slot::DoorNight)}) {
        EXPECT_EQ(&form->SlotPictureOf(slot), &form->Document->Picture(slot)) << slot;
    }
    EXPECT_EQ(form->SlotPictureOf(Slot::Bath), bath);
    const Rgb shown = bath.ColourAt(0, 0);
    form->SlotImages[Slot::Bath]->resize(bath.width, bath.height);
    EXPECT_EQ(form->SlotImages[Slot::Bath]->grab().toImage().pixel(0, 0),
              qRgb(shown.red, shown.green, shown.blue));
    // The bath is in RoomPalette: the composition reads its pixels where the document
    // holds them.
    RoomSlots room = form->Room();
    EXPECT_EQ(room.Indices(Slot::Bath).pixels, form->SlotPictureOf(Slot::Bath).pixels.data());
    EXPECT_EQ(&room.Placement(Slot::Bath), &form->PlacementRects[Slot::Bath]);
}

// A picture larger than its box is kept at the box's size, each shown pixel the nearest
// of the picture's, and a change shows where it falls.
TEST(SlotImageTest, ALargePictureIsShownAtItsBoxsSize) {
    std::vector<Rgb> table(256);
    for (int i = 0; i < 256; ++i) {
        table[i] = Rgb{static_cast<std::uint8_t>(i), 0, 0};
    }
    SlotPicture picture = SlotPicture::Blank(4000, 300, 8, table);
    for (int x = 0; x < 4000; ++x) {
        for (int y = 0; y < 300; ++y) {
            picture.Set(x, y, static_cast<std::uint8_t>(x * 7 + y));
        }
    }
    SlotImage image(Slot::Room, nullptr, nullptr);
    image.resize(160, 120);
    image.Follow([&picture]() -> const SlotPicture& { return picture; });
    ASSERT_EQ(image.ShownImage().size(), QSize(160, 120));
    const auto expect = [&](int x, int y) { // as shown now, drawn where it changed
        EXPECT_EQ(qRed(image.ShownImage().pixel(x, y)), picture.At(x * 4000 / 160, y * 300 / 120))
            << x << y;
    };
    for (auto [x, y] : {std::pair{0, 0}, {159, 119}, {80, 61}, {3, 117}}) {
        expect(x, y);
    }
    picture.Set(80 * 4000 / 160, 61 * 300 / 120, 1);
    image.Changed(QRect(80 * 4000 / 160, 61 * 300 / 120, 1, 1));
    expect(80, 61);
    image.show();            // a hidden widget hears of its new size only when shown
    image.resize(2000, 400); // taller than the picture: no taller than the picture
    EXPECT_EQ(image.ShownImage().size(), QSize(2000, 300));
    expect(0, 0);
}

TEST_F(MainFormTest, AnyMouseButtonChoosesTheSlot) {
    ASSERT_TRUE(Start());
    Press(form->SlotImages[MaskOf(Slot::Room)], Qt::LeftButton);
    EXPECT_EQ(form->CurrentSlot, MaskOf(Slot::Room));
    Press(form->SlotImages[Slot::DoorOpen], Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(form->CurrentSlot, Slot::DoorOpen);
    Press(form->SlotImages[MaskOf(Slot::DoorNight)], Qt::MiddleButton);
    EXPECT_EQ(form->CurrentSlot, MaskOf(Slot::DoorNight));
    // The current slot, and it alone, is marked.
    for (PartSlot slot = 0; slot < SlotCount; ++slot) {
        EXPECT_EQ(form->SlotImages[slot]->IsCurrent(), slot == MaskOf(Slot::DoorNight)) << slot;
    }
}

TEST_F(MainFormTest, ContextMenuEnablesCommandsBySlot) {
    ASSERT_TRUE(Start());
    struct Case {
        PartSlot slot;
        bool copyImage, createMask, copyData;
    };
    using namespace Slot;
    const Case cases[] = {
        {Room, false, true, false},
        {DoorNight, true, false, false},
        {WinDay, true, false, false},
        {DoorDay, true, false, false},
        {DoorClose, true, true, false},
        {Letter3, true, true, false},
        {MaskOf(WinDay), false, false, true},
        {MaskOf(Room), false, false, true},
        {MaskOf(DoorNight), false, false, true},
    };
    for (const Case& c : cases) {
        form->WinDayImageMouseDown(form->SlotImages[c.slot]);
        form->UpdateItems(CommandMenu::Slots);
        EXPECT_EQ(form->Item(Command::CopyImage)->isEnabled(), c.copyImage) << c.slot;
        EXPECT_EQ(form->Item(Command::CreateMask)->isEnabled(), c.createMask) << c.slot;
        EXPECT_EQ(form->Item(Command::CopyData)->isEnabled(), c.copyData) << c.slot;
        for (QAction* always : {form->Item(Command::Edit), form->Item(Command::OpenPFile),
                                form->Item(Command::SavePFile)}) {
            EXPECT_TRUE(always->isEnabled()) << c.slot;
        }
    }
}

TEST_F(MainFormTest, RightClickOpensTheRealContextMenuForThatSlot) {
    ASSERT_TRUE(Start());
    form->show();
    SlotImage* room = form->SlotImages[Slot::Room];
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QWidget* popup = QApplication::activePopupWidget();
        seen = popup == form->Menu(CommandMenu::Slots) &&
               !form->Item(Command::CopyImage)->isEnabled() &&
               form->Item(Command::CreateMask)->isEnabled();
        if (popup) {
            popup->close();
        }
    });
    Press(room, Qt::RightButton);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            room->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(room, &event);
    EXPECT_TRUE(seen);
    EXPECT_EQ(form->CurrentSlot, Slot::Room);
}

TEST_F(MainFormTest, FirstStartStoresEnglishAndLaterStartsKeepTheStoredCode) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(form->LanguageCode, "en");
    EXPECT_EQ(settings.ReadString(QStringLiteral("LANG")), QStringLiteral("en"));

    StoreLanguage(QStringLiteral("ja"));
    ASSERT_TRUE(Start());
    EXPECT_EQ(form->LanguageCode, "ja");
    EXPECT_EQ(settings.ReadString(QStringLiteral("LANG")), QStringLiteral("ja"));
}

TEST_F(MainFormTest, ProgramDirIsTheFolderOfTheProgramFile) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(form->ProgramDir, program.Path());
}

TEST_F(MainFormTest, ExitClosesTheWindow) {
    ASSERT_TRUE(Start());
    form->show();
    form->Item(Command::Exit)->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(desktop.boxes.empty());
}

TEST_F(MainFormTest, TextFieldsTakeNoEnterAndTabInOrder) {
    ASSERT_TRUE(Start());
    form->show();
    QApplication::setActiveWindow(form.get());
    form->RoomName->setFocus();
    QTest::keyClicks(form->RoomName, QStringLiteral("ab"));
    QTest::keyClick(form->RoomName, Qt::Key_Return);
    QTest::keyClick(form->RoomName, Qt::Key_Enter);
    QTest::keyClicks(form->RoomName, QStringLiteral("c"));
    EXPECT_EQ(form->RoomName->toPlainText(), QStringLiteral("abc"));
    QTest::keyClick(form->RoomName, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->Comment);
    QTest::keyClick(form->Comment, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->Copyright);
}

TEST_F(MainFormTest, MenuShortcutsAreSet) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(form->Item(Command::OpenRoomFile)->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(form->Item(Command::SaveRoomFile)->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+A")));
    EXPECT_EQ(form->Item(Command::Exit)->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
    // Check and Exit each stand apart.
    const QList<QAction*> file = form->Menu(CommandMenu::File)->actions();
    for (const MainCommand* command : {&Command::ShowCheck, &Command::Exit}) {
        const qsizetype at = file.indexOf(form->Item(*command));
        ASSERT_GT(at, 0);
        EXPECT_TRUE(file[at - 1]->isSeparator()) << command->name;
    }
}

// Every command has one item, in its own menu, named after it, running when triggered.
TEST_F(MainFormTest, EveryCommandHasOneItemInItsMenu) {
    ASSERT_TRUE(Start());
    QStringList names;
    for (const MainCommand* command : MainCommands()) {
        QAction* item = form->Item(*command);
        ASSERT_NE(item, nullptr) << command->name;
        EXPECT_TRUE(form->Menu(command->menu)->actions().contains(item)) << command->name;
        EXPECT_EQ(item->objectName(), QString::fromLatin1(command->name));
        EXPECT_EQ(item->menu() != nullptr, command->submenu) << command->name;
        names << item->objectName();
    }
    names.removeDuplicates();
    EXPECT_EQ(names.size(), static_cast<qsizetype>(MainCommands().size()));
}

class SlotKeyboardTest : public MainFormTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        form->show();
        QApplication::setActiveWindow(form.get());
    }
    SlotImage* Current() const { return form->SlotImages[form->CurrentSlot]; }
    // Presses the key where the focus is, as the window system delivers it.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
};

// The slots take focus from the start, by a click and by Tab from the texts; there the
// menus' keys act (Ctrl+A is Save As, Ctrl+X Exit), while a text field keeps its own
// editing keys.
TEST_F(SlotKeyboardTest, SlotsTakeFocusAndTheMenusKeysActThere) {
    EXPECT_EQ(QApplication::focusWidget(), Current());
    form->RoomName->setFocus();
    QTest::keyClicks(form->RoomName, QStringLiteral("ab"));
    Press(Qt::Key_A, Qt::ControlModifier); // selects all
    Press(Qt::Key_X, Qt::ControlModifier); // cuts
    QTest::keyClicks(form->RoomName, QStringLiteral("c"));
    EXPECT_EQ(form->RoomName->toPlainText(), QStringLiteral("c"));
    EXPECT_TRUE(desktop.fileDialogFilters.isEmpty());
    EXPECT_TRUE(form->isVisible());

    form->Copyright->setFocus();
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Current());
    QTest::mouseClick(form->SlotImages[Slot::Bed], Qt::LeftButton);
    EXPECT_EQ(form->CurrentSlot, Slot::Bed);
    EXPECT_EQ(QApplication::focusWidget(), form->SlotImages[Slot::Bed]);

    Press(Qt::Key_A, Qt::ControlModifier); // Save As, cancelled in its dialog
    EXPECT_EQ(desktop.fileDialogFilters.size(), 1);
    Press(Qt::Key_X, Qt::ControlModifier); // Exit asks, as the room changed; Cancel
    EXPECT_EQ(desktop.choices.size(), 1u);
    EXPECT_TRUE(form->isVisible());
}

// Each arrow key makes current the slot that lies that way, with the focus, and every
// slot can be reached from any other by them.
TEST_F(SlotKeyboardTest, ArrowKeysReachEverySlot) {
    const std::pair<Qt::Key, QPoint> arrows[] = {{Qt::Key_Left, {-1, 0}},
                                                 {Qt::Key_Right, {1, 0}},
                                                 {Qt::Key_Up, {0, -1}},
                                                 {Qt::Key_Down, {0, 1}}};
    std::set<PartSlot> reached{form->CurrentSlot};
    std::vector<PartSlot> toVisit{form->CurrentSlot};
    while (!toVisit.empty()) {
        const PartSlot from = toVisit.back();
        toVisit.pop_back();
        for (const auto& [arrow, way] : arrows) {
            QTest::mouseClick(form->SlotImages[from], Qt::LeftButton);
            Press(arrow);
            const QPoint moved =
                Current()->geometry().center() - form->SlotImages[from]->geometry().center();
            EXPECT_EQ(QApplication::focusWidget(), Current());
            if (form->CurrentSlot != from) {
                EXPECT_GT(moved.x() * way.x() + moved.y() * way.y(), 0) << from << " " << arrow;
            }
            if (reached.insert(form->CurrentSlot).second) {
                toVisit.push_back(form->CurrentSlot);
            }
        }
    }
    EXPECT_EQ(reached.size(), static_cast<std::size_t>(SlotCount));
}

// Enter opens the slot view of the current slot; the Menu key and Shift+F10 its context
// menu.
TEST_F(SlotKeyboardTest, EnterOpensTheViewAndTheMenuKeyTheContextMenu) {
    QTest::mouseClick(form->SlotImages[Slot::Room], Qt::LeftButton);
    Press(Qt::Key_Return);
    const QList<TSlotView*> views = form->findChildren<TSlotView*>();
    ASSERT_EQ(views.size(), 1);
    EXPECT_EQ(views[0]->Slot(), Slot::Room);
    views[0]->close();
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
        // The test platform gives the window no focus back when a popup closes.
        QApplication::setActiveWindow(form.get());
        form->SlotImages[Slot::Room]->setFocus();
        bool seen = false;
        QTimer::singleShot(0, [&] {
            QWidget* popup = QApplication::activePopupWidget();
            seen = popup == form->Menu(CommandMenu::Slots) &&
                   form->Item(Command::CreateMask)->isEnabled();
            if (popup) {
                popup->close();
            }
        });
        Press(key, modifiers);
        EXPECT_TRUE(seen) << key;
    }
}

} // namespace
} // namespace tessaly
