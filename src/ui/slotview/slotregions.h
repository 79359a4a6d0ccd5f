#pragma once

#include "core/slots/catalogue.h"
#include "core/slots/drawing.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace tessaly {

class RoomDocument;

// Where a tool's change goes: the document, the step's name and the gesture it belongs to
// (0 for none).
struct ToolStep {
    RoomDocument& document;
    QString name;
    int gesture = 0;
};

// The parts of slots' pictures within an area, each cut to its own picture (so a tool
// works on copies of a few pixels, not of the whole pictures), and where their top-left
// lies in the pictures.
struct SlotRegions {
    PixelPoint origin;
    std::vector<SlotPicture> pictures;

    // A point of the slots' pictures in the regions' pixels.
    PixelPoint Inside(PixelPoint point) const { return {point.x - origin.x, point.y - origin.y}; }
};

// A tool's work on the regions: the rectangle of each region that changed, in its pixels.
using RegionWork = std::function<std::vector<PixelRect>(SlotRegions&)>;

inline PixelPoint ToPixelPoint(QPoint point) {
    return {point.x(), point.y()};
}
inline QRect ToQRect(const PixelRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

// Runs the work on the slots' pictures within the area and hands what it changed to the
// document as one change.
void ChangeRegions(const ToolStep& step, const std::vector<PartSlot>& targets, PixelRect area,
                   const RegionWork& work);

// The shape moved by the offset.
PixelShape MovedShape(PixelShape shape, PixelPoint offset);

// Paints the shape into the slot with the index; with the mask too, the slot's mask
// covers wherever the shape lies.
void PaintShapeIn(const ToolStep& step, PartSlot slot, const PixelShape& shape, std::uint8_t index,
                  bool withMask);
// The eraser over a picture slot or a mask slot: the picture black and its mask
// see-through wherever the shape lies.
void EraseShapeIn(const ToolStep& step, PartSlot slot, const PixelShape& shape);

} // namespace tessaly
