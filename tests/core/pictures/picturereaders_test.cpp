#include "core/base/platformerror.h"
#include "core/pictures/picturereaders.h"
#include "core/preview/jpegencoder.h"
#include "core/preview/pngencoder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <zlib.h>

namespace tessaly {
namespace {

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
            EXPECT_LE(std::abs(got[0] - want.red) + std::abs(got[1] - want.green) +
                          std::abs(got[2] - want.blue),
                      picture == &*png ? 0 : 12);
            EXPECT_EQ(got[3], 255);
        }
    }
}

TEST(PictureReaders, RefusedWithAReason) {
    const Bytes png = EncodePng(Stripes());
    Bytes cut = png;
    cut.resize(cut.size() - 20);
    const Bytes jpeg = EncodeJpeg(Stripes(), 80);
    const std::pair<Bytes, const char*> cases[] = {
        {WithPngWidth(png, 40000), "a size of 40000 x 8 pixels is not supported"},
        {WithPngWidth(png, 3000000), "the PNG data cannot be read (Invalid IHDR data)"},
        {cut, "the PNG data cannot be read"},
        {Bytes(jpeg.begin(), jpeg.begin() + 40), "the JPEG data cannot be read"},
    };
    for (const auto& [bytes, reason] : cases) {
        try {
            DecodeKnownPicture(bytes);
            ADD_FAILURE() << reason;
        } catch (const PlatformError& error) {
            EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
        }
    }
    EXPECT_FALSE(DecodeKnownPicture(Bytes{'G', 'I', 'F', '8'}));
}

} // namespace
} // namespace tessaly
