#pragma once

#include "core/preview/rgbimage.h"

namespace tessaly {

// The largest side a thumbnail may ask for: the picture stays a few tens of megabytes.
inline constexpr int MaxThumbnailSide = 4096;

// The size of a picture scaled to fit a square of the given side, keeping its shape:
// the longer side becomes the square's, the other one in proportion, at least 1.
struct ThumbnailSize {
    int width;
    int height;
};
ThumbnailSize FitInSquare(int width, int height, int side);

// The picture scaled to that size. Enlarging repeats pixels (nearest neighbour, crisp
// pixel art); shrinking gives each pixel the rounded average of the source pixels it
// covers, so thin lines fade rather than vanish.
RgbImage ScaledToFit(const RgbImage& image, int side);

// The colour picture of a palettised one (an index past the table as black).
RgbImage ColourPictureOf(const SlotPicture& picture);

} // namespace tessaly
