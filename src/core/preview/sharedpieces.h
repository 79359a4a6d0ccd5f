#pragma once

#include "core/base/bytes.h"
#include "core/preview/jpegencoder.h"
#include "core/preview/piececoder.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tessaly {

// JPEG files of pictures that have most of their 16x16 pieces in common, as the states
// of one room have: each distinct piece is transformed and coded once, and each file is
// written from the codes of its pieces (PieceCoder), the same bytes as EncodeJpeg gives
// the picture alone. The first file is written by the library; the coder is used only
// when it writes that file the same, else the library writes each from the
// coefficients. Sharing pays only while few pieces are distinct; once too many are, or a
// picture does not fit (another size or colour table, a size not made of whole pieces),
// it stops and the pictures are to be encoded each on its own.
class SharedPieces {
  public:
    // Room for `count` pictures.
    explicit SharedPieces(std::size_t count);

    // Notes the pieces of picture `number` (below count); false once sharing has stopped.
    bool Add(std::size_t number, const SlotPicture& picture);
    // Transforms the distinct pieces at a JPEG quality, once all pictures are added; false
    // when sharing has stopped. Throws PlatformError on a library error.
    bool Transform(int quality);
    bool Sharing() const { return sharing_; }
    // The file of picture `number` at that quality, after Transform; several threads may
    // call it at once.
    Bytes Encode(std::size_t number) const;
    // Stops sharing: the pictures are then encoded each on its own.
    void Stop();

    // While sharing: the pieces of picture `number` as added, row by row; the pixels of a
    // piece, PieceSize rows of PieceSize; the colour table of them all.
    const std::uint32_t* PieceNumbersOf(std::size_t number) const {
        return &pieceOf_[number * (pieceOf_.size() / count_)];
    }
    const std::uint8_t* PixelsOf(std::uint32_t piece) const {
        return &piecePixels_[std::size_t{piece} * PieceSize * PieceSize];
    }
    // How many distinct pieces there can be: every piece of every picture.
    std::size_t MostPieces() const { return pieceOf_.size(); }
    const std::vector<Rgb>& ColourTable() const { return colourTable_; }

  private:
    bool IsPiece(const std::uint8_t* from, std::uint32_t number) const;
    std::uint32_t PieceAt(const std::uint8_t* from);

    std::size_t count_;
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgb> colourTable_;
    bool sharing_ = true;
    std::optional<std::size_t> added_;      // the picture added last
    std::vector<std::uint32_t> pieceOf_;    // count_ pictures' pieces, row by row each
    std::vector<std::uint8_t> piecePixels_; // the distinct pieces' pixels, row by row
    std::unordered_map<std::uint64_t, std::uint32_t> byHash_;
    int quality_ = 0;
    std::vector<PieceCoefficients> coefficients_;
    Bytes first_;                     // the first picture's file, as the library wrote it
    std::optional<PieceCoder> coder_; // when it writes that file the same
};

} // namespace tessaly
