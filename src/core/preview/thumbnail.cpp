/*
 * Scales a palettised picture to fit a square. FitInSquare picks the size, then ScaledToFit takes
 * each target pixel in turn: SourceSpan gives the source columns and rows behind it, and Average
 * reads those through the colour table and rounds their mean.
 */
#include "core/preview/thumbnail.h"

#include <algorithm>
#include <array>

namespace tessaly {
namespace {

// The source columns (or rows) [first, last) behind target column t of count.
struct Span {
    int first;
    int last;
};
// Shrinking 10 columns to 4, t = 1 covers [20/4... that is, [10/4, 20/4) = [2, 5). Enlarging 4 to
// 10, t = 7 takes just column 28/10 = 2. The 64-bit product keeps t times source from overflowing
// int.
Span SourceSpan(int t, int source, int target) {
    const int first = static_cast<int>(std::int64_t{t} * source / target);
    if (target >= source) {
        return {first, first + 1};
    }
    const int last = static_cast<int>(std::int64_t{t + 1} * source / target);
    return {first, std::max(last, first + 1)};
}

Rgb Average(const SlotPicture& picture, const IndexColours& colours, Span xs, Span ys) {
    std::array<long, 3> sum{};
    for (int y = ys.first; y < ys.last; ++y) {
        for (int x = xs.first; x < xs.last; ++x) {
            const Rgb c = colours[picture.At(x, y)];
            sum[0] += c.red;
            sum[1] += c.green;
            sum[2] += c.blue;
        }
    }
    const long n = long{xs.last - xs.first} * (ys.last - ys.first);
    // Spans are at least one wide, so n is never zero. Adding n / 2 rounds half up: 5 over 2
    // pixels gives 3.
    const auto mean = [n](long total) { return static_cast<std::uint8_t>((total + n / 2) / n); };
    return {mean(sum[0]), mean(sum[1]), mean(sum[2])};
}

} // namespace

ThumbnailSize FitInSquare(int width, int height, int side) {
    if (width >= height) {
        // 300 by 200 in a side of 64 gives 64 by (12800 + 150) / 300 = 43.
        return {side,
                std::max(1, static_cast<int>((std::int64_t{height} * side + width / 2) / width))};
    }
    return {std::max(1, static_cast<int>((std::int64_t{width} * side + height / 2) / height)),
            side};
}

RgbImage ScaledToFit(const SlotPicture& picture, int side) {
    const IndexColours colours = ColoursOf(picture.colourTable);
    const ThumbnailSize size = FitInSquare(picture.width, picture.height, side);
    RgbImage out{size.width, size.height, {}};
    // Filled pixel by pixel in order: no picture is made blank first.
    out.rgb.reserve(static_cast<std::size_t>(size.width) * size.height * 3);
    for (int y = 0; y < size.height; ++y) {
        const Span ys = SourceSpan(y, picture.height, size.height);
        for (int x = 0; x < size.width; ++x) {
            const Rgb c = Average(picture, colours, SourceSpan(x, picture.width, size.width), ys);
            out.rgb.insert(out.rgb.end(), {c.red, c.green, c.blue});
        }
    }
    return out;
}

} // namespace tessaly
