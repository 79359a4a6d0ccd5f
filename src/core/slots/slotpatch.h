#pragma once

#include "core/slots/slotpicture.h"

#include <cstdint>
#include <vector>

namespace tessaly {

// A rectangle of a slot picture, in pixels; empty when width or height is 0.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    std::size_t Area() const { return Empty() ? 0 : std::size_t(width) * std::size_t(height); }
    bool Contains(int px, int py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The smallest rectangle holding both; an empty one adds nothing.
PixelRect United(const PixelRect& a, const PixelRect& b);
// The pixels both hold; empty when they do not meet.
PixelRect Intersected(const PixelRect& a, const PixelRect& b);

// The pixels of a rectangle of a picture, row by row.
struct SlotPatch {
    PixelRect rect;
    std::vector<std::uint8_t> pixels;
};

// Whether the two pictures differ in their pixels only (same size, depth, colour table
// and the values carried along), so that a rectangle of pixels tells the change.
bool SameFrame(const SlotPicture& a, const SlotPicture& b);

// The smallest rectangle outside of which two pictures of the same frame are equal;
// empty when they are equal.
PixelRect ChangedRect(const SlotPicture& before, const SlotPicture& after);

// The picture's pixels in the rectangle, which must lie inside it.
SlotPatch TakePatch(const SlotPicture& picture, const PixelRect& rect);

// Writes the patch's pixels into the picture, whose frame it must fit.
void ApplyPatch(SlotPicture& picture, const SlotPatch& patch);

// The patch's pixels where it covers the other's rectangle, laid over that one.
void OverlayPatch(SlotPatch& onto, const SlotPatch& patch);

} // namespace tessaly
