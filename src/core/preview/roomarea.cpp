/*
 * Updates the room preview where something changed instead of composing it whole. ComposeArea
 * redraws one rectangle into a small buffer with the same layers as a full composition, shifted by
 * the rectangle's corner, and copies the buffer back. TouchedArea turns a change in one slot
 * picture's pixels into the preview rectangle it can alter by inverting each layer's fitting.
 * TopmostPart walks the layers from the top to find the one whose mask covers a pixel. All three
 * go through RoomLayers and LayerTarget, so they agree with ComposeRoom on the order and the
 * places of the layers.
 */
#include "core/preview/roomarea.h"

#include <algorithm>
#include <cstdint>

namespace tessaly {
namespace {

// The positions from..to (inclusive) of one axis; empty when to < from.
struct Span {
    int from = 0;
    int to = -1;
    bool Empty() const { return to < from; }
};

// Rounds up for a non-negative a and a positive b: CeilDiv(7, 2) = 4.
int CeilDiv(std::int64_t a, std::int64_t b) {
    return static_cast<int>((a + b - 1) / b);
}

// The target positions of an axis (extent positions from origin, fitted from
// sourceExtent) whose source position lies in the span; target position i reads source
// position i * sourceExtent / extent.
Span TargetsReading(Span source, int origin, int extent, int sourceExtent, int limit) {
    source.from = std::max(source.from, 0);
    source.to = std::min(source.to, sourceExtent - 1);
    if (source.Empty() || extent <= 0) {
        return {};
    }
    // The first target position reading source `from` is ceil(from * extent / sourceExtent). The
    // last one reading `to` is one before the first that reads to + 1. Example: source span 2..3
    // of 4, fitted into 8 positions, gives ceil(16 / 4) = 4 and ceil(32 / 4) - 1 = 7, so targets
    // 4..7. The products are taken in 64 bits.
    Span target{CeilDiv(std::int64_t{source.from} * extent, sourceExtent),
                CeilDiv(std::int64_t{source.to + 1} * extent, sourceExtent) - 1};
    target.to = std::min(target.to, extent - 1);
    // The span is moved by the origin and clipped to the preview's 0..limit-1. It comes out empty
    // when the target lies off the preview.
    return {std::max(origin + target.from, 0), std::min(origin + target.to, limit - 1)};
}

// The source position a target position reads, or -1 outside the target.
int SourceAt(int at, int origin, int extent, int sourceExtent) {
    if (at < origin || at >= origin + extent) {
        return -1;
    }
    return static_cast<int>(std::int64_t{at - origin} * sourceExtent / extent);
}

} // namespace

void ComposeArea(SlotPicture& preview, RoomSlots& slots, const PreviewState& state,
                 const PixelRect& area) {
    const int left = std::max(area.x, 0);
    const int top = std::max(area.y, 0);
    const int right = std::min(area.x + area.width, preview.width);
    const int bottom = std::min(area.y + area.height, preview.height);
    if (right <= left || bottom <= top) {
        return;
    }
    SlotPicture part;
    part.width = right - left;
    part.height = bottom - top;
    // The buffer starts white as in ComposeRoom, because each layer ORs and ANDs into what is
    // already there.
    part.pixels.assign(static_cast<std::size_t>(part.width) * part.height, WhiteIndex);
    for (const RoomLayer& layer : RoomLayers(state)) {
        // Passing (left, top) shifts each layer's target so that the area's corner becomes the
        // buffer's (0, 0).
        DrawLayer(part, slots, layer, left, top);
    }
    for (int y = 0; y < part.height; ++y) {
        // The buffer is copied row by row: its rows are part.width bytes apart, while the
        // preview's rows are preview.width bytes apart.
        std::copy_n(part.pixels.begin() + static_cast<std::ptrdiff_t>(y) * part.width, part.width,
                    preview.pixels.begin() + static_cast<std::ptrdiff_t>(top + y) * preview.width +
                        left);
    }
}

PixelRect TouchedArea(const RoomSlots& slots, const PreviewState& state, PartSlot slot,
                      const PixelRect& changed) {
    PixelRect touched;
    if (changed.Empty()) {
        return touched;
    }
    for (const RoomLayer& layer : RoomLayers(state)) {
        // A mask is fitted with its picture's mapping, so both kinds of layer use the picture
        // slot's catalogue size below.
        if (layer.picture != slot && layer.mask != slot) {
            continue;
        }
        const SlotEntry& source = SlotCatalogue(layer.picture);
        const PlacementRect target = LayerTarget(slots, layer);
        const Span columns =
            TargetsReading({changed.x, changed.x + changed.width - 1}, target.left,
                           target.right - target.left + 1, source.width, RoomWidth);
        const Span rows = TargetsReading({changed.y, changed.y + changed.height - 1}, target.top,
                                         target.bottom - target.top + 1, source.height, RoomHeight);
        if (!columns.Empty() && !rows.Empty()) {
            // The result is a union because one slot may be read by more than one layer.
            touched = United(touched, {columns.from, rows.from, columns.to - columns.from + 1,
                                       rows.to - rows.from + 1});
        }
    }
    return touched;
}

std::optional<PartSlot> TopmostPart(RoomSlots& slots, const PreviewState& state, int x, int y) {
    const std::vector<RoomLayer> layers = RoomLayers(state);
    // The layers are walked from the last drawn down, so the first covering layer found is the
    // topmost.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        const SlotEntry& source = SlotCatalogue(layer->picture);
        const PlacementRect target = LayerTarget(slots, *layer);
        const int column = SourceAt(x, target.left, target.right - target.left + 1, source.width);
        const int row = SourceAt(y, target.top, target.bottom - target.top + 1, source.height);
        const IndexPlane mask = slots.Indices(layer->mask);
        const IndexPlane picture = slots.Indices(layer->picture);
        // Beyond the smaller of the mask and the picture, DrawMaskedPart draws nothing. The layer
        // is therefore skipped there, like a see-through pixel.
        if (column < 0 || row < 0 || column >= std::min(mask.width, picture.width) ||
            row >= std::min(mask.height, picture.height)) {
            continue; // not drawn there: see-through
        }
        // The row offset uses the mask's step, which is negative for planes kept bottom-up.
        if (mask.pixels[std::ptrdiff_t{row} * mask.step + column] != WhiteIndex) {
            return layer->picture;
        }
    }
    return std::nullopt;
}

} // namespace tessaly
