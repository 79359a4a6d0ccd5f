#include "core/pictures/partwithmask.h"

#include "core/slots/colourmatch.h"

#include <algorithm>
#include <stdexcept>

namespace tessaly {
namespace {

constexpr Rgb Black{};
constexpr std::uint8_t MaskCovers = 0;  // black in MaskColourTable
constexpr std::uint8_t MaskSeeThru = 1; // white

bool Opaque(const std::uint8_t* rgba) {
    return rgba[3] >= 128;
}

bool Covers(const SlotPicture& mask, int x, int y) {
    return x < mask.width && y < mask.height && mask.ColourAt(x, y) == Black;
}

} // namespace

RgbaPicture PartWithMaskPicture(const SlotPicture& part, const SlotPicture& mask) {
    RgbaPicture out = RgbaPicture::Transparent(part.width, part.height);
    for (int y = 0; y < part.height; ++y) {
        for (int x = 0; x < part.width; ++x) {
            if (Covers(mask, x, y)) {
                out.Set(x, y, part.ColourAt(x, y), 255);
            }
        }
    }
    return out;
}

bool HasTransparency(const RgbaPicture& picture) {
    for (std::size_t at = 3; at < picture.rgba.size(); at += 4) {
        if (picture.rgba[at] != 255) {
            return true;
        }
    }
    return false;
}

SlotPicture MaskFromAlpha(const RgbaPicture& picture) {
    SlotPicture mask = SlotPicture::Blank(picture.width, picture.height, 1, MaskColourTable());
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            mask.Set(x, y, Opaque(picture.At(x, y)) ? MaskCovers : MaskSeeThru);
        }
    }
    return mask;
}

// The see-through pixels are converted as black, an exact colour that stops the dither's
// error, and then set to the table's entry nearest black whatever the dither left there,
// so that the part shows nothing where the mask lets the room through.
PartAndMask ConvertWithMask(const RgbaPicture& picture, const ConversionTarget& target) {
    if (IsMaskSlot(target.slot)) {
        throw std::invalid_argument("ConvertWithMask takes a part slot");
    }
    RgbaPicture opaque = picture;
    PartAndMask out{{}, SplitByAlpha(opaque)};
    out.part = ConvertForSlot(opaque, target);
    const std::uint8_t black = NearestColourIndex(out.part.colourTable, Black);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (out.mask.At(x, y) == MaskSeeThru) {
                out.part.Set(x, y, black);
            }
        }
    }
    return out;
}

} // namespace tessaly
