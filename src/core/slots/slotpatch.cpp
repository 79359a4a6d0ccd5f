/*
 * Rectangle arithmetic and copying of pixel rectangles between a picture (one byte per pixel, at
 * row * width + column) and patches. ChangedRect finds where two pictures of one frame differ,
 * TakePatch copies that rectangle out, ApplyPatch writes a patch back and OverlayPatch lays one
 * patch over another where they meet. Only Intersected and OverlayPatch clip; the others expect
 * rectangles inside the picture.
 */
#include "core/slots/slotpatch.h"

#include <algorithm>

namespace tessaly {

PixelRect United(const PixelRect& a, const PixelRect& b) {
    // An empty rectangle's position is ignored, so uniting {5,5,0,0} with {0,0,2,2} gives
    // {0,0,2,2}, not a box reaching to 5.
    if (a.Empty()) {
        return b;
    }
    if (b.Empty()) {
        return a;
    }
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

PixelRect Intersected(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    // Touching rectangles give right <= left: {0,0,2,2} and {2,0,2,2} share no pixel and yield the
    // empty rectangle at 0,0.
    return right > left && bottom > top ? PixelRect{left, top, right - left, bottom - top}
                                        : PixelRect{};
}

bool SameFrame(const SlotPicture& a, const SlotPicture& b) {
    return a.width == b.width && a.height == b.height && a.bitsPerPixel == b.bitsPerPixel &&
           a.colourTable == b.colourTable && a.xPelsPerMeter == b.xPelsPerMeter &&
           a.yPelsPerMeter == b.yPelsPerMeter && a.importantColours == b.importantColours &&
           a.pixels.size() == b.pixels.size();
}

PixelRect ChangedRect(const SlotPicture& before, const SlotPicture& after) {
    // An inverted box (left at width, right at -1), so the first differing row sets every edge;
    // right still -1 at the end means no row differed.
    int left = before.width;
    int top = before.height;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < before.height; ++y) {
        const std::uint8_t* a = &before.pixels[std::size_t(y) * before.width];
        const std::uint8_t* b = &after.pixels[std::size_t(y) * after.width];
        const auto [first, unused] = std::mismatch(a, a + before.width, b);
        if (first == a + before.width) {
            continue;
        }
        // The row is known to differ at first, so this backward scan stops there at the latest; a
        // row differing at columns 2 and 5 gives left 2, right 5, width 4.
        int last = before.width - 1;
        while (a[last] == b[last]) {
            --last;
        }
        left = std::min(left, int(first - a));
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    return right < 0 ? PixelRect{} : PixelRect{left, top, right - left + 1, bottom - top + 1};
}

SlotPatch TakePatch(const SlotPicture& picture, const PixelRect& rect) {
    SlotPatch patch{rect, std::vector<std::uint8_t>(rect.Area())};
    for (int row = 0; row < rect.height; ++row) {
        const std::uint8_t* from =
            &picture.pixels[std::size_t(rect.y + row) * picture.width + rect.x];
        std::copy(from, from + rect.width, &patch.pixels[std::size_t(row) * rect.width]);
    }
    return patch;
}

void ApplyPatch(SlotPicture& picture, const SlotPatch& patch) {
    const PixelRect& rect = patch.rect;
    for (int row = 0; row < rect.height; ++row) {
        const std::uint8_t* from = &patch.pixels[std::size_t(row) * rect.width];
        std::copy(from, from + rect.width,
                  &picture.pixels[std::size_t(rect.y + row) * picture.width + rect.x]);
    }
}

void OverlayPatch(SlotPatch& onto, const SlotPatch& patch) {
    const PixelRect& to = onto.rect;
    const PixelRect& from = patch.rect;
    const int left = std::max(to.x, from.x);
    const int right = std::min(to.x + to.width, from.x + from.width);
    // Only the column overlap is checked up front; the row loop runs zero times when the rows do
    // not overlap.
    if (right <= left) {
        return;
    }
    for (int y = std::max(to.y, from.y); y < std::min(to.y + to.height, from.y + from.height);
         ++y) {
        // Offsets are relative to each patch's own rectangle: for onto {0,0,4,4} and patch
        // {2,1,4,4}, row 1 copies patch columns 0 and 1 into onto columns 2 and 3.
        const std::uint8_t* row =
            &patch.pixels[std::size_t(y - from.y) * from.width + (left - from.x)];
        std::copy(row, row + (right - left),
                  &onto.pixels[std::size_t(y - to.y) * to.width + (left - to.x)]);
    }
}

} // namespace tessaly
