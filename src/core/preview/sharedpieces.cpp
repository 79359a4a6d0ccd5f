#include "core/preview/sharedpieces.h"

#include <cstring>

namespace tessaly {
namespace {

constexpr std::size_t PieceBytes = PieceSize * PieceSize;
// Pieces across the picture the distinct ones are compressed in.
constexpr int GatheredColumns = 20;

std::uint64_t HashOf(const std::uint8_t* piece) {
    std::uint64_t hash = 0x9E3779B97F4A7C15u;
    for (std::size_t at = 0; at < PieceBytes; at += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, piece + at, sizeof word);
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDu;
        hash ^= hash >> 32;
    }
    return hash;
}

} // namespace

SharedPieces::SharedPieces(std::size_t count) : count_(count) {}

bool SharedPieces::Add(std::size_t number, const SlotPicture& picture) {
    if (!sharing_) {
        return false;
    }
    if (pieceOf_.empty()) {
        width_ = picture.width;
        height_ = picture.height;
        colourTable_ = picture.colourTable;
        if (width_ <= 0 || height_ <= 0 || width_ % PieceSize || height_ % PieceSize) {
            Stop();
            return false;
        }
        pieceOf_.resize(count_ *
                        static_cast<std::size_t>(width_ / PieceSize * height_ / PieceSize));
    }
    if (picture.width != width_ || picture.height != height_ ||
        picture.colourTable != colourTable_ ||
        picture.pixels.size() != pieceOf_.size() / count_ * PieceBytes) {
        Stop();
        return false;
    }
    const int columns = width_ / PieceSize;
    const int rows = height_ / PieceSize;
    const std::size_t perPicture = static_cast<std::size_t>(columns * rows);
    std::uint32_t* pieceOf = &pieceOf_[number * perPicture];
    // The picture added last most often has the same piece at the same place.
    const std::uint32_t* before = added_ ? &pieceOf_[*added_ * perPicture] : nullptr;
    added_ = number;
    // Sharing pays while a quarter or fewer of all pieces are distinct: transforming them
    // then costs less than a third of transforming every picture's pieces.
    const std::size_t most = pieceOf_.size() / 4;
    for (int row = 0; row < rows && sharing_; ++row) {
        for (int column = 0; column < columns; ++column) {
            const std::uint8_t* const from =
                &picture.pixels[(static_cast<std::size_t>(row) * PieceSize * width_) +
                                static_cast<std::size_t>(column) * PieceSize];
            *pieceOf++ = before && IsPiece(from, *before) ? *before : PieceAt(from);
            before += before ? 1 : 0;
        }
        if (piecePixels_.size() / PieceBytes > most) {
            Stop();
        }
    }
    return sharing_;
}

// Whether the pixels from `from` on, in rows of the pictures' width, are those of piece
// `number`.
bool SharedPieces::IsPiece(const std::uint8_t* from, std::uint32_t number) const {
    const std::uint8_t* piece = &piecePixels_[number * PieceBytes];
    for (int y = 0; y < PieceSize; ++y, from += width_, piece += PieceSize) {
        if (std::memcmp(from, piece, PieceSize) != 0) {
            return false;
        }
    }
    return true;
}

// The number of the piece whose pixels lie from `from` on, noted as a new one if it is.
std::uint32_t SharedPieces::PieceAt(const std::uint8_t* from) {
    const std::size_t number = piecePixels_.size() / PieceBytes;
    piecePixels_.resize(piecePixels_.size() + PieceBytes);
    std::uint8_t* const piece = &piecePixels_[number * PieceBytes];
    for (int y = 0; y < PieceSize; ++y, from += width_) {
        std::memcpy(piece + static_cast<std::size_t>(y) * PieceSize, from, PieceSize);
    }
    const auto [found, isNew] =
        byHash_.try_emplace(HashOf(piece), static_cast<std::uint32_t>(number));
    if (isNew) {
        return static_cast<std::uint32_t>(number);
    }
    if (std::memcmp(&piecePixels_[found->second * PieceBytes], piece, PieceBytes) == 0) {
        piecePixels_.resize(number * PieceBytes);
        return found->second;
    }
    return static_cast<std::uint32_t>(number); // another piece with the same hash: kept apart
}

void SharedPieces::Stop() {
    sharing_ = false;
    pieceOf_ = {};
    piecePixels_ = {};
    byHash_ = {};
}

bool SharedPieces::Transform(int quality) {
    if (piecePixels_.empty()) {
        Stop(); // no picture was added
    }
    if (!sharing_) {
        return false;
    }
    quality_ = quality;
    const std::size_t distinct = piecePixels_.size() / PieceBytes;
    const std::size_t rows = (distinct + GatheredColumns - 1) / GatheredColumns;
    // The distinct pieces side by side in one picture, compressed once.
    SlotPicture gathered;
    gathered.width = GatheredColumns * PieceSize;
    gathered.height = static_cast<std::int32_t>(rows * PieceSize);
    gathered.colourTable = colourTable_;
    gathered.pixels.resize(static_cast<std::size_t>(gathered.width) * gathered.height);
    for (std::size_t number = 0; number < distinct; ++number) {
        const std::size_t left = number % GatheredColumns * PieceSize;
        const std::size_t top = number / GatheredColumns * PieceSize;
        for (std::size_t y = 0; y < PieceSize; ++y) {
            std::memcpy(&gathered.pixels[(top + y) * gathered.width + left],
                        &piecePixels_[number * PieceBytes + y * PieceSize], PieceSize);
        }
    }
    coefficients_ = PiecesOf(gathered, quality);
    byHash_ = {};
    first_ = EncodePieces(width_, height_, quality, coefficients_, pieceOf_.data());
    coder_ = PieceCoder::From(first_, coefficients_);
    if (coder_ && coder_->Encode(pieceOf_.data()) != first_) {
        coder_.reset();
    }
    return true;
}

Bytes SharedPieces::Encode(std::size_t number) const {
    const std::uint32_t* const pieceOf = PieceNumbersOf(number);
    if (number == 0) {
        return first_;
    }
    return coder_ ? coder_->Encode(pieceOf)
                  : EncodePieces(width_, height_, quality_, coefficients_, pieceOf);
}

} // namespace tessaly
