#pragma once

#include "core/bitmap/anybmp.h"
#include "core/slots/catalogue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

namespace tessaly {

// Converting a picture drawn elsewhere into the form of a slot: part pictures to 8 bits
// in a fixed colour table, masks to black and white.

// Told every few rows how many rows of how many are converted (0 before the first);
// answering false stops the conversion with ConversionCancelled.
using ConversionProgress = std::function<bool(int done, int rows)>;

// A conversion stopped by its progress callback: nothing was made.
class ConversionCancelled : public std::runtime_error {
  public:
    ConversionCancelled() : std::runtime_error("The conversion was cancelled") {}
};

// The slot a picture is converted for, and what the conversion takes from there.
struct ConversionTarget {
    PartSlot slot = 0;
    // The picture the slot holds now: a letter keeps its colour table.
    const SlotPicture* current = nullptr;
    // The palette file's bytes (see ReadPaletteFile), none when it cannot be read.
    std::optional<std::span<const std::uint8_t>> palette{};
    // Spread the error of inexact colours over the neighbours.
    bool dither = false;
    // Told how far the conversion is; none: not told.
    ConversionProgress progress{};
};

// The colour table a part picture converted for the slot takes: a letter keeps the table
// of the picture it replaces, when that has entries (the letters carry colours of their
// own); every other part takes the palette's 256 entries, or RoomPalette when there is
// no palette or it holds fewer than 1024 bytes.
std::vector<Rgb> ConversionTable(const ConversionTarget& target);

// An 8-bit picture in the table (1 to 256 entries): each pixel, first laid over black by
// its alpha (so what is see-through becomes black, the see-through colour of a part),
// becomes the index of the entry nearest in colour by the composition's measure
// (NearestColourIndex: an equal entry whenever there is one). With dither the error of
// each inexact pixel is spread to the pixels right and below (Floyd-Steinberg); a pixel
// of a table colour keeps that entry and passes no error on, and a pixel becomes black
// (a part's see-through colour) only where its own nearest entry is black. Memory beyond the
// picture made stays within a few megabytes whatever the colours (NearestColourSearch).
SlotPicture ConvertToTable(const RgbaPicture& source, std::vector<Rgb> table, bool dither,
                           const ConversionProgress& progress = {});

// A 1-bit mask with the black-then-white table: each pixel, first laid over white by its
// alpha, is white where its lightness is at least half, black elsewhere.
SlotPicture ConvertToMask(const RgbaPicture& source, const ConversionProgress& progress = {});

// The conversion for the target's slot: ConvertToMask for a mask slot, ConvertToTable
// with the ConversionTable for a part picture; told progress as the target says.
SlotPicture ConvertForSlot(const RgbaPicture& source, const ConversionTarget& target);

// The same for a BMP file of any form (see DecodeAnyBmp, whose errors it throws).
SlotPicture ConvertBmpForSlot(std::span<const std::uint8_t> file, const ConversionTarget& target);

// The same for a BMP, PNG or JPEG file (see DecodeKnownPicture, whose errors it throws);
// any other file throws PlatformError with the invalid-bitmap text.
SlotPicture ConvertPictureFileForSlot(std::span<const std::uint8_t> file,
                                      const ConversionTarget& target);

// Splits a picture by its alpha into a part and its mask: a pixel of alpha 128 or more is
// opaque (its colour kept, the mask black: the part covers the room there), any other is
// see-through (made black, the mask white). Returns the 1-bit mask with the black-then-white
// table; the picture is left fully opaque.
SlotPicture SplitByAlpha(RgbaPicture& picture);

} // namespace tessaly
