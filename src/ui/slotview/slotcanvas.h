#pragma once

#include "core/slots/slotpicture.h"
#include "ui/shell/zoomedpicture.h"

#include <optional>

namespace tessaly {

// A slot's picture in the slot view: zoomed, with its mask laid over it as a tint where
// the mask lets what lies below show through, and the pixel under the pointer reported.
// Ctrl with the wheel asks for another zoom; the wheel alone scrolls.
class SlotCanvas : public ZoomedPicture {
    Q_OBJECT

  public:
    explicit SlotCanvas(QWidget* parent);

    // The picture shown and its mask, if it has one (the mask may be of another size).
    void SetPictures(const SlotPicture& picture, const SlotPicture* mask);
    void SetMaskShown(bool shown);
    bool MaskShown() const { return maskShown_; }

  signals:
    // The picture's pixel under the pointer; none when the pointer left it.
    void PixelHovered(std::optional<QPoint> pixel);
    void ZoomStep(int step);

  protected:
    void PaintOver(QPainter& painter, const QRect& source, const QRect& target) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    QImage tint_; // the mask's see-through pixels in the tint colour, the rest clear
    bool maskShown_ = false;
    int wheelTurned_ = 0;
};

// The tint of a mask: where the mask's pixel maps to any room index but black (the mask
// does not cover there), the tint colour; elsewhere clear. Throws std::bad_alloc when Qt
// cannot get the memory.
QImage MaskTint(const SlotPicture& mask);

} // namespace tessaly
