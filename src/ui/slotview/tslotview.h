#pragma once

#include "core/slots/catalogue.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QScrollArea;

namespace tessaly {

class SlotCanvas;
class TMainForm;

// A window on one slot's picture: at 1x to 8x (nearest neighbour; Ctrl+wheel, + and -),
// the mask of a part picture as a tint that a check box turns on and off, the pixel
// under the pointer with its colour index, and the slot's name, size and depth. It
// follows the slot's changes; it paints only what is visible. It belongs to the main
// window and goes when closed.
class TSlotView : public QWidget {
    Q_OBJECT

  public:
    TSlotView(TMainForm& mainForm, PartSlot slot);

    PartSlot Slot() const { return slot_; }
    int Zoom() const;
    void SetZoom(int zoom);

    QLabel* InfoLabel;
    QComboBox* ZoomSetting; // 1x to 8x
    QCheckBox* MaskSetting;
    QScrollArea* Scroller;
    SlotCanvas* Canvas;
    QLabel* PixelLabel;

  private:
    void AddZoomKeys();
    void Follow();
    void ShowPictures();
    void ShowPixel(std::optional<QPoint> pixel);
    QString Line(const struct AddedLine& line) const;

    TMainForm& mainForm_;
    PartSlot slot_;
};

// "Name · width × height · depth bits per pixel" of a slot's picture, the slot view's
// header and the slots' tooltip.
QString SlotDescription(const TMainForm& mainForm, PartSlot slot);

} // namespace tessaly
