#pragma once

#include "core/slots/catalogue.h"
#include "ui/slotview/slotselection.h"

#include <QObject>
#include <QPoint>
#include <cstdint>
#include <functional>
#include <optional>

namespace tessaly {

class SlotCanvas;
class TMainForm;
struct AddedLine;

enum class DrawTool {
    Pencil,
    Line,
    Rectangle,
    FilledRectangle,
    Fill,
    Eyedropper,
    Selection,
    Eraser
};

// The drawing tools of a slot view: mouse input on its canvas made into changes of the
// slot, each gesture one step of the history named after its tool. The left button draws
// with the first colour, the right with the second (indices of the slot's colour table).
// Pencil and eraser change the slot at each move; line and rectangle show their shape
// while dragged and change it on release; the selection is chosen by a drag and moved by
// a drag inside it. A failed change is shown in the standard error box.
class SlotTools : public QObject {
    Q_OBJECT

  public:
    SlotTools(TMainForm& form, PartSlot slot, SlotCanvas& canvas);

    DrawTool Tool() const { return tool_; }
    void SetTool(DrawTool tool);
    void SetBrush(int brush);
    // Pencil, line, rectangle and fill also make the mask cover (part pictures only).
    void SetMaskToo(bool on) { maskToo_ = on; }
    std::uint8_t Colour(bool second) const { return second ? second_ : first_; }
    void SetColour(std::uint8_t index, bool second);
    void SwapColours();
    const SlotSelection& Selection() const { return selection_; }

    // The clipboard of the slot views, shared by all of them.
    void Copy();
    void Cut();
    // A copied selection pasted as a new selection with its top-left at the pixel.
    void Paste(QPoint at);
    // Mirrors the selection, or the whole picture when there is none.
    void Flip(bool horizontally);
    void DropSelection();

  signals:
    void ToolChanged(DrawTool tool);
    void ColoursChanged();

  private:
    void Press(QPoint pixel, Qt::MouseButton button);
    void Drag(QPoint pixel);
    void Release(QPoint pixel);
    void Stroke(QPoint to);
    PixelShape DraggedShape(QPoint to) const;
    void ShowShape(QPoint to);
    void ShowSelection(QPoint to);
    void FinishSelection(QPoint to);
    // A tool's change as a step named after the line and the slot; false when it failed.
    bool Change(const AddedLine& name, int gesture,
                const std::function<void(const ToolStep&)>& change);
    void Follow(PartSlot changed);
    void KeepColoursInTable();
    const SlotPicture& Picture() const;
    bool MaskToo() const;

    TMainForm& form_;
    PartSlot slot_;
    SlotCanvas& canvas_;
    DrawTool tool_ = DrawTool::Pencil;
    int brush_ = 1;
    bool maskToo_ = false;
    std::uint8_t first_ = 0;
    std::uint8_t second_ = 0;
    SlotSelection selection_;
    // The gesture under way: the pixel pressed and the last one, the colour, its number.
    std::optional<QPoint> pressed_;
    QPoint last_;
    std::uint8_t colour_ = 0;
    int gesture_ = 0;
    bool moving_ = false;   // the selection is being dragged
    bool changing_ = false; // a change of this view's own is under way
};

} // namespace tessaly
