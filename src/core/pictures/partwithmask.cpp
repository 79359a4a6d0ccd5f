/*
 * Turns pictures with transparency into a slot's part and mask, and a part with its mask back into
 * one picture. Split is the shared path: it copies the picture, lets SplitByAlpha make the mask
 * and blacken the see-through pixels, converts the copy, then forces the part's masked-out pixels
 * to its entry nearest black. ConvertWithMask converts with the target's table. TakeIntoOwnTables
 * converts into an existing part's table and remaps the mask's 0/1 indices into an existing mask's
 * table. ConvertPictureForSlot chooses among these by whether any pixel is less than fully opaque.
 */
#include "core/pictures/partwithmask.h"

#include "core/slots/colourmatch.h"

#include <algorithm>
#include <stdexcept>

namespace tessaly {
namespace {

constexpr Rgb Black{};
constexpr Rgb White{255, 255, 255};
constexpr std::uint8_t MaskCovers = 0;  // black in MaskColourTable
constexpr std::uint8_t MaskSeeThru = 1; // white

// Alpha 128 or more counts as opaque, the same threshold SplitByAlpha uses, so MaskFromAlpha and
// Split agree on every pixel.
bool Opaque(const std::uint8_t* rgba) {
    return rgba[3] >= 128;
}

// Coordinates past the mask's edge count as not covered, so a mask smaller than the part leaves
// those pixels transparent.
bool Covers(const SlotPicture& mask, int x, int y) {
    return x < mask.width && y < mask.height && mask.ColourAt(x, y) == Black;
}

} // namespace

RgbaPicture PartWithMaskPicture(const SlotPicture& part, const SlotPicture& mask) {
    // Starting fully transparent means only covered pixels need writing.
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
    // Steps through the alpha byte of each RGBA quad; an empty picture has none and counts as
    // opaque.
    for (std::size_t at = 3; at < picture.rgba.size(); at += 4) {
        if (picture.rgba[at] != 255) {
            return true;
        }
    }
    return false;
}

ConvertedPicture ConvertPictureForSlot(const RgbaPicture& rgba, const ConversionTarget& target) {
    if (!HasTransparency(rgba)) {
        return {ConvertForSlot(rgba, target), std::nullopt};
    }
    // A mask slot has no colours to convert, so its picture comes from alpha alone.
    if (IsMaskSlot(target.slot)) {
        return {MaskFromAlpha(rgba), std::nullopt};
    }
    PartAndMask both = ConvertWithMask(rgba, target);
    return {std::move(both.part), std::move(both.mask)};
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

namespace {

// The part converted by `convert` from the picture with its see-through pixels made black
// (an exact colour that stops the dither's error), then set to the table's entry nearest
// black wherever the mask is white, whatever the dither left there: the part shows nothing
// where the mask lets the room through.
template <typename Convert> PartAndMask Split(const RgbaPicture& picture, Convert convert) {
    // Copied because SplitByAlpha rewrites the picture it is given; the caller's picture stays as
    // it was.
    RgbaPicture opaque = picture;
    // The mask is made before conversion so that the converter sees see-through pixels already
    // black.
    PartAndMask out{{}, SplitByAlpha(opaque)};
    out.part = convert(opaque);
    // The nearest entry rather than index 0, because a table need not hold black, or hold it
    // first.
    const std::uint8_t black = NearestColourIndex(out.part.colourTable, Black);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Overwrites whatever dither left here, such as error carried into a see-through pixel
            // next to an opaque edge.
            if (out.mask.At(x, y) == MaskSeeThru) {
                out.part.Set(x, y, black);
            }
        }
    }
    return out;
}

// The picture's pixels in the form of `form`: its size kept, the rest taken from the form.
SlotPicture InFormOf(SlotPicture picture, const SlotPicture& form) {
    picture.bitsPerPixel = form.bitsPerPixel;
    picture.colourTable = form.colourTable;
    picture.xPelsPerMeter = form.xPelsPerMeter;
    picture.yPelsPerMeter = form.yPelsPerMeter;
    picture.importantColours = form.importantColours;
    return picture;
}

} // namespace

PartAndMask ConvertWithMask(const RgbaPicture& picture, const ConversionTarget& target) {
    if (IsMaskSlot(target.slot)) {
        // Only part slots take a mask; ConvertPictureForSlot sends mask slots to MaskFromAlpha
        // instead.
        throw std::invalid_argument("ConvertWithMask takes a part slot");
    }
    return Split(picture,
                 [&](const RgbaPicture& opaque) { return ConvertForSlot(opaque, target); });
}

PartAndMask TakeIntoOwnTables(const RgbaPicture& picture, const SlotPicture& part,
                              const SlotPicture& mask) {
    // Both tables are searched by NearestColourIndex below, and the part's is handed to
    // ConvertToTable, which takes 1 to 256 entries.
    if (part.colourTable.empty() || mask.colourTable.empty()) {
        throw std::invalid_argument("TakeIntoOwnTables needs colour tables");
    }
    PartAndMask out = Split(picture, [&](const RgbaPicture& opaque) {
        // The part's own table and no dither, so a part already of its table's colours maps to
        // itself; InFormOf then restores its depth and carried values.
        return InFormOf(ConvertToTable(opaque, part.colourTable, false), part);
    });
    // Looked up in the mask's own table, which need not be black-then-white: with white then
    // black, covers becomes 1 and seeThru 0.
    const std::uint8_t covers = NearestColourIndex(mask.colourTable, Black);
    const std::uint8_t seeThru = NearestColourIndex(mask.colourTable, White);
    for (std::uint8_t& pixel : out.mask.pixels) {
        // Split's mask holds only MaskCovers or MaskSeeThru, so this one test remaps every pixel.
        pixel = pixel == MaskCovers ? covers : seeThru;
    }
    out.mask = InFormOf(std::move(out.mask), mask);
    return out;
}

} // namespace tessaly
