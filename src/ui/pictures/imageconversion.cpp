/*
 * Decodes picture files into plain RGBA pictures. The core's readers are tried first, and Qt's
 * image readers take any other format, checked against the BMP reader's size limits both from the
 * header and after reading. Conversion for a slot then runs on the decoded picture.
 */
#include "ui/pictures/imageconversion.h"

#include "core/bitmap/bmpcodec.h"
#include "core/pictures/partwithmask.h"
#include "core/pictures/picturereaders.h"

#include <QBuffer>
#include <QImageReader>

namespace tessaly {
namespace {

QImage ReadWithinLimits(std::span<const std::uint8_t> file) {
    // fromRawData does not copy the bytes, so file must outlive the buffer and the reader.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()),
                                              static_cast<qsizetype>(file.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    const bool sideOk = size.width() <= MaxBitmapSide && size.height() <= MaxBitmapSide;
    // When the header gives no size, the size is invalid and this check is skipped; the check
    // after reading still applies. The product is taken in 64 bits so that two large sides cannot
    // overflow int.
    if (size.isValid() &&
        (!sideOk || std::int64_t{size.width()} * size.height() > MaxBitmapPixels)) {
        RefuseBitmap("a size of " + std::to_string(size.width()) + " x " +
                     std::to_string(size.height()) + " pixels is not supported");
    }
    // Qt takes the limit in megabytes: four bytes a pixel, shifted down by 20 bits.
    reader.setAllocationLimit(static_cast<int>(MaxBitmapPixels * 4 >> 20));
    QImage image = reader.read();
    const bool withinLimits = image.width() <= MaxBitmapSide && image.height() <= MaxBitmapSide;
    if (image.isNull() || !withinLimits) {
        RefuseBitmap("not a picture that the image readers know (" +
                     reader.errorString().toStdString() + ")");
    }
    return image;
}

} // namespace

bool LooksLikeBmp(std::span<const std::uint8_t> file) {
    return file.size() >= 2 && file[0] == 'B' && file[1] == 'M';
}

RgbaPicture RgbaOf(QImage rgba) {
    rgba.convertTo(QImage::Format_RGBA8888); // in place where Qt can: one picture less
    RgbaPicture out = RgbaPicture::Transparent(rgba.width(), rgba.height());
    const auto rowBytes = static_cast<std::size_t>(rgba.width()) * 4;
    for (int y = 0; y < rgba.height(); ++y) {
        const uchar* row = rgba.constScanLine(y);
        std::copy(row, row + rowBytes,
                  out.rgba.begin() + static_cast<std::ptrdiff_t>(y * rowBytes));
    }
    return out;
}

RgbaPicture DecodeImageFile(std::span<const std::uint8_t> file) {
    // The core's readers go first; Qt's are used only when they return nothing.
    if (std::optional<RgbaPicture> known = DecodeKnownPicture(file)) {
        return std::move(*known);
    }
    return RgbaOf(ReadWithinLimits(file)); // Qt's picture is gone when this returns
}

ConvertedPicture ConvertImageFileForSlot(std::span<const std::uint8_t> file,
                                         const ConversionTarget& target) {
    return ConvertPictureForSlot(DecodeImageFile(file), target);
}

} // namespace tessaly
