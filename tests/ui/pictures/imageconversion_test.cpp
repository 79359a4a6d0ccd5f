#include "core/base/platformerror.h"
#include "core/bitmap/bmpcodec.h"
#include "ui/pictures/imageconversion.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace tessaly {
namespace {

Bytes Encoded(const QImage& image, const char* format) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return {data.begin(), data.end()};
}

// A PNG drawn elsewhere, with see-through pixels: opaque red, half-covered red, nothing.
QImage RedWithAlpha() {
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(1, 0, qRgba(255, 0, 0, 128));
    image.setPixel(2, 0, qRgba(0, 0, 0, 0));
    return image;
}

// The alpha decides, at 128 and above opaque: a part takes the colour there and its mask
// covers, elsewhere the part is black and its mask white; a mask slot takes the alpha alone.
TEST(ImageConversion, PngWithAlphaGivesAPartItsMask) {
    const Bytes png = Encoded(RedWithAlpha(), "PNG");
    const SlotPicture current;
    const ConvertedPicture part = ConvertImageFileForSlot(png, {Slot::Room, &current});
    EXPECT_EQ(part.picture.bitsPerPixel, 8);
    EXPECT_EQ(part.picture.pixels, (std::vector<std::uint8_t>{35, 35, BlackIndex}));
    ASSERT_TRUE(part.mask);
    EXPECT_EQ(part.mask->bitsPerPixel, 1);
    EXPECT_EQ(part.mask->pixels, (std::vector<std::uint8_t>{0, 0, 1}));
    const ConvertedPicture mask = ConvertImageFileForSlot(png, {MaskOf(Slot::Room), &current});
    EXPECT_EQ(mask.picture.bitsPerPixel, 1);
    EXPECT_EQ(mask.picture.pixels, (std::vector<std::uint8_t>{0, 0, 1}));
    EXPECT_FALSE(mask.mask);
}

TEST(ImageConversion, BmpGoesThroughTheCoreReaderAndNonsenseIsRefused) {
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(0, 0, 238));
    image.setPixel(1, 0, qRgb(255, 255, 255));
    const SlotPicture current;
    const Bytes bmp = Encoded(image, "BMP");
    const ConvertedPicture opaque = ConvertImageFileForSlot(bmp, {Slot::Bed, &current});
    EXPECT_EQ(opaque.picture.pixels, (std::vector<std::uint8_t>{235, 0}));
    EXPECT_FALSE(opaque.mask); // no transparency: the mask stays as it is
    const Bytes nonsense{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'};
    EXPECT_THROW(ConvertImageFileForSlot(nonsense, {Slot::Bed, &current}), PlatformError);
}

} // namespace
} // namespace tessaly
