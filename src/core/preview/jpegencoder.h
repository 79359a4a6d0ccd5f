#pragma once

#include "core/base/bytes.h"
#include "core/preview/rgbimage.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace tessaly {

// Compresses a colour picture with libjpeg into memory: jpeg_set_defaults, then
// jpeg_set_quality(quality, force baseline); colour (YCbCr, JFIF), sequential, rows
// from the top. A library error throws PlatformError "JPEG エラー #<message number>";
// the library's own error exit is never taken and its memory is always released.
Bytes EncodeJpeg(const RgbImage& image, int quality);
// The same for a picture whose rows are asked for in order: row(y) gives row y as RGB,
// valid until the next call. row must not throw.
Bytes EncodeJpeg(int width, int height, int quality,
                 const std::function<const std::uint8_t*(int y)>& row);
// The same for a palettised picture, each pixel as its colour-table colour (an index past
// the table as black), converted a row at a time as the library asks for it.
Bytes EncodeJpeg(const SlotPicture& picture, int quality);

// The coefficients the compression above gives a 16x16 piece of a picture whose width
// and height are multiples of 16: its four luminance blocks (left to right, then top to
// bottom), then its blue and its red difference block, each 64 quantised coefficients in
// the library's natural order. They depend on the piece's pixels alone, so that equal
// pieces of different pictures have equal coefficients.
inline constexpr int PieceSize = 16;
struct PieceCoefficients {
    std::array<std::array<std::int16_t, 64>, 6> blocks;
};

// The pieces of a palettised picture (width and height multiples of PieceSize), row by
// row: the picture compressed as EncodeJpeg compresses it and the coefficients read back.
std::vector<PieceCoefficients> PiecesOf(const SlotPicture& picture, int quality);

// The file EncodeJpeg makes of a picture of that size, made from the coefficients of its
// pieces: pieceOf[row * (width / PieceSize) + column] is the index in `pieces` of each.
Bytes EncodePieces(int width, int height, int quality, const std::vector<PieceCoefficients>& pieces,
                   const std::uint32_t* pieceOf);

// The preview's export quality.
inline constexpr int PreviewJpegQuality = 80;

} // namespace tessaly
