/*
 * Turns presses, drags and releases on a slot canvas into changes of the slot through the
 * document. Press picks the colour by button and starts the tool; Drag extends strokes or redraws
 * the preview shape or selection. Release clears the preview and commits a line, rectangle or
 * selection. Every change goes through Change, which names the step and sets changing_ so that a
 * SlotChanged arriving while it runs does not drop the selection. Follow keeps the selection and
 * the colours in step with changes made elsewhere.
 */
#include "ui/slotview/slottools.h"

#include "core/slots/colourmatch.h"
#include "ui/document/roomdocument.h"
#include "ui/shell/errorguard.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/tmainform.h"
#include "ui/slotview/slotcanvas.h"

#include <QScopedValueRollback>
#include <algorithm>

namespace tessaly {
namespace {

// The shape as an image in the colour, clear where it does not cover.
QImage ShapeImage(const PixelShape& shape, Rgb colour) {
    // Filled transparent, so only the covered pixels show over the picture.
    QImage image(shape.bounds.width, shape.bounds.height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QRgb shown = qRgb(colour.red, colour.green, colour.blue);
    for (int y = 0; y < shape.bounds.height; ++y) {
        for (int x = 0; x < shape.bounds.width; ++x) {
            // covered holds one flag per pixel of the bounds, row by row: pixel (x, y) is at y *
            // width + x, e.g. (2, 1) in a 5-wide shape is flag 7.
            if (shape.covered[std::size_t(y) * shape.bounds.width + x]) {
                image.setPixel(x, y, shown);
            }
        }
    }
    return image;
}

// Eyedropper and selection have no drawing line of their own and fall through to the move line.
const AddedLine& StepLine(DrawTool tool) {
    switch (tool) {
    case DrawTool::Pencil:
        return LabelLine::DrawPencil;
    case DrawTool::Line:
        return LabelLine::DrawLine;
    case DrawTool::Rectangle:
        return LabelLine::DrawRectangle;
    case DrawTool::FilledRectangle:
        return LabelLine::DrawFilledRectangle;
    case DrawTool::Fill:
        return LabelLine::DrawFill;
    case DrawTool::Eraser:
        return LabelLine::DrawEraser;
    case DrawTool::Eyedropper:
    case DrawTool::Selection:
        break;
    }
    return LabelLine::DrawMove;
}

} // namespace

SlotTools::SlotTools(TMainForm& form, PartSlot slot, SlotCanvas& canvas)
    : QObject(&canvas), form_(form), slot_(slot), canvas_(canvas) {
    const std::vector<Rgb>& table = Picture().colourTable;
    // The starting colours are the table's nearest to black and white, so they are valid indices
    // of this table.
    first_ = NearestColourIndex(table, Rgb{0, 0, 0});
    second_ = NearestColourIndex(table, Rgb{255, 255, 255});
    connect(&canvas, &SlotCanvas::Pressed, this, &SlotTools::Press);
    connect(&canvas, &SlotCanvas::Dragged, this, &SlotTools::Drag);
    connect(&canvas, &SlotCanvas::Released, this, &SlotTools::Release);
    // Changes of any slot arrive here; Follow itself picks out this slot and its pair.
    connect(form.Document, &RoomDocument::SlotChanged, this, &SlotTools::Follow);
    // A replaced room counts as a change of this slot.
    connect(form.Document, &RoomDocument::RoomReplaced, this, [this] { Follow(slot_); });
}

const SlotPicture& SlotTools::Picture() const {
    return form_.SlotPictureOf(slot_);
}

bool SlotTools::MaskToo() const {
    // The setting is ignored on a mask slot, which has no mask of its own.
    return maskToo_ && !IsMaskSlot(slot_);
}

void SlotTools::SetTool(DrawTool tool) {
    // Only the selection tool keeps a selection; switching to any other tool drops it.
    if (tool != DrawTool::Selection) {
        DropSelection();
    }
    tool_ = tool;
    emit ToolChanged(tool);
}

void SlotTools::SetBrush(int brush) {
    // Clamped to 1..8, the sizes the brush box offers; e.g. 0 becomes 1.
    brush_ = std::clamp(brush, 1, 8);
}

void SlotTools::SetColour(std::uint8_t index, bool second) {
    (second ? second_ : first_) = index;
    emit ColoursChanged();
}

void SlotTools::SwapColours() {
    std::swap(first_, second_);
    emit ColoursChanged();
}

// Another change of the slot (undo, a command) leaves a lifted selection nothing to lie
// over; colours past a new, shorter table go back to black and white.
void SlotTools::Follow(PartSlot changed) {
    // A mask slot pairs with its picture, a picture with its mask; a change from elsewhere to
    // either one drops the selection.
    const PartSlot pair = IsMaskSlot(slot_) ? PictureOf(slot_) : MaskOf(slot_);
    if (!changing_ && (changed == slot_ || changed == pair)) {
        DropSelection();
    }
    if (changed == slot_) {
        KeepColoursInTable();
    }
}

void SlotTools::KeepColoursInTable() {
    const std::vector<Rgb>& table = Picture().colourTable;
    // An index past the end of a shorter table resets both colours, not only the one out of range.
    if (first_ >= table.size() || second_ >= table.size()) {
        first_ = NearestColourIndex(table, Rgb{0, 0, 0});
        second_ = NearestColourIndex(table, Rgb{255, 255, 255});
        emit ColoursChanged();
    }
}

bool SlotTools::Change(const AddedLine& name, int gesture,
                       const std::function<void(const ToolStep&)>& change) {
    // The step's name is the tool's line in the current language followed by the slot's component
    // in parentheses.
    const QString step = Wide(AddedLineText(form_.LabelTexts, name)) + QStringLiteral(" (") +
                         QString::fromLatin1(SlotCatalogue(slot_).component) + QLatin1Char(')');
    // changing_ stays true for the whole change and is restored on leaving, even through an
    // exception.
    const QScopedValueRollback<bool> own(changing_, true);
    // The result is false when the change failed, which callers use to end a stroke or skip the
    // clipboard.
    return RunGuarded(form_.DesktopSeam(), &canvas_, [&] {
        change(ToolStep{*form_.Document, step, gesture});
    });
}

void SlotTools::Press(QPoint pixel, Qt::MouseButton button) {
    // The right button draws with the second colour; any other button draws with the first.
    const bool second = button == Qt::RightButton;
    colour_ = Colour(second);
    pressed_ = pixel;
    last_ = pixel;
    switch (tool_) {
    case DrawTool::Pencil:
    case DrawTool::Eraser:
        // A new gesture number ties every segment of this stroke into one step of the history.
        gesture_ = form_.Document->NewGesture();
        Stroke(pixel);
        break;
    case DrawTool::Fill:
        Change(LabelLine::DrawFill, 0, [&](const ToolStep& step) {
            PaintShapeIn(step, slot_, FillShape(Picture(), ToPixelPoint(pixel)), colour_,
                         MaskToo());
        });
        // Fill and eyedropper act once on press; clearing pressed_ makes the drag and release that
        // follow do nothing.
        pressed_.reset();
        break;
    case DrawTool::Eyedropper:
        // A press outside the picture picks no colour.
        if (QRect(0, 0, Picture().width, Picture().height).contains(pixel)) {
            SetColour(Picture().At(pixel.x(), pixel.y()), second);
        }
        pressed_.reset();
        break;
    case DrawTool::Selection:
        // A press inside an active selection starts moving it; anywhere else it starts choosing a
        // new one.
        moving_ = selection_.Active() && ToQRect(selection_.Rect()).contains(pixel);
        ShowSelection(pixel);
        break;
    case DrawTool::Line:
    case DrawTool::Rectangle:
    case DrawTool::FilledRectangle:
        ShowShape(pixel);
        break;
    }
}

void SlotTools::Drag(QPoint pixel) {
    if (!pressed_) {
        return;
    }
    switch (tool_) {
    case DrawTool::Pencil:
    case DrawTool::Eraser:
        Stroke(pixel);
        break;
    case DrawTool::Selection:
        ShowSelection(pixel);
        break;
    default:
        ShowShape(pixel);
        break;
    }
}

void SlotTools::Release(QPoint pixel) {
    if (!pressed_) {
        return;
    }
    // The preview shape is taken away before any change is made.
    canvas_.SetOverlay(QImage(), {});
    if (tool_ == DrawTool::Selection) {
        FinishSelection(pixel);
    } else if (tool_ != DrawTool::Pencil && tool_ != DrawTool::Eraser) {
        // The committed shape is built from the same press and release pixels as the last preview;
        // a line is 1 pixel wide whatever the brush.
        const PixelShape shape = tool_ == DrawTool::Line
                                     ? SegmentShape(ToPixelPoint(*pressed_), ToPixelPoint(pixel), 1)
                                     : RectangleShape(ToPixelPoint(*pressed_), ToPixelPoint(pixel),
                                                      tool_ == DrawTool::FilledRectangle);
        Change(StepLine(tool_), 0,
               [&](const ToolStep& step) { PaintShapeIn(step, slot_, shape, colour_, MaskToo()); });
    }
    pressed_.reset();
}

// One segment of a pencil or eraser stroke, from the last pixel to this one.
void SlotTools::Stroke(QPoint to) {
    // Each segment is clipped to the picture and is as wide as the brush; the first one, on press,
    // runs from the pressed pixel to itself.
    const PixelShape shape =
        SegmentShape(ToPixelPoint(last_), ToPixelPoint(to), brush_, WholePicture(Picture()));
    last_ = to;
    const bool done = Change(StepLine(tool_), gesture_, [&](const ToolStep& step) {
        if (tool_ == DrawTool::Eraser) {
            EraseShapeIn(step, slot_, shape);
        } else {
            PaintShapeIn(step, slot_, shape, colour_, MaskToo());
        }
    });
    // A failed change ends the stroke: later drags do nothing until the next press.
    if (!done) {
        pressed_.reset();
    }
}

// The line or rectangle from the pixel pressed to this one, within the picture.
PixelShape SlotTools::DraggedShape(QPoint to) const {
    const PixelRect window = WholePicture(Picture());
    if (tool_ == DrawTool::Line) {
        return SegmentShape(ToPixelPoint(*pressed_), ToPixelPoint(to), 1, window);
    }
    return RectangleShape(ToPixelPoint(*pressed_), ToPixelPoint(to),
                          tool_ == DrawTool::FilledRectangle, window);
}

void SlotTools::ShowShape(QPoint to) {
    const PixelShape shape = tool_ == DrawTool::Line
                                 ? SegmentShape(ToPixelPoint(*pressed_), ToPixelPoint(to), 1)
                                 : RectangleShape(ToPixelPoint(*pressed_), ToPixelPoint(to),
                                                  tool_ == DrawTool::FilledRectangle);
    const SlotPicture& picture = Picture();
    // An index past the table falls back to a default Rgb instead of reading beyond the table.
    const Rgb colour = colour_ < picture.colourTable.size() ? picture.colourTable[colour_] : Rgb{};
    // The overlay lies with its top-left at the shape's bounds, which may be outside the picture.
    canvas_.SetOverlay(ShapeImage(shape, colour), {shape.bounds.x, shape.bounds.y});
}

} // namespace tessaly
