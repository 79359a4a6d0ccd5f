/*
 * Tests the JPEG coding of previews from pieces of transform coefficients. EncodePieces writes a
 * file from pieces in any arrangement, and with pieces in place it must equal EncodeJpeg. A
 * PieceCoder built from such a sample file must write the same bytes for any arrangement and
 * refuse files it cannot follow. SharedPieces adds pictures, transforms them together, and must
 * encode each one exactly as EncodeJpeg encodes it alone, refusing pictures that don't fit.
 */
#include "core/preview/jpegencoder.h"
#include "core/preview/piececoder.h"
#include "core/preview/sharedpieces.h"
#include "core/slots/catalogue.h"

#include <gtest/gtest.h>
#include <random>

namespace tessaly {
namespace {

constexpr int Width = 320;
constexpr int Height = 240;
// Pieces across times pieces down, each by integer division.
constexpr std::size_t PieceCount = Width / PieceSize * (Height / PieceSize);

// Pictures of the room palette with flat rectangles, edges and noise: long runs of zeros,
// large coefficients and every kind of difference between neighbouring blocks.
class Pictures {
  public:
    explicit Pictures(unsigned seed) : random_(seed) {}

    SlotPicture Make() {
        SlotPicture picture =
            SlotPicture::Blank(Width, Height, 8, {RoomPalette().begin(), RoomPalette().end()});
        // Twelve painted rectangles give flat areas, sharp edges and noise in one picture.
        for (int n = 0; n < 12; ++n) {
            Paint(picture);
        }
        return picture;
    }
    // A few rectangles painted over: most pieces stay as they were.
    void Paint(SlotPicture& picture) {
        // Right and bottom edges are clipped to the picture, so rectangles near an edge come out
        // smaller.
        const int left = Below(Width);
        const int top = Below(Height);
        const int right = std::min(Width, left + 1 + Below(90));
        const int bottom = std::min(Height, top + 1 + Below(70));
        const bool noisy = Below(3) == 0;
        const int colour = Below(256);
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                picture.Set(x, y, static_cast<std::uint8_t>(noisy ? Below(256) : colour));
            }
        }
    }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  private:
    std::mt19937 random_;
};

// The coder writes what the library writes from the same coefficients, in any
// arrangement of the pieces.
TEST(PieceCoder, WritesTheLibrarysFileForAnyArrangementOfPieces) {
    for (unsigned seed : {1u, 2u, 3u}) {
        Pictures pictures(seed);
        const SlotPicture picture = pictures.Make();
        const std::vector<PieceCoefficients> pieces = PiecesOf(picture, PreviewJpegQuality);
        std::vector<std::uint32_t> inPlace(PieceCount);
        // The identity arrangement: piece p in slot p.
        for (std::uint32_t p = 0; p < PieceCount; ++p) {
            inPlace[p] = p;
        }
        const Bytes sample =
            EncodePieces(Width, Height, PreviewJpegQuality, pieces, inPlace.data());
        // The pieces in place must reproduce the library's file exactly.
        ASSERT_EQ(sample, EncodeJpeg(picture, PreviewJpegQuality)) << "seed " << seed;
        const std::optional<PieceCoder> coder = PieceCoder::From(sample, pieces);
        ASSERT_TRUE(coder) << "seed " << seed;
        EXPECT_EQ(coder->Encode(inPlace.data()), sample) << "seed " << seed;
        for (int arrangement = 0; arrangement < 4; ++arrangement) {
            std::vector<std::uint32_t> shuffled(PieceCount);
            for (std::uint32_t& piece : shuffled) {
                // Random arrangements may repeat pieces and leave others out.
                piece = static_cast<std::uint32_t>(pictures.Below(PieceCount));
            }
            EXPECT_EQ(coder->Encode(shuffled.data()),
                      EncodePieces(Width, Height, PreviewJpegQuality, pieces, shuffled.data()))
                << "seed " << seed << ", arrangement " << arrangement;
        }
    }
}

TEST(PieceCoder, RefusesFilesItCannotFollow) {
    const SlotPicture picture = Pictures(4).Make();
    const std::vector<PieceCoefficients> pieces = PiecesOf(picture, PreviewJpegQuality);
    const Bytes sample = EncodeJpeg(picture, PreviewJpegQuality);
    // Finds the baseline start-of-frame marker, 0xFF 0xC0.
    const std::size_t frame = [&] {
        for (std::size_t at = 0; at + 1 < sample.size(); ++at) {
            if (sample[at] == 0xFF && sample[at + 1] == 0xC0) {
                return at;
            }
        }
        return std::size_t{0};
    }();
    ASSERT_NE(frame, 0u);
    Bytes progressive = sample;
    // Marks the frame as progressive instead.
    progressive[frame + 1] = 0xC2;
    Bytes sampledOtherwise = sample;
    // The byte 11 past the marker holds the first component's sampling factors.
    sampledOtherwise[frame + 11] = 0x21; // luminance 2x1
    // Cut inside the frame header, so the file ends before the header is complete.
    Bytes cut(sample.begin(), sample.begin() + static_cast<long>(frame) + 6);
    for (const Bytes* file : {&progressive, &sampledOtherwise, &cut}) {
        EXPECT_FALSE(PieceCoder::From(*file, pieces));
    }
}

// Each file is the one EncodeJpeg makes of the picture alone, whether the pieces are
// shared or, once too many are distinct, not.
TEST(SharedPieces, FilesEqualThoseOfEachPictureAlone) {
    for (const bool mostlyShared : {true, false}) {
        Pictures pictures(5);
        std::vector<SlotPicture> made{pictures.Make()};
        for (int n = 1; n < 8; ++n) {
            // Each picture is the previous one with 2 or 60 more painted patches, so the pieces
            // are either mostly shared or mostly distinct.
            made.push_back(made.back());
            for (int patch = 0; patch < (mostlyShared ? 2 : 60); ++patch) {
                pictures.Paint(made.back());
            }
        }
        SharedPieces shared(made.size());
        for (std::size_t n = 0; n < made.size(); ++n) {
            shared.Add(n, made[n]);
        }
        // Transform reports whether the pictures share their pieces; with 60 patches each, too
        // many are distinct.
        EXPECT_EQ(shared.Transform(PreviewJpegQuality), mostlyShared);
        for (std::size_t n = 0; n < made.size() && shared.Sharing(); ++n) {
            EXPECT_EQ(shared.Encode(n), EncodeJpeg(made[n], PreviewJpegQuality)) << "picture " << n;
        }
    }
}

TEST(SharedPieces, StopsForPicturesThatDoNotFit) {
    const SlotPicture picture = Pictures(6).Make();
    SlotPicture otherTable = picture;
    // One changed colour-table entry is enough for Add to refuse the second picture.
    otherTable.colourTable[7] = {1, 2, 3};
    // A picture 8 columns narrower than the preview is refused, and Transform then fails too.
    SlotPicture notWhole = SlotPicture::Blank(Width - 8, Height, 8, picture.colourTable);
    SharedPieces differentTables(2);
    EXPECT_TRUE(differentTables.Add(0, picture));
    EXPECT_FALSE(differentTables.Add(1, otherTable));
    SharedPieces notWholePieces(1);
    EXPECT_FALSE(notWholePieces.Add(0, notWhole));
    EXPECT_FALSE(notWholePieces.Transform(PreviewJpegQuality));
}

} // namespace
} // namespace tessaly
