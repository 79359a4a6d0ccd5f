#pragma once

#include "core/slots/slotpatch.h"
#include "core/slots/slotpicture.h"

#include <cstdint>
#include <vector>

namespace tessaly {

struct PixelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// The pixels a tool covers: a bitmap over its bounding rectangle, one byte per pixel
// (1 covered, 0 not), row by row. Bounds may lie partly or wholly outside a picture.
struct PixelShape {
    PixelRect bounds;
    std::vector<std::uint8_t> covered;
    bool Covers(int x, int y) const;
};

// The rectangle of a whole picture.
PixelRect WholePicture(const SlotPicture& picture);

// Shapes are kept within a window: only their pixels inside it, their bounds inside it, so
// that their memory is bounded by the window's whatever the points. Without one, the window
// is every pixel any picture can have (up to 32768 on a side), so a tool that may get points
// far outside its picture passes WholePicture(picture). Coordinates are held to +-2^28.

// A segment by Bresenham from `from` to `to` (both ends included), each point stamped with
// a square brush of side `brush` (1 to 8), whose top-left is the point minus (brush-1)/2.
PixelShape SegmentShape(PixelPoint from, PixelPoint to, int brush);
PixelShape SegmentShape(PixelPoint from, PixelPoint to, int brush, const PixelRect& window);
// The rectangle with these two corners (either order, both included): its one-pixel
// outline, or filled.
PixelShape RectangleShape(PixelPoint corner, PixelPoint opposite, bool filled);
PixelShape RectangleShape(PixelPoint corner, PixelPoint opposite, bool filled,
                          const PixelRect& window);
// The 4-connected area of the seed pixel's index in the picture; empty when the seed lies
// outside. Bounded memory, no recursion (a 4096x4096 one-colour picture must not blow the
// stack).
PixelShape FillShape(const SlotPicture& picture, PixelPoint seed);
// Sets the covered pixels inside the picture to the index; the rectangle of the pixels that
// changed (empty when none did).
PixelRect PaintShape(SlotPicture& picture, const PixelShape& shape, std::uint8_t index);

// What changed in a part and its mask (the mask may be of another size than the part;
// each is painted within its own bounds).
struct PartMaskChange {
    PixelRect part;
    PixelRect mask;
};
// Painting a part with its mask: the part takes the index and the mask covers (its entry
// nearest to black) wherever the shape lies.
PartMaskChange PaintPartAndMask(SlotPicture& part, SlotPicture& mask, const PixelShape& shape,
                                std::uint8_t index);
// The eraser: the part black (its entry nearest to black) and the mask see-through (its
// entry nearest to white) wherever the shape lies, so the room shows through.
PartMaskChange ErasePartAndMask(SlotPicture& part, SlotPicture& mask, const PixelShape& shape);

// A selection's content: the rectangle of the picture (clipped to it) as a picture of its
// own, with the source's colour table, depth and carried values.
SlotPicture CopyClip(const SlotPicture& picture, PixelRect rect);
// Lays the clip with its top-left at `at`, clipped to the picture. Its colours are taken
// into the picture's colour table by the nearest-colour rule of conversion, each distinct
// clip index mapped once; equal tables copy indices unchanged. On a mask (2-entry table)
// this yields black and white only. The rectangle that changed.
PixelRect PasteClip(SlotPicture& picture, const SlotPicture& clip, PixelPoint at);
// Mirrors the clip left-right (horizontally) or top-bottom.
void FlipClip(SlotPicture& clip, bool horizontally);

} // namespace tessaly
