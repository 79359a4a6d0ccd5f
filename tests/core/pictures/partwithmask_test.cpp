#include "core/pictures/partwithmask.h"
#include "core/pictures/picturereaders.h"
#include "core/slots/colourmatch.h"

#include <gtest/gtest.h>
#include <random>

namespace tessaly {
namespace {

constexpr Rgb Black{};
constexpr Rgb White{255, 255, 255};
constexpr Rgb Red{255, 0, 0};

std::vector<Rgb> Room() {
    return {RoomPalette().begin(), RoomPalette().end()};
}

std::uint8_t RoomIndex(Rgb colour) {
    return NearestColourIndex(Room(), colour);
}

// A picture from rows of letters: 'k' opaque black, 'r' opaque red, 'h' red of alpha 128,
// 'l' red of alpha 127, '.' fully transparent.
RgbaPicture Drawn(const std::vector<std::string>& rows) {
    RgbaPicture out =
        RgbaPicture::Transparent(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            switch (rows[y][x]) {
            case 'k':
                out.Set(x, y, Black);
                break;
            case 'r':
                out.Set(x, y, Red);
                break;
            case 'h':
                out.Set(x, y, Red, 128);
                break;
            case 'l':
                out.Set(x, y, Red, 127);
                break;
            default:
                break;
            }
        }
    }
    return out;
}

TEST(PartWithMask, PartShowsWhereTheMaskIsBlackAndNowhereElse) {
    SlotPicture part = SlotPicture::Blank(3, 2, 8, {Red, White, Black});
    part.pixels = {0, 1, 2, 1, 0, 0};
    // A mask of another table and one column short: black is what covers.
    SlotPicture mask = SlotPicture::Blank(2, 2, 8, {White, {1, 1, 1}, Black});
    mask.pixels = {2, 2, 1, 0};
    const RgbaPicture out = PartWithMaskPicture(part, mask);
    ASSERT_EQ(out.width, 3);
    ASSERT_EQ(out.height, 2);
    const std::vector<std::uint8_t> expected{
        255, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 0, // top: red, white, beyond the mask
        0,   0, 0, 0,   0,   0,   0,   0,   0, 0, 0, 0, // bottom: not black in the mask
    };
    EXPECT_EQ(out.rgba, expected);
    EXPECT_TRUE(HasTransparency(out));
    EXPECT_FALSE(HasTransparency(Drawn({"kr", "rk"})));
    EXPECT_TRUE(HasTransparency(Drawn({"kr", "rh"})));
}

// Opaque black stays in the part and covered by the mask; alpha decides at 128.
TEST(PartWithMask, TransparencyBecomesTheMaskAndBlackIsNoHole) {
    const RgbaPicture picture = Drawn({".kkk.", "lkrkh", ".kkk."});
    const std::vector<std::uint8_t> mask{1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1};
    const std::uint8_t k = RoomIndex(Black);
    const std::uint8_t r = RoomIndex(Red);
    const std::vector<std::uint8_t> part{k, k, k, k, k, k, k, r, k, r, k, k, k, k, k};
    for (const bool dither : {false, true}) {
        const SlotPicture current;
        ConversionTarget target{Slot::Bed, &current};
        target.dither = dither;
        const PartAndMask out = ConvertWithMask(picture, target);
        EXPECT_EQ(out.mask.pixels, mask);
        EXPECT_EQ(out.mask.bitsPerPixel, 1);
        EXPECT_EQ(out.mask.colourTable, MaskColourTable());
        EXPECT_EQ(out.part.pixels, part);
        EXPECT_EQ(out.part.colourTable, Room());
    }
    EXPECT_EQ(MaskFromAlpha(picture).pixels, mask);
    EXPECT_THROW(ConvertWithMask(picture, {MaskOf(Slot::Bed)}), std::invalid_argument);
}

// Where dither leaves error on a see-through pixel, the part is still black there.
TEST(PartWithMask, DitheredSeeThroughStaysBlack) {
    RgbaPicture picture = RgbaPicture::Transparent(40, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            picture.Set(x, y, {200, 150, 37}, (x + y) % 3 ? 255 : 0);
        }
    }
    ConversionTarget target{Slot::Room};
    target.dither = true;
    const PartAndMask out = ConvertWithMask(picture, target);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            ASSERT_EQ(out.mask.At(x, y) == 1, (x + y) % 3 == 0) << x << "," << y;
            if (out.mask.At(x, y) == 1) {
                ASSERT_EQ(out.part.ColourAt(x, y), Black) << x << "," << y;
            }
        }
    }
}

// A part of its table's colours, black where its mask is white, comes back unchanged
// through a picture with transparency and its PNG.
TEST(PartWithMask, RoundTripsThroughAPng) {
    std::mt19937 random(24);
    for (int round = 0; round < 4; ++round) {
        const int width = 1 + static_cast<int>(random() % 50);
        const int height = 1 + static_cast<int>(random() % 30);
        SlotPicture part = SlotPicture::Blank(width, height, 8, Room());
        SlotPicture mask = SlotPicture::Blank(width, height, 1, MaskColourTable());
        for (std::size_t i = 0; i < part.pixels.size(); ++i) {
            mask.pixels[i] = static_cast<std::uint8_t>(random() % 2);
            // Opaque black too: a covered black pixel is no hole.
            part.pixels[i] = RoomIndex(mask.pixels[i] ? Black : RoomPalette()[random() % 256]);
        }
        const RgbaPicture picture = PartWithMaskPicture(part, mask);
        const Bytes png = EncodePngWithAlpha(picture);
        EXPECT_EQ(png[25], HasTransparency(picture) ? 6 : 2); // colour type: RGBA or RGB
        const RgbaPicture read = DecodePng(png);
        EXPECT_EQ(read.rgba, picture.rgba);
        const PartAndMask back = ConvertWithMask(read, {Slot::Room});
        EXPECT_EQ(back.part, part) << "round " << round;
        EXPECT_EQ(back.mask, mask) << "round " << round;
    }
    const RgbaPicture opaque = Drawn({"kr"});
    EXPECT_EQ(EncodePngWithAlpha(opaque)[25], 2);
    EXPECT_EQ(DecodePng(EncodePngWithAlpha(opaque)).rgba, opaque.rgba);
}

} // namespace
} // namespace tessaly
