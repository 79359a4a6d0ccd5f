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

// What lies under see-through pixels decides: black for a part (its see-through colour,
// nearest the half-covered red too), white for a mask.
TEST(ImageConversion, PngWithAlphaComesInThroughTheImageReaders) {
    const Bytes png = Encoded(RedWithAlpha(), "PNG");
    const SlotPicture current;
    const SlotPicture part = ConvertImageFileForSlot(png, {Slot::Room, &current});
    EXPECT_EQ(part.bitsPerPixel, 8);
    EXPECT_EQ(part.pixels, (std::vector<std::uint8_t>{35, 219, 255})); // (128, 0, 0): ramp red 136
    const SlotPicture mask = ConvertImageFileForSlot(png, {MaskOf(Slot::Room), &current});
    EXPECT_EQ(mask.bitsPerPixel, 1);
    EXPECT_EQ(mask.pixels, (std::vector<std::uint8_t>{0, 1, 1}));
}

TEST(ImageConversion, BmpGoesThroughTheCoreReaderAndNonsenseIsRefused) {
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(0, 0, 238));
    image.setPixel(1, 0, qRgb(255, 255, 255));
    const SlotPicture current;
    const Bytes bmp = Encoded(image, "BMP");
    EXPECT_EQ(ConvertImageFileForSlot(bmp, {Slot::Bed, &current}).pixels,
              (std::vector<std::uint8_t>{235, 0}));
    const Bytes nonsense{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'};
    EXPECT_THROW(ConvertImageFileForSlot(nonsense, {Slot::Bed, &current}), PlatformError);
}

} // namespace
} // namespace tessaly
