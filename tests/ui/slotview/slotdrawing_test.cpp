#include "core/slots/colourmatch.h"
#include "ui/document/roomdocument.h"
#include "ui/slotview/palettepanel.h"
#include "ui/slotview/slotcanvas.h"
#include "ui/slotview/slottools.h"
#include "ui/slotview/tslotview.h"
#include "ui/support/mainformfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>

namespace tessaly {
namespace {

constexpr int Zoom = 4;
constexpr std::uint8_t Black = 255; // of the room palette
constexpr std::uint8_t White = 0;

class SlotDrawingTest : public test::MainFormTest {
  protected:
    void SetUp() override { ASSERT_TRUE(Start()); }
    TSlotView* Open(PartSlot slot) {
        auto* view = new TSlotView(*form, slot);
        view->SetZoom(Zoom);
        return view;
    }
    static QPoint At(int x, int y) { return {x * Zoom + 1, y * Zoom + 2}; }
    // A drag over the pixels with the button: press at the first, moves, release at the last.
    static void Drag(TSlotView* view, std::initializer_list<QPoint> pixels,
                     Qt::MouseButton button = Qt::LeftButton) {
        const QPoint first = *pixels.begin();
        QTest::mousePress(view->Canvas, button, {}, At(first.x(), first.y()));
        for (QPoint pixel : pixels) {
            QTest::mouseMove(view->Canvas, At(pixel.x(), pixel.y()));
        }
        const QPoint last = *(pixels.end() - 1);
        QTest::mouseRelease(view->Canvas, button, {}, At(last.x(), last.y()));
    }
    void Choose(TSlotView* view, DrawTool tool) {
        view->ToolItems[static_cast<std::size_t>(tool)]->trigger();
    }
    static void Activate(QWidget* window) {
        window->show();
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    const SlotPicture& Picture(PartSlot slot) const { return form->SlotPictureOf(slot); }
    int Steps() const { return form->Document->History().count(); }
    QString LastStep() const { return form->Document->History().undoText(); }
    // A picture of the slot's size and table, all of one index.
    SlotPicture Plain(PartSlot slot, std::uint8_t index) const {
        SlotPicture picture = Picture(slot);
        std::fill(picture.pixels.begin(), picture.pixels.end(), index);
        return picture;
    }
};

// A pencil stroke over several moves is one step, drawn through every pixel between the
// moves and shown at once; Undo takes all of it back. The right button draws with the
// second colour.
TEST_F(SlotDrawingTest, APencilStrokeIsOneStepAndTheRightButtonDrawsTheSecondColour) {
    SetPicture(Slot::Table, Plain(Slot::Table, 100));
    const SlotPicture start = Picture(Slot::Table);
    TSlotView* view = Open(Slot::Table);
    const int steps = Steps();
    Drag(view, {{2, 2}, {5, 2}, {5, 6}});
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(LastStep(), QStringLiteral("Pencil (TableImage)"));
    for (auto [x, y] : {std::pair{2, 2}, {3, 2}, {4, 2}, {5, 2}, {5, 4}, {5, 6}}) {
        EXPECT_EQ(Picture(Slot::Table).At(x, y), Black) << x << "," << y;
        EXPECT_EQ(view->Canvas->Image().pixelIndex(x, y), Black) << x << "," << y;
    }
    EXPECT_EQ(Picture(Slot::Table).At(3, 3), 100);
    form->Item(Command::Undo)->trigger();
    EXPECT_EQ(Picture(Slot::Table), start);
    EXPECT_EQ(view->Canvas->Image().pixelIndex(5, 4), 100);
    Drag(view, {{8, 8}, {9, 8}}, Qt::RightButton);
    EXPECT_EQ(Picture(Slot::Table).At(9, 8), White);
    view->BrushSetting->setCurrentIndex(2); // 3 pixels
    Drag(view, {{20, 20}});
    for (auto [x, y] : {std::pair{19, 19}, {21, 21}}) {
        EXPECT_EQ(Picture(Slot::Table).At(x, y), Black);
    }
    EXPECT_EQ(Picture(Slot::Table).At(22, 20), 100);
}

// Painting the mask too makes the mask cover under the stroke in the same step; the
// eraser makes the part black and the mask see-through, in any mode. Undo takes both back.
TEST_F(SlotDrawingTest, PaintingTheMaskTooAndTheEraserChangePartAndMaskInOneStep) {
    const PartSlot mask = MaskOf(Slot::Table);
    SetPicture(Slot::Table, Plain(Slot::Table, 100));
    SetPicture(mask, Plain(mask, 1)); // all see-through
    const SlotPicture startMask = Picture(mask);
    TSlotView* view = Open(Slot::Table);
    view->MaskTooSetting->setChecked(true);
    const int steps = Steps();
    Drag(view, {{3, 3}, {6, 3}});
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(Picture(Slot::Table).At(4, 3), Black);
    EXPECT_EQ(Picture(mask).At(4, 3), 0);
    EXPECT_EQ(Picture(mask).At(4, 4), 1);
    form->Item(Command::Undo)->trigger();
    EXPECT_EQ(Picture(mask), startMask);
    EXPECT_EQ(Picture(Slot::Table).At(4, 3), 100);

    SetPicture(mask, Plain(mask, 0)); // all covering
    view->MaskTooSetting->setChecked(false);
    Choose(view, DrawTool::Eraser);
    Drag(view, {{10, 10}, {12, 10}});
    EXPECT_EQ(LastStep(), QStringLiteral("Eraser (TableImage)"));
    EXPECT_EQ(Picture(Slot::Table).At(11, 10), Black);
    EXPECT_EQ(Picture(mask).At(11, 10), 1);
    EXPECT_EQ(Picture(mask).At(11, 11), 0);
    form->Item(Command::Undo)->trigger();
    EXPECT_EQ(Picture(mask).At(11, 10), 0);
    EXPECT_EQ(Picture(Slot::Table).At(11, 10), 100);
}

// Line and rectangle show their shape while dragged and change the slot on release only.
TEST_F(SlotDrawingTest, LineAndRectanglesChangeTheSlotOnReleaseOnly) {
    struct Case {
        DrawTool tool;
        QString step;
        QPoint end; // dragged from (1, 1)
        std::vector<QPoint> drawn;
        std::vector<QPoint> kept;
    };
    const Case cases[] = {
        {DrawTool::Line, "Line (TableImage)", {6, 1}, {{1, 1}, {4, 1}, {6, 1}}, {{1, 2}, {7, 1}}},
        {DrawTool::Rectangle, "Rectangle (TableImage)", {6, 4}, {{1, 1}, {6, 4}, {1, 4}}, {{3, 2}}},
        {DrawTool::FilledRectangle,
         "Filled rectangle (TableImage)",
         {6, 4},
         {{3, 2}, {6, 4}},
         {{7, 2}}},
    };
    TSlotView* view = Open(Slot::Table);
    for (const Case& c : cases) {
        SetPicture(Slot::Table, Plain(Slot::Table, 100));
        Choose(view, c.tool);
        const int steps = Steps();
        QTest::mousePress(view->Canvas, Qt::LeftButton, {}, At(1, 1));
        QTest::mouseMove(view->Canvas, At(6, 4));
        QTest::mouseMove(view->Canvas,
                         At(c.tool == DrawTool::Line ? 6 : 6, c.tool == DrawTool::Line ? 1 : 4));
        EXPECT_EQ(Picture(Slot::Table), Plain(Slot::Table, 100)) << c.step.toStdString();
        QTest::mouseRelease(view->Canvas, Qt::LeftButton, {},
                            At(6, c.tool == DrawTool::Line ? 1 : 4));
        EXPECT_EQ(Steps(), steps + 1);
        EXPECT_EQ(LastStep(), c.step);
        for (QPoint p : c.drawn) {
            EXPECT_EQ(Picture(Slot::Table).At(p.x(), p.y()), Black) << c.step.toStdString();
        }
        for (QPoint p : c.kept) {
            EXPECT_EQ(Picture(Slot::Table).At(p.x(), p.y()), 100) << c.step.toStdString();
        }
    }
}

// The fill takes the pressed pixel's 4-connected area; the eyedropper sets the first
// colour with the left button and the second with the right, and the palette shows them.
TEST_F(SlotDrawingTest, FillAndEyedropper) {
    SlotPicture walled = Plain(Slot::Table, 100);
    for (int y = 0; y < walled.height; ++y) {
        walled.Set(3, y, 7);
    }
    SetPicture(Slot::Table, walled);
    TSlotView* view = Open(Slot::Table);
    Choose(view, DrawTool::Eyedropper);
    QTest::mouseClick(view->Canvas, Qt::LeftButton, {}, At(3, 5));
    QTest::mouseClick(view->Canvas, Qt::RightButton, {}, At(8, 5));
    EXPECT_EQ(view->Tools->Colour(false), 7);
    EXPECT_EQ(view->Tools->Colour(true), 100);
    EXPECT_EQ(view->Palette->Count(), 256);
    Choose(view, DrawTool::Fill);
    QTest::mouseClick(view->Canvas, Qt::LeftButton, {}, At(0, 0));
    EXPECT_EQ(LastStep(), QStringLiteral("Fill (TableImage)"));
    EXPECT_EQ(Picture(Slot::Table).At(2, 49), 7);
    EXPECT_EQ(Picture(Slot::Table).At(4, 0), 100);
    QTest::mouseClick(view->Palette, Qt::RightButton, {}, view->Palette->SwatchOf(42).center());
    EXPECT_EQ(view->Tools->Colour(true), 42);
}

// The palette follows the slot's colour table; colours past a shorter new table go back
// to its black and white.
TEST_F(SlotDrawingTest, ThePaletteFollowsTheColourTable) {
    TSlotView* view = Open(Slot::Table);
    QTest::mouseClick(view->Palette, Qt::LeftButton, {}, view->Palette->SwatchOf(200).center());
    EXPECT_EQ(view->Tools->Colour(false), 200);
    SlotPicture recoloured = Plain(Slot::Table, 1);
    recoloured.colourTable[5] = Rgb{1, 2, 3};
    SetPicture(Slot::Table, recoloured);
    const QImage shown = view->Palette->grab().toImage();
    EXPECT_EQ(shown.pixel(view->Palette->SwatchOf(5).center()), qRgb(1, 2, 3));
    SlotPicture sixteen = SlotPicture::Blank(recoloured.width, recoloured.height, 8,
                                             std::vector<Rgb>(16, Rgb{90, 90, 90}));
    sixteen.colourTable[3] = Rgb{0, 0, 0};
    sixteen.colourTable[9] = Rgb{255, 255, 255};
    SetPicture(Slot::Table, sixteen);
    EXPECT_EQ(view->Palette->Count(), 16);
    EXPECT_EQ(view->Tools->Colour(false), 3);
    EXPECT_EQ(view->Tools->Colour(true), 9);
}

// From 4x on, thin lines lie between the pixels; below, the pixels touch.
TEST_F(SlotDrawingTest, AGridFromFourTimesOn) {
    SetPicture(Slot::Table, Plain(Slot::Table, 100));
    TSlotView* view = Open(Slot::Table);
    const QRgb plain = view->Canvas->Image().color(100);
    for (int zoom : {3, 4, 8}) {
        view->SetZoom(zoom);
        const QImage shown = view->Canvas->grab().toImage();
        EXPECT_EQ(shown.pixel(zoom + 1, zoom / 2), plain) << zoom;
        EXPECT_EQ(shown.pixel(zoom, zoom / 2) == plain, zoom < 4) << zoom;
    }
}

// A mask's view offers its two entries, black first; it draws into the mask, and its
// eraser makes the mask see-through and the part black.
TEST_F(SlotDrawingTest, OnAMaskOnlyBlackAndWhite) {
    const PartSlot mask = MaskOf(Slot::Table);
    SetPicture(Slot::Table, Plain(Slot::Table, 100));
    SetPicture(mask, Plain(mask, 1));
    TSlotView* view = Open(mask);
    EXPECT_EQ(view->Palette->Count(), 2);
    EXPECT_FALSE(view->MaskTooSetting->isEnabled());
    EXPECT_EQ(view->Tools->Colour(false), 0);
    EXPECT_EQ(view->Tools->Colour(true), 1);
    Drag(view, {{2, 2}, {4, 2}});
    EXPECT_EQ(Picture(mask).At(3, 2), 0);
    EXPECT_EQ(Picture(Slot::Table).At(3, 2), 100);
    Choose(view, DrawTool::Eraser);
    Drag(view, {{3, 2}});
    EXPECT_EQ(Picture(mask).At(3, 2), 1);
    EXPECT_EQ(Picture(Slot::Table).At(3, 2), Black);
}

// A selection copied in one slot view (Ctrl+C) is pasted in another slot with another
// colour table (Ctrl+V) at the top-left of what is visible, each colour the nearest of
// that table; the paste is one step and stays selected.
TEST_F(SlotDrawingTest, CopyAndPasteIntoASlotWithAnotherColourTable) {
    SlotPicture letter = Picture(Slot::Letter1);
    letter.colourTable[3] = Rgb{250, 10, 10};
    letter.colourTable[4] = Rgb{10, 10, 240};
    for (int x = 0; x < letter.width; ++x) {
        letter.Set(x, 0, 3);
        letter.Set(x, 1, 4);
    }
    SetPicture(Slot::Letter1, letter);
    SetPicture(Slot::Table, Plain(Slot::Table, 100));
    TSlotView* from = Open(Slot::Letter1);
    Choose(from, DrawTool::Selection);
    Drag(from, {{0, 0}, {5, 1}});
    Activate(from);
    QTest::keyClick(from, Qt::Key_C, Qt::ControlModifier);
    TSlotView* to = Open(Slot::Table);
    Activate(to);
    QTest::keyClick(to, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(LastStep(), QStringLiteral("Paste (TableImage)"));
    const auto& room = Picture(Slot::Table).colourTable;
    EXPECT_EQ(Picture(Slot::Table).At(0, 0), NearestColourIndex(room, Rgb{250, 10, 10}));
    EXPECT_EQ(Picture(Slot::Table).At(5, 1), NearestColourIndex(room, Rgb{10, 10, 240}));
    EXPECT_EQ(Picture(Slot::Table).At(6, 1), 100);
    EXPECT_EQ(to->Tools->Selection().Rect(), (PixelRect{0, 0, 6, 2}));
    // Dragged elsewhere, it leaves what lay under it.
    Drag(to, {{1, 0}, {11, 10}});
    EXPECT_EQ(LastStep(), QStringLiteral("Move (TableImage)"));
    EXPECT_EQ(Picture(Slot::Table).At(0, 0), 100);
    EXPECT_EQ(Picture(Slot::Table).At(10, 10), NearestColourIndex(room, Rgb{250, 10, 10}));
}

// Cut leaves the second colour; a selection moved from the picture leaves it too, and
// the flip mirrors it in place. Escape drops the selection.
TEST_F(SlotDrawingTest, CutMoveAndFlipLeaveTheSecondColour) {
    SlotPicture picture = Plain(Slot::Table, 100);
    picture.Set(1, 1, 7);
    SetPicture(Slot::Table, picture);
    TSlotView* view = Open(Slot::Table);
    Choose(view, DrawTool::Selection);
    Drag(view, {{1, 1}, {3, 2}});
    view->Tools->Flip(true);
    EXPECT_EQ(LastStep(), QStringLiteral("Flip (TableImage)"));
    EXPECT_EQ(Picture(Slot::Table).At(3, 1), 7);
    EXPECT_EQ(Picture(Slot::Table).At(1, 1), 100);
    view->Tools->Cut();
    EXPECT_EQ(LastStep(), QStringLiteral("Cut (TableImage)"));
    EXPECT_EQ(Picture(Slot::Table).At(3, 1), White);
    EXPECT_FALSE(view->Tools->Selection().Active());
    Drag(view, {{10, 10}, {11, 11}});
    Drag(view, {{10, 10}, {20, 10}});
    EXPECT_EQ(Picture(Slot::Table).At(10, 10), White);
    EXPECT_EQ(Picture(Slot::Table).At(20, 10), 100);
    EXPECT_TRUE(view->Tools->Selection().Active());
    Activate(view);
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(view->Tools->Selection().Active());
}

// The tools' keys act while the slot view has the focus, not while the main window has;
// Undo works there too.
TEST_F(SlotDrawingTest, KeysSwitchToolsOnlyInTheView) {
    TSlotView* view = Open(Slot::Table);
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_L);
    EXPECT_EQ(view->Tools->Tool(), DrawTool::Pencil);
    Activate(view);
    const std::pair<Qt::Key, DrawTool> keys[] = {
        {Qt::Key_L, DrawTool::Line},
        {Qt::Key_U, DrawTool::Rectangle},
        {Qt::Key_U, DrawTool::FilledRectangle},
        {Qt::Key_G, DrawTool::Fill},
        {Qt::Key_I, DrawTool::Eyedropper},
        {Qt::Key_M, DrawTool::Selection},
        {Qt::Key_E, DrawTool::Eraser},
        {Qt::Key_B, DrawTool::Pencil},
    };
    for (auto [key, tool] : keys) {
        QTest::keyClick(view, key);
        EXPECT_EQ(view->Tools->Tool(), tool) << key;
        EXPECT_TRUE(view->ToolItems[static_cast<std::size_t>(tool)]->isChecked()) << key;
    }
    const std::uint8_t first = view->Tools->Colour(false);
    QTest::keyClick(view, Qt::Key_X);
    EXPECT_EQ(view->Tools->Colour(true), first);
    const SlotPicture start = Picture(Slot::Table);
    Drag(view, {{1, 1}, {4, 4}});
    ASSERT_NE(Picture(Slot::Table), start);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier); // Undo, in the view too
    EXPECT_EQ(Picture(Slot::Table), start);
}

} // namespace
} // namespace tessaly
