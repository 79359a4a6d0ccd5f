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

// The colours of a palettised picture (an index past the table as black) scaled to that
// size, read through its colour table without a colour copy of the whole picture.
// Enlarging repeats pixels (nearest neighbour, crisp pixel art); shrinking gives each
// pixel the rounded average of the source pixels it covers, so thin lines fade rather
// than vanish.
RgbImage ScaledToFit(const SlotPicture& picture, int side);

} // namespace tessaly
