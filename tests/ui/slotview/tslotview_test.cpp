/*
 * Tests of the slot view window: how it opens by double-click or the ViewSlot command, its info
 * and pixel lines, how it follows the slot through commands, Undo and Redo, the mask tint, zoom by
 * keys and Ctrl+wheel, and the slot tooltips in the main window. Each test starts the main form
 * through the fixture first, then finds the open view among the form's children. Expected label
 * texts are built from the form's LabelTexts with AddedLineText, so they follow whichever language
 * the form loaded.
 */
#include "core/i18n/languagelines.h"
#include "ui/shell/slotimage.h"
#include "ui/slotview/slotcanvas.h"
#include "ui/slotview/tslotview.h"
#include "ui/support/mainformfixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QToolTip>

namespace tessaly {
namespace {

class SlotViewTest : public test::MainFormTest {
  protected:
    void SetUp() override { ASSERT_TRUE(Start()); }
    QString Added(const AddedLine& line) const {
        return QString::fromStdString(AddedLineText(form->LabelTexts, line));
    }
    // Gives nullptr when no view or more than one view is open, so the callers' ASSERT_NE catches
    // both a view that never opened and a second copy.
    TSlotView* OnlyView() const {
        const QList<TSlotView*> views = form->findChildren<TSlotView*>();
        return views.size() == 1 ? views[0] : nullptr;
    }
    // Where the pointer must stand over a pixel at the view's zoom.
    static QPoint Over(const TSlotView& view, int x, int y) {
        // The centre of the pixel's cell, so a move lands inside it at any zoom. For example, at
        // zoom 4 pixel (250, 80) maps to (1002, 322), and at zoom 3 the offset is 1.
        return {x * view.Zoom() + view.Zoom() / 2, y * view.Zoom() + view.Zoom() / 2};
    }
};

// Double-click opens the view of the room; the line under it names the pixel under the
// pointer: position, colour index and colour.
TEST_F(SlotViewTest, DoubleClickOpensTheViewThatNamesThePixelUnderThePointer) {
    QTest::mouseDClick(form->SlotImages[Slot::Room], Qt::LeftButton);
    TSlotView* view = OnlyView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Slot(), Slot::Room);
    // The info line is the slot's name, its width × height and its bit depth, followed by the
    // depth word from the label texts.
    EXPECT_EQ(view->InfoLabel->text(), QStringLiteral("RoomImage \u00B7 320 \u00D7 240 \u00B7 8 ") +
                                           Added(LabelLine::SlotViewDepth));
    view->SetZoom(4);
    EXPECT_EQ(view->Canvas->size(), QSize(4 * 320, 4 * 240));
    const SlotPicture& room = form->SlotPictureOf(Slot::Room);
    for (auto [x, y] : {std::pair{250, 80}, {3, 200}, {319, 239}}) {
        QTest::mouseMove(view->Canvas, Over(*view, x, y));
        const Rgb c = room.ColourAt(x, y);
        EXPECT_EQ(view->PixelLabel->text(), QStringLiteral("%1 %2, %3 \u00B7 %4 %5 (%6, %7, %8)")
                                                .arg(Added(LabelLine::SlotViewPixel))
                                                .arg(x)
                                                .arg(y)
                                                .arg(Added(LabelLine::SlotViewIndex))
                                                .arg(room.At(x, y))
                                                .arg(c.red)
                                                .arg(c.green)
                                                .arg(c.blue));
    }
    // The last pixel at zoom 4 is reached at (1278, 958), still inside the 1280 × 960 canvas, so
    // the bottom-right corner is named too.
    EXPECT_TRUE(view->PixelLabel->text().contains(QStringLiteral(" 319, 239 ")));
}

// The view follows the slot, through commands and their undo: a new picture shows at
// once, its mask's tint where the new mask lets the room through.
TEST_F(SlotViewTest, FollowsTheSlotAndTintsWhereTheMaskIsWhite) {
    form->WinDayImageMouseDown(form->SlotImages[Slot::Table]);
    form->Item(Command::ViewSlot)->trigger();
    TSlotView* view = OnlyView();
    ASSERT_NE(view, nullptr);
    view->SetZoom(3);
    const int before = form->SlotPictureOf(Slot::Table).At(5, 6);
    SlotPicture table = form->SlotPictureOf(Slot::Table);
    table.Set(5, 6, 35);
    // The change goes in as an undoable step, so the Undo and Redo below must each redraw the open
    // view.
    form->ChangeSlotPicture(Slot::Table, table, Command::OpenPFile);
    EXPECT_EQ(view->Canvas->Image().pixelIndex(5, 6), 35);
    form->Item(Command::Undo)->trigger();
    EXPECT_EQ(view->Canvas->Image().pixelIndex(5, 6), before);
    form->Item(Command::Redo)->trigger();
    EXPECT_EQ(view->Canvas->Image().pixelIndex(5, 6), 35);
    SlotPicture mask = form->SlotPictureOf(MaskOf(Slot::Table));
    mask.Set(5, 6, 1);
    SetPicture(MaskOf(Slot::Table), mask);
    const QImage plain = view->Canvas->grab().toImage();
    view->MaskSetting->setChecked(true);
    const QImage tinted = view->Canvas->grab().toImage();
    // At zoom 3, pixel (5, 6) covers canvas x 15..17 and y 18..20, and (16, 19) falls inside it.
    // Untinted, index 35 shows as pure red.
    EXPECT_EQ(plain.pixel(3 * 5 + 1, 3 * 6 + 1), qRgb(255, 0, 0));
    EXPECT_NE(tinted.pixel(3 * 5 + 1, 3 * 6 + 1), plain.pixel(3 * 5 + 1, 3 * 6 + 1));
    // Pixel (6, 6), whose mask was not touched, is drawn the same with and without the tint.
    EXPECT_EQ(tinted.pixel(3 * 6 + 1, 3 * 6 + 1), plain.pixel(3 * 6 + 1, 3 * 6 + 1));
    form->Item(Command::ViewSlot)->trigger(); // the same slot again: the view that is open
    EXPECT_EQ(form->findChildren<TSlotView*>().size(), 1);
}

TEST_F(SlotViewTest, KeysAndCtrlWheelZoomFromOneToEight) {
    QTest::mouseDClick(form->SlotImages[Slot::Letter1], Qt::LeftButton);
    TSlotView* view = OnlyView();
    ASSERT_NE(view, nullptr);
    view->show();
    view->activateWindow();
    // Key clicks reach the view only once it is the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    // A letter is small enough to open zoomed in, within the screen with the tools beside it.
    EXPECT_GT(view->Zoom(), 1);
    EXPECT_LE(view->width(), view->screen()->availableGeometry().width());
    view->SetZoom(8);
    QTest::keyClick(view, Qt::Key_Minus);
    EXPECT_EQ(view->Zoom(), 7);
    QTest::keyClick(view, Qt::Key_Plus);
    QTest::keyClick(view, Qt::Key_Plus);
    EXPECT_EQ(view->Zoom(), 8);
    const QPoint at = Over(*view, 2, 2);
    QWheelEvent down(at, view->Canvas->mapToGlobal(at), {}, {0, -240}, Qt::NoButton,
                     Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->Canvas, &down);
    // A delta of −240 is two wheel notches of 120 each, so the zoom goes down one step per notch:
    // 8 → 6.
    EXPECT_EQ(view->Zoom(), 6);
    // The zoom box lists the zooms from 1 upward, so zoom 6 sits at index 5.
    EXPECT_EQ(view->ZoomSetting->currentIndex(), 5);
}

TEST_F(SlotViewTest, SlotsTellTheirNameSizeAndDepth) {
    SlotImage* mask = form->SlotImages[MaskOf(Slot::Bubble)];
    QHelpEvent help(QEvent::ToolTip, {2, 2}, mask->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(mask, &help);
    // The mask slot reports depth 1, and its tooltip uses the same text pattern as the view's info
    // line.
    EXPECT_EQ(QToolTip::text(), QStringLiteral("BubbleMask \u00B7 82 \u00D7 71 \u00B7 1 ") +
                                    Added(LabelLine::SlotViewDepth));
    QToolTip::hideText();
}

} // namespace
} // namespace tessaly
