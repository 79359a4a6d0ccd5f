#pragma once

#include "ui/slotview/slotregions.h"

#include <optional>

namespace tessaly {

// A rectangle of a slot's picture chosen with the selection tool. Once lifted (moved,
// flipped or pasted) its content floats over the picture: each move lays back what lay
// under it and lays the content down at its new place, each one step of the history. A
// selection lifted from the picture leaves the second colour behind.
class SlotSelection {
  public:
    bool Active() const { return !rect_.Empty(); }
    // Where it lies, in the picture's pixels; a pasted one may reach beyond the picture.
    const PixelRect& Rect() const { return rect_; }
    bool Lifted() const { return clip_.has_value(); }
    // A new selection of the rectangle's part inside the picture (none when that is
    // empty); the old one stays where it lies.
    void Choose(const PixelRect& rect, const SlotPicture& picture);
    void Drop() { *this = SlotSelection(); }
    // What it holds: the lifted content, or the picture's pixels in the rectangle.
    SlotPicture Content(const SlotPicture& picture) const;

    // Each is one change of the slot; when it fails the selection stays as it was.
    void MoveTo(const ToolStep& step, PartSlot slot, PixelPoint at, std::uint8_t second);
    void Flip(const ToolStep& step, PartSlot slot, bool horizontally, std::uint8_t second);
    // The clip laid with its top-left at the point, as a new lifted selection.
    void Paste(const ToolStep& step, PartSlot slot, SlotPicture clip, PixelPoint at);
    // Takes the content away, leaving what lay under it (the second colour where it was
    // never lifted), and drops the selection.
    void Cut(const ToolStep& step, PartSlot slot, std::uint8_t second);

  private:
    // Its content taken from the picture, the second colour under it.
    void Lift(const SlotPicture& picture, std::uint8_t second);
    // A copy of it, lifted.
    SlotSelection LiftedCopy(const SlotPicture& picture, std::uint8_t second) const;
    // Lays back what lay under it, then (with content) lays the content at the point.
    void Lay(const ToolStep& step, PartSlot slot, PixelPoint at, bool withContent);

    PixelRect rect_;
    std::optional<SlotPicture> clip_;
    SlotPicture under_; // the picture's pixels under the lifted content, at underAt_
    PixelPoint underAt_;
};

} // namespace tessaly
