/*
 * Keeps a rectangular selection of a slot picture and, once it is lifted, its floating content
 * plus the pixels saved from under it. Lift copies the content and fills the saved underlay with
 * the second colour. Lay restores the saved underlay, saves what the new place holds, and pastes
 * the content there, all in one ChangeRegions call. MoveTo, Flip and Paste each work on a copy and
 * assign it back only after Lay returns, and Cut drops the selection only then, so an exception
 * leaves the selection as it was.
 */
#include "ui/slotview/slotselection.h"

#include "ui/document/roomdocument.h"

#include <algorithm>

namespace tessaly {

void SlotSelection::Choose(const PixelRect& rect, const SlotPicture& picture) {
    Drop();
    // Clipped to the picture, so a rectangle wholly outside it gives an empty, inactive selection.
    rect_ = Intersected(rect, WholePicture(picture));
}

SlotPicture SlotSelection::Content(const SlotPicture& picture) const {
    // Without lifted content, the pixels are read from the picture as it is now.
    return clip_ ? *clip_ : CopyClip(picture, rect_);
}

void SlotSelection::Lift(const SlotPicture& picture, std::uint8_t second) {
    // Clipping again keeps the copy and the underlay the same size as the rectangle's part inside
    // the picture.
    rect_ = Intersected(rect_, WholePicture(picture));
    clip_ = CopyClip(picture, rect_);
    under_ =
        SlotPicture::Blank(rect_.width, rect_.height, picture.bitsPerPixel, picture.colourTable);
    // The underlay is all second colour, so laying it back leaves the second colour where the
    // content was first lifted from.
    std::fill(under_.pixels.begin(), under_.pixels.end(), second);
    underAt_ = {rect_.x, rect_.y};
}

SlotSelection SlotSelection::LiftedCopy(const SlotPicture& picture, std::uint8_t second) const {
    SlotSelection lifted = *this;
    if (!lifted.Lifted()) {
        lifted.Lift(picture, second);
    }
    return lifted;
}

void SlotSelection::Lay(const ToolStep& step, PartSlot slot, PixelPoint at, bool withContent) {
    const PixelRect target{at.x, at.y, rect_.width, rect_.height};
    SlotPicture under;
    PixelPoint underAt = at;
    // The area spans both the old and the new place, so one region holds the underlay to restore
    // and the target to paste into.
    ChangeRegions(step, {slot}, United(rect_, target), [&](SlotRegions& regions) {
        SlotPicture& region = regions.pictures[0];
        // The underlay is restored first, so where the old and new places overlap, the pixels
        // saved from under the new place are the restored ones, not the content.
        PixelRect changed = PasteClip(region, under_, regions.Inside(underAt_));
        if (withContent) {
            // Only the target's part inside the picture is saved as the new underlay; a pasted
            // selection reaching beyond the picture saves a smaller one at the clipped top-left.
            const PixelRect inside = Intersected(target, WholePicture(step.document.Picture(slot)));
            underAt = {inside.x, inside.y};
            const PixelPoint from = regions.Inside(underAt);
            under = CopyClip(region, {from.x, from.y, inside.width, inside.height});
            changed = United(changed, PasteClip(region, *clip_, regions.Inside(at)));
        }
        return std::vector{changed};
    });
    // Without content, under stays empty, so nothing is laid back at the next move.
    rect_ = target;
    under_ = std::move(under);
    underAt_ = underAt;
}

void SlotSelection::MoveTo(const ToolStep& step, PartSlot slot, PixelPoint at,
                           std::uint8_t second) {
    SlotSelection next = LiftedCopy(step.document.Picture(slot), second);
    next.Lay(step, slot, at, true);
    *this = std::move(next);
}

void SlotSelection::Flip(const ToolStep& step, PartSlot slot, bool horizontally,
                         std::uint8_t second) {
    SlotSelection next = LiftedCopy(step.document.Picture(slot), second);
    FlipClip(*next.clip_, horizontally);
    next.Lay(step, slot, {next.rect_.x, next.rect_.y}, true);
    *this = std::move(next);
}

void SlotSelection::Paste(const ToolStep& step, PartSlot slot, SlotPicture clip, PixelPoint at) {
    const SlotPicture& picture = step.document.Picture(slot);
    SlotSelection next;
    next.rect_ = {at.x, at.y, clip.width, clip.height};
    next.clip_ = std::move(clip);
    // A pasted clip has nothing under it yet: a 0 by 0 underlay lays back nothing.
    next.under_ = SlotPicture::Blank(0, 0, picture.bitsPerPixel, picture.colourTable);
    next.underAt_ = at;
    next.Lay(step, slot, at, true);
    *this = std::move(next);
}

void SlotSelection::Cut(const ToolStep& step, PartSlot slot, std::uint8_t second) {
    SlotSelection next = LiftedCopy(step.document.Picture(slot), second);
    // Laying without content only restores the underlay, which takes the content off the picture.
    next.Lay(step, slot, {next.rect_.x, next.rect_.y}, false);
    Drop();
}

} // namespace tessaly
