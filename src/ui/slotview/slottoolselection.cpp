// The selection of the slot tools and the clipboard of the slot views.
#include "ui/shell/slotimage.h"
#include "ui/shell/tmainform.h"
#include "ui/slotview/slotcanvas.h"
#include "ui/slotview/slottools.h"

namespace tessaly {
namespace {

// The selection copied last in any slot view, kept by the main window.
class SlotClip : public QObject {
  public:
    // The object name is how ClipOf finds it again among the main window's children.
    explicit SlotClip(QObject* parent) : QObject(parent) {
        setObjectName(QStringLiteral("SlotClip"));
    }
    std::optional<SlotPicture> clip;
};

SlotClip& ClipOf(TMainForm& form) {
    auto* held = dynamic_cast<SlotClip*>(
        form.findChild<QObject*>(QStringLiteral("SlotClip"), Qt::FindDirectChildrenOnly));
    // Made on first use as a direct child of the main window, so all slot views share the one clip
    // and it lives as long as the window.
    return held ? *held : *new SlotClip(&form);
}

PixelRect Spanned(QPoint a, QPoint b) {
    // Normalized so the drag may go either way; QRect(a, b) includes both corners, so a press and
    // release on (3, 3) spans one pixel.
    const QRect rect = QRect(a, b).normalized();
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

} // namespace

void SlotTools::ShowSelection(QPoint to) {
    if (!moving_) {
        // While a selection is being chosen, the outline is cut to the picture, as Choose will cut
        // it.
        canvas_.SetSelection(ToQRect(Spanned(*pressed_, to)) &
                             QRect(0, 0, Picture().width, Picture().height));
        return;
    }
    // While moving, the outline and its content follow the pointer by how far it has moved since
    // the press.
    const QRect moved = ToQRect(selection_.Rect()).translated(to - *pressed_);
    canvas_.SetSelection(moved);
    // Content returns the lifted clip or the picture's current pixels, so an unlifted selection
    // previews as a copy of what it covers.
    canvas_.SetOverlay(ToQImage(selection_.Content(Picture())), moved.topLeft());
}

void SlotTools::FinishSelection(QPoint to) {
    if (!moving_ && to == *pressed_) {
        selection_.Drop(); // a click drops it
    } else if (!moving_) {
        selection_.Choose(Spanned(*pressed_, to), Picture());
    } else if (to != *pressed_) {
        const QPoint at = QPoint(selection_.Rect().x, selection_.Rect().y) + to - *pressed_;
        Change(LabelLine::DrawMove, 0, [&](const ToolStep& step) {
            selection_.MoveTo(step, slot_, ToPixelPoint(at), second_);
        });
    }
    moving_ = false;
    // The outline is redrawn from the selection as it now stands, whatever the outcome.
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
    // The content is taken before the cut, while the picture still holds it, and goes to the
    // clipboard only when the cut succeeded.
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
    // The pasted clip becomes the selection, so the selection tool is set for moving it.
    SetTool(DrawTool::Selection);
    Change(LabelLine::DrawPaste, 0,
           [&](const ToolStep& step) { selection_.Paste(step, slot_, *clip, ToPixelPoint(at)); });
    canvas_.SetSelection(ToQRect(selection_.Rect()));
}

void SlotTools::Flip(bool horizontally) {
    if (!selection_.Active()) {
        // Without a selection, the whole picture is chosen, so the flip mirrors all of it.
        selection_.Choose({0, 0, Picture().width, Picture().height}, Picture());
    }
    Change(LabelLine::DrawFlip, 0,
           [&](const ToolStep& step) { selection_.Flip(step, slot_, horizontally, second_); });
    canvas_.SetSelection(ToQRect(selection_.Rect()));
}

void SlotTools::DropSelection() {
    selection_.Drop();
    // The canvas outline is cleared along with the selection.
    canvas_.SetSelection({});
}

} // namespace tessaly
