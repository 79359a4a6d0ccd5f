#pragma once

#include "core/base/bytes.h"
#include "core/preview/jpegencoder.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tessaly {

// Writes baseline JPEG files of pictures made of known pieces (PieceCoefficients) with an
// entropy coder of its own: each piece's AC codes are made once and copied into every
// file that has the piece, where the library would code them again in each file. The
// headers and Huffman tables are read from a file the library made (EncodePieces), so
// that the files are the ones the library writes.
class PieceCoder {
  public:
    // Null when `sample` is not a file this coder can follow: one baseline frame of three
    // components sampled 2x2, 1x1 and 1x1 and a size made of whole pieces, one scan of
    // them all, no restarts; or when a piece has a value its tables cannot code.
    static std::optional<PieceCoder> From(const Bytes& sample,
                                          const std::vector<PieceCoefficients>& pieces);
    // The file of a picture of the sample's size whose pieces are
    // pieces[pieceOf[row * columns + column]].
    Bytes Encode(const std::uint32_t* pieceOf) const;

    struct Code {
        std::uint16_t bits = 0;
        std::uint8_t length = 0; // 0: the table has no code for the value
    };
    using Table = std::array<Code, 256>;

  private:
    // One component of a piece: the DC values of its first and last block, and its codes
    // after the first block's DC difference as `length` bits from word `at` of codes_,
    // the first bit the highest of the word.
    struct ComponentCodes {
        std::uint32_t at = 0;
        std::uint32_t length = 0;
        std::int16_t firstDc = 0;
        std::int16_t lastDc = 0;
    };

    bool CodePieces(const std::vector<PieceCoefficients>& pieces);

    Bytes header_; // everything up to the coded data
    std::uint32_t columns_ = 0;
    std::uint32_t rows_ = 0;
    std::array<Table, 3> dcTables_; // by component
    std::array<Table, 3> acTables_;
    std::vector<std::uint64_t> codes_;
    std::vector<ComponentCodes> components_; // three for each piece
    std::vector<std::uint32_t> mostBitsOf_;  // each piece's coded bits at most
};

} // namespace tessaly
