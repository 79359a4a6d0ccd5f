/*
 * Turns a tool's work on a few slots into one document change. ChangeRegions copies only each
 * target picture's part within an area and lets the work change those copies. The work reports
 * what it changed, and those rectangles go back to the document, shifted into the pictures'
 * pixels. PaintShapeIn and EraseShapeIn build on it, first shifting the shape into region pixels
 * with MovedShape. Targets and the rectangles the work returns pair up by index, so the work must
 * return one rectangle per target, in the order given.
 */
#include "ui/slotview/slotregions.h"

#include "ui/document/roomdocument.h"

#include <algorithm>

namespace tessaly {

PixelShape MovedShape(PixelShape shape, PixelPoint offset) {
    shape.bounds.x += offset.x;
    shape.bounds.y += offset.y;
    return shape;
}

void ChangeRegions(const ToolStep& step, const std::vector<PartSlot>& targets, PixelRect area,
                   const RegionWork& work) {
    // The origin is the area's top-left clamped at zero, since each copy is cut to its picture and
    // so starts no further left or up than pixel 0; e.g. an area at (-3, 5) gives origin (0, 5).
    // Each target is clipped separately, so pictures of different sizes give regions of different
    // sizes that share one origin.
    SlotRegions regions{{std::max(area.x, 0), std::max(area.y, 0)}, {}};
    for (PartSlot slot : targets) {
        const SlotPicture& picture = step.document.Picture(slot);
        regions.pictures.push_back(CopyClip(picture, Intersected(area, WholePicture(picture))));
    }
    const std::vector<PixelRect> changed = work(regions);
    std::vector<SlotPixels> changes;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // A target whose work reported an empty rectangle adds nothing to the change.
        if (changed[i].Empty()) {
            continue;
        }
        SlotPatch patch = TakePatch(regions.pictures[i], changed[i]);
        // The patch is in region pixels; adding the origin puts it back in the picture's pixels,
        // e.g. a patch at (1, 2) in a region with origin (4, 0) lands at (5, 2).
        patch.rect.x += regions.origin.x;
        patch.rect.y += regions.origin.y;
        changes.push_back({targets[i], std::move(patch)});
    }
    // All patches go in one call, so every target's change becomes one step with the step's name
    // and gesture.
    step.document.ChangePixels(std::move(changes), step.name, step.gesture);
}

void PaintShapeIn(const ToolStep& step, PartSlot slot, const PixelShape& shape, std::uint8_t index,
                  bool withMask) {
    if (!withMask) {
        ChangeRegions(step, {slot}, shape.bounds, [&](SlotRegions& regions) {
            // Inside({}) is minus the origin, so moving by it turns the shape's picture position
            // into its region position.
            const PixelShape inside = MovedShape(shape, regions.Inside({}));
            return std::vector{PaintShape(regions.pictures[0], inside, index)};
        });
        return;
    }
    // The order of the targets sets the regions' order: the part picture is pictures[0] and its
    // mask pictures[1].
    ChangeRegions(step, {slot, MaskOf(slot)}, shape.bounds, [&](SlotRegions& regions) {
        const PixelShape inside = MovedShape(shape, regions.Inside({}));
        const PartMaskChange changed =
            PaintPartAndMask(regions.pictures[0], regions.pictures[1], inside, index);
        return std::vector{changed.part, changed.mask};
    });
}

void EraseShapeIn(const ToolStep& step, PartSlot slot, const PixelShape& shape) {
    // Erasing over a mask slot works on that mask's picture and the mask alike, so both change
    // together.
    const PartSlot part = IsMaskSlot(slot) ? PictureOf(slot) : slot;
    ChangeRegions(step, {part, MaskOf(part)}, shape.bounds, [&](SlotRegions& regions) {
        const PixelShape inside = MovedShape(shape, regions.Inside({}));
        const PartMaskChange changed =
            ErasePartAndMask(regions.pictures[0], regions.pictures[1], inside);
        return std::vector{changed.part, changed.mask};
    });
}

} // namespace tessaly
