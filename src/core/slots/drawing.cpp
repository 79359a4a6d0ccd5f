/*
 * Builds the pixel shapes of the drawing tools (brush segments, rectangles, flood fills) and
 * applies shapes and clips to palettised pictures. A shape is a bounding rectangle with one byte
 * per pixel, nonzero where covered. The builders take a window, so only the part that can reach a
 * picture is stored. Points from outside are held near the origin before any arithmetic. Painting
 * and pasting return the least rectangle of pixels actually changed, which is empty when nothing
 * changed.
 */
#include "core/slots/drawing.h"

#include "core/bitmap/bmpcodec.h"
#include "core/slots/colourmatch.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <utility>

namespace tessaly {
namespace {

// Points are held this far from the origin, so that a segment's arithmetic cannot overflow.
constexpr std::int64_t CoordinateLimit = std::int64_t{1} << 28;
// The default window runs from the origin to MaxBitmapSide on each side, so a shape keeps every
// pixel that a picture of up to that size can have.
constexpr PixelRect EveryPicturePixel{0, 0, MaxBitmapSide, MaxBitmapSide};
constexpr Rgb Black{0, 0, 0};
constexpr Rgb White{255, 255, 255};

// Clamping to plus or minus 2^28 keeps coordinate differences within 2^29. SegmentSteps' 2 * step
// * minor_ then stays near 2^60, inside 64 bits.
int Held(int value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, -CoordinateLimit, CoordinateLimit));
}

// The least rectangle around the pixels added to it.
class Extent {
  public:
    void Add(int y, int left, int right) {
        left_ = std::min(left_, left);
        right_ = std::max(right_, right);
        top_ = std::min(top_, y);
        bottom_ = std::max(bottom_, y);
    }
    // With nothing added, right_ stays INT_MIN below left_ and the rectangle is empty. Adding (y
    // 3, 2 to 5) and (y 7, 4 to 9) gives x 2, y 3, width 8, height 5.
    PixelRect Rect() const {
        return right_ < left_ ? PixelRect{}
                              : PixelRect{left_, top_, right_ - left_ + 1, bottom_ - top_ + 1};
    }

  private:
    int left_ = INT_MAX;
    int top_ = INT_MAX;
    int right_ = INT_MIN;
    int bottom_ = INT_MIN;
};

PixelShape BlankShape(const PixelRect& bounds) {
    return {bounds, std::vector<std::uint8_t>(bounds.Area())};
}

std::size_t Offset(const PixelRect& bounds, int x, int y) {
    return std::size_t(y - bounds.y) * std::size_t(bounds.width) + std::size_t(x - bounds.x);
}

// Marks the pixels of the rectangle that lie within the shape's bounds.
void Mark(PixelShape& shape, const PixelRect& rect) {
    // Only the part of the rectangle inside the shape's bounds is filled, so Mark never writes
    // past covered.
    const PixelRect inside = Intersected(shape.bounds, rect);
    for (int y = inside.y; y < inside.y + inside.height; ++y) {
        const auto row = shape.covered.begin() + std::ptrdiff_t(Offset(shape.bounds, inside.x, y));
        std::fill(row, row + inside.width, std::uint8_t{1});
    }
}

// A segment as Bresenham steps it: one pixel a step along the longer axis, the other
// coordinate the exact one rounded to the nearest pixel (halves away from the start).
class SegmentSteps {
  public:
    SegmentSteps(PixelPoint from, PixelPoint to)
        : start_{Held(from.x), Held(from.y)}, end_{Held(to.x), Held(to.y)} {
        const std::int64_t dx = std::abs(std::int64_t{end_.x} - start_.x);
        const std::int64_t dy = std::abs(std::int64_t{end_.y} - start_.y);
        // The longer axis moves one pixel a step, and a diagonal tie makes x the major axis. Steps
        // run from 0 to major_, both ends included.
        xMajor_ = dx >= dy;
        major_ = std::max(dx, dy);
        minor_ = std::min(dx, dy);
    }

    PixelPoint At(std::int64_t step) const {
        return {Coordinate(true, step), Coordinate(false, step)};
    }

    // The first and last steps whose coordinate on the axis lies in [low, high]; the first
    // is past the last when there are none.
    std::pair<std::int64_t, std::int64_t> Within(bool xAxis, std::int64_t low,
                                                 std::int64_t high) const {
        const std::int64_t start = xAxis ? start_.x : start_.y;
        const bool forward = (xAxis ? end_.x - start_.x : end_.y - start_.y) >= 0;
        // Bounds become distances from the start in the segment's direction, so a backward segment
        // swaps the roles of low and high. Starting at x 10 going left with [3, 6], the distances
        // are 4 to 7. A negative distance is reached at step 0.
        const std::int64_t nearest = forward ? low - start : start - high;
        const std::int64_t farthest = forward ? high - start : start - low;
        // One less than the first step past high is the last step still within it.
        return {FirstReaching(xAxis, nearest), FirstReaching(xAxis, farthest + 1) - 1};
    }

  private:
    // How far the step has gone from the start along the axis; it never decreases.
    std::int64_t Along(bool xAxis, std::int64_t step) const {
        if (xAxis == xMajor_) {
            return step;
        }
        // For dx 5 and dy 2, step 3 gives (12 + 5) / 10 = 1, the exact 1.2 rounded. The result
        // never decreases as step grows, which FirstReaching's binary search relies on.
        return major_ == 0 ? 0 : (2 * step * minor_ + major_) / (2 * major_);
    }

    int Coordinate(bool xAxis, std::int64_t step) const {
        const int start = xAxis ? start_.x : start_.y;
        const int end = xAxis ? end_.x : end_.y;
        const auto along = static_cast<int>(Along(xAxis, step));
        return end >= start ? start + along : start - along;
    }

    // The first step at least `distance` along the axis; one past the last when none is.
    std::int64_t FirstReaching(bool xAxis, std::int64_t distance) const {
        std::int64_t low = 0;
        // A high of major_ + 1 stands for no step reaching the distance.
        std::int64_t high = major_ + 1;
        while (low < high) {
            const std::int64_t middle = low + (high - low) / 2;
            if (Along(xAxis, middle) >= distance) {
                high = middle;
            } else {
                low = middle + 1;
            }
        }
        return low;
    }

    PixelPoint start_;
    PixelPoint end_;
    bool xMajor_ = true;
    std::int64_t major_ = 0;
    std::int64_t minor_ = 0;
};

std::uint8_t EntryNearest(const SlotPicture& picture, Rgb colour) {
    return NearestColourIndex(picture.colourTable, colour);
}

Rgb EntryColour(const SlotPicture& picture, std::uint8_t index) {
    return index < picture.colourTable.size() ? picture.colourTable[index] : Black;
}

// A clip's indices taken into a picture's colour table, each distinct one searched once.
class IndexMapping {
  public:
    IndexMapping(const SlotPicture& from, const SlotPicture& to)
        : from_(from), to_(to), same_(from.colourTable == to.colourTable) {}

    // Identical tables pass indices through unchanged. Otherwise each index's colour, black past
    // the table's end, is matched once and cached in the 256 slots.
    std::uint8_t operator()(std::uint8_t index) {
        if (same_) {
            return index;
        }
        if (!known_[index]) {
            mapped_[index] = EntryNearest(to_, EntryColour(from_, index));
            known_[index] = true;
        }
        return mapped_[index];
    }

  private:
    const SlotPicture& from_;
    const SlotPicture& to_;
    bool same_;
    std::array<bool, 256> known_{};
    std::array<std::uint8_t, 256> mapped_{};
};

} // namespace

bool PixelShape::Covers(int x, int y) const {
    return bounds.Contains(x, y) && covered[Offset(bounds, x, y)] != 0;
}

PixelRect WholePicture(const SlotPicture& picture) {
    return {0, 0, picture.width, picture.height};
}

PixelShape SegmentShape(PixelPoint from, PixelPoint to, int brush) {
    return SegmentShape(from, to, brush, EveryPicturePixel);
}

PixelShape SegmentShape(PixelPoint from, PixelPoint to, int brush, const PixelRect& window) {
    // Brush 4 gives before 1, so the stamp at x covers x - 1 to x + 2.
    brush = std::clamp(brush, 1, 8);
    const int before = (brush - 1) / 2; // the brush's pixels above and left of its point
    const SegmentSteps steps(from, to);
    // The steps whose stamp meets the window.
    const auto [xFirst, xLast] = steps.Within(true, std::int64_t{window.x} + before - brush + 1,
                                              std::int64_t{window.x} + window.width - 1 + before);
    const auto [yFirst, yLast] = steps.Within(false, std::int64_t{window.y} + before - brush + 1,
                                              std::int64_t{window.y} + window.height - 1 + before);
    const std::int64_t first = std::max(xFirst, yFirst);
    const std::int64_t last = std::min(xLast, yLast);
    // The two runs must overlap, since a step must meet the window on both axes.
    if (window.Empty() || first > last) {
        return {};
    }
    const PixelPoint a = steps.At(first);
    const PixelPoint b = steps.At(last);
    // Coordinates are monotone, so the first and last steps hold the extreme points. Each stamp
    // reaches before up and left and brush - 1 - before down and right, hence width |a.x - b.x| +
    // brush.
    const PixelRect reach{std::min(a.x, b.x) - before, std::min(a.y, b.y) - before,
                          std::abs(a.x - b.x) + brush, std::abs(a.y - b.y) + brush};
    PixelShape shape = BlankShape(Intersected(reach, window));
    for (std::int64_t step = first; step <= last; ++step) {
        const PixelPoint point = steps.At(step);
        Mark(shape, {point.x - before, point.y - before, brush, brush});
    }
    return shape;
}

PixelShape RectangleShape(PixelPoint corner, PixelPoint opposite, bool filled) {
    return RectangleShape(corner, opposite, filled, EveryPicturePixel);
}

PixelShape RectangleShape(PixelPoint corner, PixelPoint opposite, bool filled,
                          const PixelRect& window) {
    const int left = std::min(Held(corner.x), Held(opposite.x));
    const int top = std::min(Held(corner.y), Held(opposite.y));
    // Both corners are included: (2, 3) and (5, 3) give width 4 and height 1.
    const int width = std::max(Held(corner.x), Held(opposite.x)) - left + 1;
    const int height = std::max(Held(corner.y), Held(opposite.y)) - top + 1;
    const PixelRect whole{left, top, width, height};
    PixelShape shape = BlankShape(Intersected(whole, window));
    if (filled) {
        Mark(shape, whole);
        return shape;
    }
    // The outline is four one-pixel lines. Mark clips each one to the window, and pixels shared at
    // the corners are marked twice without harm.
    Mark(shape, {left, top, width, 1});
    Mark(shape, {left, top + height - 1, width, 1});
    Mark(shape, {left, top, 1, height});
    Mark(shape, {left + width - 1, top, 1, height});
    return shape;
}

PixelShape FillShape(const SlotPicture& picture, PixelPoint seed) {
    if (!WholePicture(picture).Contains(seed.x, seed.y)) {
        return {};
    }
    struct Span {
        int y;
        int left;
        int right;
    };
    // Fills the 4-connected region of pixels sharing the seed's index; a seed off the picture
    // gives an empty shape.
    const std::uint8_t target = picture.At(seed.x, seed.y);
    std::vector<bool> reached(picture.pixels.size());
    const auto open = [&](int x, int y) {
        const std::size_t at = std::size_t(y) * std::size_t(picture.width) + std::size_t(x);
        return picture.pixels[at] == target && !reached[at];
    };
    // Spans found, and the spans of rows beside them still to be searched.
    std::vector<Span> found;
    // Spans wait on a stack. Popping one scans its columns and grows each open pixel into that
    // row's full run. The run is marked reached so no later span takes it again, then the rows
    // above and below are queued over the same columns.
    std::vector<Span> pending{{seed.y, seed.x, seed.x}};
    Extent extent;
    while (!pending.empty()) {
        const Span next = pending.back();
        pending.pop_back();
        const int y = next.y;
        for (int x = next.left; x <= next.right; ++x) {
            if (!open(x, y)) {
                continue;
            }
            int left = x;
            while (left > 0 && open(left - 1, y)) {
                --left;
            }
            int right = x;
            while (right + 1 < picture.width && open(right + 1, y)) {
                ++right;
            }
            for (int at = left; at <= right; ++at) {
                reached[std::size_t(y) * std::size_t(picture.width) + std::size_t(at)] = true;
            }
            found.push_back({y, left, right});
            extent.Add(y, left, right);
            if (y > 0) {
                pending.push_back({y - 1, left, right});
            }
            if (y + 1 < picture.height) {
                pending.push_back({y + 1, left, right});
            }
            // Skips the pixels of the run just taken; the loop's increment resumes after it.
            x = right;
        }
    }
    // The seed is always open at first, so at least one span exists and the extent is never empty.
    PixelShape shape = BlankShape(extent.Rect());
    for (const Span& span : found) {
        Mark(shape, {span.left, span.y, span.right - span.left + 1, 1});
    }
    return shape;
}

// Only covered pixels inside the picture that differ from index are set. A shape already in that
// index changes nothing and returns an empty rectangle.
PixelRect PaintShape(SlotPicture& picture, const PixelShape& shape, std::uint8_t index) {
    const PixelRect inside = Intersected(shape.bounds, WholePicture(picture));
    Extent changed;
    for (int y = inside.y; y < inside.y + inside.height; ++y) {
        for (int x = inside.x; x < inside.x + inside.width; ++x) {
            if (shape.covered[Offset(shape.bounds, x, y)] != 0 && picture.At(x, y) != index) {
                picture.Set(x, y, index);
                changed.Add(y, x, x);
            }
        }
    }
    return changed.Rect();
}

PartMaskChange PaintPartAndMask(SlotPicture& part, SlotPicture& mask, const PixelShape& shape,
                                std::uint8_t index) {
    // Paint sets the mask to its entry nearest black; erase sets the part to its entry nearest
    // black and the mask to its entry nearest white.
    return {PaintShape(part, shape, index), PaintShape(mask, shape, EntryNearest(mask, Black))};
}

PartMaskChange ErasePartAndMask(SlotPicture& part, SlotPicture& mask, const PixelShape& shape) {
    return {PaintShape(part, shape, EntryNearest(part, Black)),
            PaintShape(mask, shape, EntryNearest(mask, White))};
}

SlotPicture CopyClip(const SlotPicture& picture, PixelRect rect) {
    const PixelRect inside = Intersected(rect, WholePicture(picture));
    // The clip keeps the picture's bit depth, table and resolution fields. A rectangle off the
    // picture gives an empty clip with nothing copied.
    SlotPicture clip =
        SlotPicture::Blank(inside.width, inside.height, picture.bitsPerPixel, picture.colourTable);
    clip.xPelsPerMeter = picture.xPelsPerMeter;
    clip.yPelsPerMeter = picture.yPelsPerMeter;
    clip.importantColours = picture.importantColours;
    if (!inside.Empty()) {
        clip.pixels = TakePatch(picture, inside).pixels;
    }
    return clip;
}

PixelRect PasteClip(SlotPicture& picture, const SlotPicture& clip, PixelPoint at) {
    at = {Held(at.x), Held(at.y)};
    const PixelRect target =
        Intersected({at.x, at.y, clip.width, clip.height}, WholePicture(picture));
    // Clip pixels landing off the picture are dropped, and indices are mapped into the picture's
    // table.
    IndexMapping mapped(clip, picture);
    Extent changed;
    for (int y = target.y; y < target.y + target.height; ++y) {
        for (int x = target.x; x < target.x + target.width; ++x) {
            const std::uint8_t index = mapped(clip.At(x - at.x, y - at.y));
            if (picture.At(x, y) != index) {
                picture.Set(x, y, index);
                changed.Add(y, x, x);
            }
        }
    }
    return changed.Rect();
}

// Vertically, only the upper half swaps with its mirror rows, so rows are not swapped back: height
// 5 swaps 0 with 4 and 1 with 3, and row 2 stays.
void FlipClip(SlotPicture& clip, bool horizontally) {
    const auto width = std::ptrdiff_t(clip.width);
    const auto row = [&](int y) { return clip.pixels.begin() + y * width; };
    for (int y = 0; y < clip.height; ++y) {
        if (horizontally) {
            std::reverse(row(y), row(y) + width);
        } else if (y < clip.height - 1 - y) {
            std::swap_ranges(row(y), row(y) + width, row(clip.height - 1 - y));
        }
    }
}

} // namespace tessaly
