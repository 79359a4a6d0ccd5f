#pragma once

#include "core/slots/catalogue.h"

#include <QRect>
#include <QWidget>
#include <array>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QScrollArea;
class QToolBar;

namespace tessaly {

class PalettePanel;
class SlotCanvas;
class SlotTools;
class TMainForm;
enum class DrawTool;

// A window on one slot's picture: at 1x to 8x (nearest neighbour; Ctrl+wheel, + and -),
// the mask of a part picture as a tint that a check box turns on and off, the pixel
// under the pointer with its colour index, and the slot's name, size and depth. It
// draws: a tool bar of the drawing tools with their keys (which act while the view has
// the focus), the slot's colour table as a palette, and for a part picture a check box
// that paints the mask too. It follows the slot's changes, drawing again only the pixels
// that changed; it paints only what is visible. It belongs to the main window and goes
// when closed.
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
    QToolBar* ToolBar;
    std::array<QAction*, 8> ToolItems{}; // by DrawTool
    QAction* FlipLeftRightItem;
    QAction* FlipTopBottomItem;
    QAction* SwapColoursItem;
    QComboBox* BrushSetting; // 1 to 8 pixels
    QCheckBox* MaskTooSetting;
    PalettePanel* Palette;
    SlotTools* Tools;

  private:
    void AddZoomKeys();
    void AddTools();
    void AddToolItems();
    void AddToolKeys();
    void ShowTool(DrawTool tool);
    void ShowColours();
    // The pixel at the top-left of the visible part of the picture.
    QPoint VisibleTopLeft() const;
    void Follow(PartSlot changed, const QRect& rect);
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
