#pragma once

#include "core/slots/slotpicture.h"
#include "ui/shell/zoomedpicture.h"

#include <optional>

namespace tessaly {

// A slot's picture in the slot view: zoomed, with its mask laid over it as a tint where
// the mask lets what lies below show through, a grid between the pixels from 4x on, and
// what a tool is about to do laid over it: a shape, a selection's outline and content.
// It reports the pixel under the pointer and the presses, drags and releases of the left
// and right buttons over it (one button at a time, the pixels may lie outside the
// picture). Ctrl with the wheel asks for another zoom; the wheel alone scrolls.
class SlotCanvas : public ZoomedPicture {
    Q_OBJECT

  public:
    explicit SlotCanvas(QWidget* parent);

    // The picture shown and its mask, if it has one (the mask may be of another size).
    void SetPictures(const SlotPicture& picture, const SlotPicture* mask);
    // The picture (or with inMask, the mask) changed within the rectangle of its pixels:
    // only that part is drawn again, unless its size changed or the change is whole.
    void ShowChange(const SlotPicture& picture, const SlotPicture* mask, const QRect& changed,
                    bool inMask);
    void SetMaskShown(bool shown);
    bool MaskShown() const { return maskShown_; }
    // Laid over the picture with its top-left at the pixel; a null image lays nothing.
    void SetOverlay(QImage overlay, QPoint at);
    // The selection's outline (in pixels); an empty rectangle shows none.
    void SetSelection(const QRect& selection);

  signals:
    // The picture's pixel under the pointer; none when the pointer left it.
    void PixelHovered(std::optional<QPoint> pixel);
    void ZoomStep(int step);
    void Pressed(QPoint pixel, Qt::MouseButton button);
    void Dragged(QPoint pixel);
    void Released(QPoint pixel);

  protected:
    void PaintOver(QPainter& painter, const QRect& source, const QRect& target) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    // The pixel under a point, also left of and above the picture.
    QPoint PixelUnder(QPointF point) const;
    void PaintGrid(QPainter& painter, const QRect& source, const QRect& target) const;

    QImage tint_; // the mask's see-through pixels in the tint colour, the rest clear
    bool maskShown_ = false;
    int wheelTurned_ = 0;
    QImage overlay_;
    QPoint overlayAt_;
    QRect selection_;
    Qt::MouseButton held_ = Qt::NoButton;
};

// The tint of a mask: where the mask's pixel maps to any room index but black (the mask
// does not cover there), the tint colour; elsewhere clear. Throws std::bad_alloc when Qt
// cannot get the memory.
QImage MaskTint(const SlotPicture& mask);

} // namespace tessaly
