/*
 * Tests that DecodeKnownPicture and DecodePng read PNG and JPEG data into RGBA pictures and refuse
 * broken or oversize data with a PlatformError whose text gives the reason. An unknown format
 * returns nothing. WithPngWidth edits a PNG header to provoke the refusals. SixteenBitPng writes
 * 16-bit grey or RGB files with a tRNS colour through libpng to check how deep samples and their
 * transparent colour come in.
 */
#include "core/base/platformerror.h"
#include "core/pictures/picturereaders.h"
#include "core/preview/jpegencoder.h"
#include "core/preview/pngencoder.h"

#include <csetjmp>
#include <cstdlib>
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

namespace tessaly {
namespace {

// 16 by 8 pixels, left half one colour and right half another; the points checked, (1, 1) and (14,
// 6), lie away from the edge between the halves.
RgbImage Stripes() {
    RgbImage image = RgbImage::Filled(16, 8, {});
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            image.Set(x, y, x < 8 ? Rgb{200, 40, 10} : Rgb{20, 90, 240});
        }
    }
    return image;
}

// A PNG whose header gives another width, its checksum made right again.
Bytes WithPngWidth(Bytes png, std::uint32_t width) {
    for (int k = 0; k < 4; ++k) {
        png[16 + k] = static_cast<std::uint8_t>(width >> (24 - 8 * k));
    }
    // The CRC covers the chunk type and its 13 data bytes, 17 bytes from offset 12, and is stored
    // at offset 29 right after them.
    const auto crc = static_cast<std::uint32_t>(crc32(0, &png[12], 17));
    for (int k = 0; k < 4; ++k) {
        png[29 + k] = static_cast<std::uint8_t>(crc >> (24 - 8 * k));
    }
    return png;
}

TEST(PictureReaders, PngAndJpegComeInAsTheirColours) {
    const RgbImage stripes = Stripes();
    const std::optional<RgbaPicture> png = DecodeKnownPicture(EncodePng(stripes));
    const std::optional<RgbaPicture> jpeg = DecodeKnownPicture(EncodeJpeg(stripes, 95));
    ASSERT_TRUE(png && jpeg);
    for (const RgbaPicture* picture : {&*png, &*jpeg}) {
        ASSERT_EQ(picture->width, 16);
        ASSERT_EQ(picture->height, 8);
        for (const auto& [x, y] : {std::pair{1, 1}, std::pair{14, 6}}) {
            const Rgb want = stripes.At(x, y);
            const std::uint8_t* got = picture->At(x, y);
            // The sum of channel differences must be 0 for PNG and at most 12 for JPEG at quality
            // 95.
            EXPECT_LE(std::abs(got[0] - want.red) + std::abs(got[1] - want.green) +
                          std::abs(got[2] - want.blue),
                      picture == &*png ? 0 : 12);
            // Neither encoded form carries alpha here, so every pixel comes in opaque.
            EXPECT_EQ(got[3], 255);
        }
    }
}

TEST(PictureReaders, RefusedWithAReason) {
    const Bytes png = EncodePng(Stripes());
    Bytes cut = png;
    cut.resize(cut.size() - 20);
    const Bytes jpeg = EncodeJpeg(Stripes(), 80);
    // A width of 40000 gets past the PNG reader but is refused for its size. 3000000 is refused
    // inside libpng, and libpng's own message is carried in the reason. Cutting 20 bytes off the
    // PNG, or keeping only 40 bytes of the JPEG, leaves data that cannot be decoded.
    const std::pair<Bytes, const char*> cases[] = {
        {WithPngWidth(png, 40000), "a size of 40000 x 8 pixels is not supported"},
        {WithPngWidth(png, 3000000), "the PNG data cannot be read (Invalid IHDR data)"},
        {cut, "the PNG data cannot be read"},
        {Bytes(jpeg.begin(), jpeg.begin() + 40), "the JPEG data cannot be read"},
    };
    for (const auto& [bytes, reason] : cases) {
        // A call that returns without throwing counts as a failure; a thrown error must contain
        // its reason text.
        try {
            DecodeKnownPicture(bytes);
            ADD_FAILURE() << reason;
        } catch (const PlatformError& error) {
            EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
        }
    }
    // An unrecognised signature gives an empty result rather than an error.
    EXPECT_FALSE(DecodeKnownPicture(Bytes{'G', 'I', 'F', '8'}));
}

// A 16-bit PNG written by libpng: grey (one sample a pixel) or RGB (three), with a tRNS
// colour of the same form. Empty when the library fails.
Bytes SixteenBitPng(int width, int height, const std::vector<std::uint16_t>& samples,
                    const std::vector<std::uint16_t>& transparent) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // One transparent sample means grey and three mean RGB; that count is also the number of
    // samples per pixel.
    const bool grey = transparent.size() == 1;
    const auto perRow = static_cast<std::size_t>(width) * transparent.size();
    std::vector<png_byte> rows(samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        rows[2 * i] = static_cast<png_byte>(samples[i] >> 8); // big-endian in the file
        rows[2 * i + 1] = static_cast<png_byte>(samples[i]);
    }
    std::vector<png_bytep> rowPointers;
    for (int y = 0; y < height; ++y) {
        // Row y starts perRow two-byte samples after the one above it.
        rowPointers.push_back(&rows[y * perRow * 2]);
    }
    png_color_16 colour{};
    // For grey only gray matters; for RGB, red, green and blue take the three samples in order.
    colour.gray = transparent[0];
    colour.red = transparent[0];
    colour.green = transparent.back();
    colour.blue = transparent.back();
    if (!grey) {
        colour.green = transparent[1];
    }
    // libpng reports errors by a longjmp back here, which takes the else branch and leaves the
    // result empty; the structures are destroyed on both paths.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(
            png, &out,
            [](png_structp p, png_bytep data, png_size_t size) {
                auto* bytes = static_cast<Bytes*>(png_get_io_ptr(p));
                bytes->insert(bytes->end(), data, data + size);
            },
            nullptr);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                     16, grey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        // No palette alpha entries, only the single transparent colour.
        png_set_tRNS(png, info, nullptr, 0, &colour);
        png_set_rows(png, info, rowPointers.data());
        // The identity transform writes the rows as given, at 16 bits a sample.
        png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    } else {
        out.clear();
    }
    png_destroy_write_struct(&png, &info);
    return out;
}

// 16-bit samples come in as their top byte scaled to 8 bits, unchanged by any gamma; the
// tRNS colour is see-through, whole 16 bits compared (a sample equal in its top byte
// only stays opaque).
TEST(PictureReaders, SixteenBitPngWithATransparentColour) {
    struct Case {
        const char* name;
        std::vector<std::uint16_t> samples; // two pixels
        std::vector<std::uint16_t> transparent;
        std::vector<std::uint8_t> rgba;
    };
    // In "grey", 0x8080 comes in as 128, and 0x1234 equals the tRNS grey, so it is see-through. In
    // "top byte alike", 0x1235 shares the top byte 0x12 with the tRNS grey yet stays opaque as 18.
    const Case cases[] = {
        {"grey", {0x8080, 0x1234}, {0x1234}, {128, 128, 128, 255, 0, 0, 0, 0}},
        {"grey, top byte alike", {0x1235, 0x1234}, {0x1234}, {18, 18, 18, 255, 0, 0, 0, 0}},
        {"RGB",
         {0xFFFF, 0x0000, 0x4040, 0x0102, 0x0304, 0x0506},
         {0x0102, 0x0304, 0x0506},
         {255, 0, 64, 255, 0, 0, 0, 0}},
        {"RGB, top bytes alike",
         {0x0102, 0x0304, 0x0507, 0x0102, 0x0304, 0x0506},
         {0x0102, 0x0304, 0x0506},
         {1, 3, 5, 255, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Bytes png = SixteenBitPng(2, 1, c.samples, c.transparent);
        ASSERT_FALSE(png.empty()) << c.name;
        const RgbaPicture picture = DecodePng(png);
        ASSERT_EQ(picture.width, 2) << c.name;
        ASSERT_EQ(picture.height, 1) << c.name;
        std::vector<std::uint8_t> got = picture.rgba;
        // Once the second pixel is see-through its colour is not checked, so it is zeroed to match
        // the expected bytes.
        if (got[7] == 0) {
            std::fill(got.begin() + 4, got.begin() + 7, 0); // a see-through pixel's colour is free
        }
        EXPECT_EQ(got, c.rgba) << c.name;
    }
}

} // namespace
} // namespace tessaly
