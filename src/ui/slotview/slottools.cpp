#include "ui/slotview/slottools.h"

#include "core/slots/colourmatch.h"
#include "ui/document/roomdocument.h"
#include "ui/shell/errorguard.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/slotimage.h"
#include "ui/shell/tmainform.h"
#include "ui/slotview/slotcanvas.h"

#include <QScopedValueRollback>
#include <algorithm>

namespace tessaly {
namespace {

// The selection copied last in any slot view, kept by the main window.
class SlotClip : public QObject {
  public:
    explicit SlotClip(QObject* parent) : QObject(parent) {
        setObjectName(QStringLiteral("SlotClip"));
    }
    std::optional<SlotPicture> clip;
};

SlotClip& ClipOf(TMainForm& form) {
    auto* held = dynamic_cast<SlotClip*>(
        form.findChild<QObject*>(QStringLiteral("SlotClip"), Qt::FindDirectChildrenOnly));
    return held ? *held : *new SlotClip(&form);
}

PixelPoint ToPoint(QPoint point) {
    return {point.x(), point.y()};
}

PixelRect Spanned(QPoint a, QPoint b) {
    const QRect rect = QRect(a, b).normalized();
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

QRect ToQRect(const PixelRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

// The shape as an image in the colour, clear where it does not cover.
QImage ShapeImage(const PixelShape& shape, Rgb colour) {
    QImage image(shape.bounds.width, shape.bounds.height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QRgb shown = qRgb(colour.red, colour.green, colour.blue);
    for (int y = 0; y < shape.bounds.height; ++y) {
        for (int x = 0; x < shape.bounds.width; ++x) {
            if (shape.covered[std::size_t(y) * shape.bounds.width + x]) {
                image.setPixel(x, y, shown);
            }
        }
    }
    return image;
}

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
    first_ = NearestColourIndex(table, Rgb{0, 0, 0});
    second_ = NearestColourIndex(table, Rgb{255, 255, 255});
    connect(&canvas, &SlotCanvas::Pressed, this, &SlotTools::Press);
    connect(&canvas, &SlotCanvas::Dragged, this, &SlotTools::Drag);
    connect(&canvas, &SlotCanvas::Released, this, &SlotTools::Release);
    connect(form.Document, &RoomDocument::SlotChanged, this, &SlotTools::Follow);
    connect(form.Document, &RoomDocument::RoomReplaced, this, [this] { Follow(slot_); });
}

const SlotPicture& SlotTools::Picture() const {
    return form_.SlotPictureOf(slot_);
}

bool SlotTools::MaskToo() const {
    return maskToo_ && !IsMaskSlot(slot_);
}

void SlotTools::SetTool(DrawTool tool) {
    if (tool != DrawTool::Selection) {
        DropSelection();
    }
    tool_ = tool;
    emit ToolChanged(tool);
}

void SlotTools::SetBrush(int brush) {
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
    if (first_ >= table.size() || second_ >= table.size()) {
        first_ = NearestColourIndex(table, Rgb{0, 0, 0});
        second_ = NearestColourIndex(table, Rgb{255, 255, 255});
        emit ColoursChanged();
    }
}

bool SlotTools::Change(const AddedLine& name, int gesture,
                       const std::function<void(const ToolStep&)>& change) {
    const QString step = Wide(AddedLineText(form_.LabelTexts, name)) + QStringLiteral(" (") +
                         QString::fromLatin1(SlotCatalogue(slot_).component) + QLatin1Char(')');
    const QScopedValueRollback<bool> own(changing_, true);
    return RunGuarded(form_.DesktopSeam(), &canvas_, [&] {
        change(ToolStep{*form_.Document, step, gesture});
    });
}

void SlotTools::Press(QPoint pixel, Qt::MouseButton button) {
    const bool second = button == Qt::RightButton;
    colour_ = Colour(second);
    pressed_ = pixel;
    last_ = pixel;
    switch (tool_) {
    case DrawTool::Pencil:
    case DrawTool::Eraser:
        gesture_ = form_.Document->NewGesture();
        Stroke(pixel);
        break;
    case DrawTool::Fill:
        Change(LabelLine::DrawFill, 0, [&](const ToolStep& step) {
            PaintShapeIn(step, slot_, FillShape(Picture(), ToPoint(pixel)), colour_, MaskToo());
        });
        pressed_.reset();
        break;
    case DrawTool::Eyedropper:
        if (QRect(0, 0, Picture().width, Picture().height).contains(pixel)) {
            SetColour(Picture().At(pixel.x(), pixel.y()), second);
        }
        pressed_.reset();
        break;
    case DrawTool::Selection:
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
    canvas_.SetOverlay(QImage(), {});
    if (tool_ == DrawTool::Selection) {
        FinishSelection(pixel);
    } else if (tool_ != DrawTool::Pencil && tool_ != DrawTool::Eraser) {
        const PixelShape shape = tool_ == DrawTool::Line
                                     ? SegmentShape(ToPoint(*pressed_), ToPoint(pixel), 1)
                                     : RectangleShape(ToPoint(*pressed_), ToPoint(pixel),
                                                      tool_ == DrawTool::FilledRectangle);
        Change(StepLine(tool_), 0,
               [&](const ToolStep& step) { PaintShapeIn(step, slot_, shape, colour_, MaskToo()); });
    }
    pressed_.reset();
}

// One segment of a pencil or eraser stroke, from the last pixel to this one.
void SlotTools::Stroke(QPoint to) {
    const PixelShape shape =
        SegmentShape(ToPoint(last_), ToPoint(to), brush_, WholePicture(Picture()));
    last_ = to;
    const bool done = Change(StepLine(tool_), gesture_, [&](const ToolStep& step) {
        if (tool_ == DrawTool::Eraser) {
            EraseShapeIn(step, slot_, shape);
        } else {
            PaintShapeIn(step, slot_, shape, colour_, MaskToo());
        }
    });
    if (!done) {
        pressed_.reset();
    }
}

// The line or rectangle from the pixel pressed to this one, within the picture.
PixelShape SlotTools::DraggedShape(QPoint to) const {
    const PixelRect window = WholePicture(Picture());
    if (tool_ == DrawTool::Line) {
        return SegmentShape(ToPoint(*pressed_), ToPoint(to), 1, window);
    }
    return RectangleShape(ToPoint(*pressed_), ToPoint(to), tool_ == DrawTool::FilledRectangle,
                          window);
}

void SlotTools::ShowShape(QPoint to) {
    const PixelShape shape =
        tool_ == DrawTool::Line
            ? SegmentShape(ToPoint(*pressed_), ToPoint(to), 1)
            : RectangleShape(ToPoint(*pressed_), ToPoint(to), tool_ == DrawTool::FilledRectangle);
    const SlotPicture& picture = Picture();
    const Rgb colour = colour_ < picture.colourTable.size() ? picture.colourTable[colour_] : Rgb{};
    canvas_.SetOverlay(ShapeImage(shape, colour), {shape.bounds.x, shape.bounds.y});
}

void SlotTools::ShowSelection(QPoint to) {
    if (!moving_) {
        canvas_.SetSelection(ToQRect(Spanned(*pressed_, to)) &
                             QRect(0, 0, Picture().width, Picture().height));
        return;
    }
    const QRect moved = ToQRect(selection_.Rect()).translated(to - *pressed_);
    canvas_.SetSelection(moved);
    canvas_.SetOverlay(ToQImage(selection_.Content(Picture())), moved.topLeft());
}

void SlotTools::FinishSelection(QPoint to) {
    if (!moving_ && to == *pressed_) {
        selection_.Drop(); // a click drops it
    } else if (!moving_) {
        selection_.Choose(Spanned(*pressed_, to), Picture());
    } else if (to != *pressed_) {
        const QPoint at = QPoint(selection_.Rect().x, selection_.Rect().y) + to - *pressed_;
        Change(LabelLine::DrawMove, 0,
               [&](const ToolStep& step) { selection_.MoveTo(step, slot_, ToPoint(at), second_); });
    }
    moving_ = false;
    canvas_.SetSelection(ToQRect(selection_.Rect()));
}

void SlotTools::Copy() {
    if (selection_.Active()) {
        ClipOf(form_).clip = selection_.Content(Picture());
    }
}

void SlotTools::Cut() {
    if (!selection_.Active()) {
        return;
    }
    SlotPicture content = selection_.Content(Picture());
    if (Change(LabelLine::DrawCut, 0,
               [&](const ToolStep& step) { selection_.Cut(step, slot_, second_); })) {
        ClipOf(form_).clip = std::move(content);
        canvas_.SetSelection({});
    }
}

void SlotTools::Paste(QPoint at) {
    const std::optional<SlotPicture>& clip = ClipOf(form_).clip;
    if (!clip) {
        return;
    }
    SetTool(DrawTool::Selection);
    Change(LabelLine::DrawPaste, 0,
           [&](const ToolStep& step) { selection_.Paste(step, slot_, *clip, ToPoint(at)); });
    canvas_.SetSelection(ToQRect(selection_.Rect()));
}

void SlotTools::Flip(bool horizontally) {
    if (!selection_.Active()) {
        selection_.Choose({0, 0, Picture().width, Picture().height}, Picture());
    }
    Change(LabelLine::DrawFlip, 0,
           [&](const ToolStep& step) { selection_.Flip(step, slot_, horizontally, second_); });
    canvas_.SetSelection(ToQRect(selection_.Rect()));
}

void SlotTools::DropSelection() {
    selection_.Drop();
    canvas_.SetSelection({});
}

} // namespace tessaly
