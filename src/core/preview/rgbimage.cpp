/*
 * Builds, reads and writes RgbImage pixels, kept as three bytes a pixel (red, green, blue) with
 * rows from the top, and copies a colour table into the fixed-size IndexColours array.
 */
#include "core/preview/rgbimage.h"

#include <algorithm>

namespace tessaly {

// The first fill writes red into every byte. When green and blue equal red, as for (128, 128,
// 128), the image is finished. Otherwise every triple is rewritten with the three channels.
RgbImage RgbImage::Filled(int width, int height, Rgb colour) {
    RgbImage image{width, height, {}};
    // A grey (the sheet's background) is one byte throughout: a plain fill.
    image.rgb.assign(static_cast<std::size_t>(width) * height * 3, colour.red);
    if (colour.green == colour.red && colour.blue == colour.red) {
        return image;
    }
    for (std::size_t at = 0; at < image.rgb.size(); at += 3) {
        image.rgb[at] = colour.red;
        image.rgb[at + 1] = colour.green;
        image.rgb[at + 2] = colour.blue;
    }
    return image;
}

Rgb RgbImage::At(int x, int y) const {
    // Pixel (2, 1) of a picture 10 wide starts at byte (1 * 10 + 2) * 3 = 36. The product is taken
    // in size_t.
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
    return Rgb{rgb[at], rgb[at + 1], rgb[at + 2]};
}

void RgbImage::Set(int x, int y, Rgb colour) {
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
    rgb[at] = colour.red;
    rgb[at + 1] = colour.green;
    rgb[at + 2] = colour.blue;
}

IndexColours ColoursOf(const std::vector<Rgb>& colourTable) {
    IndexColours colours{};
    // Entries past the array's size are dropped. A shorter table leaves the remaining entries as
    // colours{} made them.
    std::copy_n(colourTable.begin(), std::min(colourTable.size(), colours.size()), colours.begin());
    return colours;
}

} // namespace tessaly
