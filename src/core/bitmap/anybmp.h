#pragma once

#include "core/slots/slotpicture.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tessaly {

// A picture in plain colours: red, green, blue and alpha for each pixel, rows from the
// top. Made from files drawn elsewhere before they are converted for a slot.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    static RgbaPicture Transparent(int width, int height);
    const std::uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
    void Set(int x, int y, Rgb colour, std::uint8_t alpha = 255);
};

// Decodes a BMP file of any standard form into plain colours: an info header of 12
// bytes (the old core header) or of 40 bytes or more; 1, 2, 4, 8, 16, 24 or 32 bits per
// pixel; uncompressed, run-length encoded (RLE8, RLE4) or with bit-field masks; rows
// bottom-up or top-down. The pixel rows start where the file header says when that lies
// past the colour table, else right after it. Pixels are opaque unless bit fields give
// an alpha mask; pixels a run-length file skips are transparent; an index past the
// colour table reads as black. Sizes are held to the limits of DecodeBmp; anything else
// throws PlatformError with the invalid-bitmap text and a reason.
RgbaPicture DecodeAnyBmp(std::span<const std::uint8_t> bytes);

} // namespace tessaly
