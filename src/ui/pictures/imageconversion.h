#pragma once

#include "core/pictures/partwithmask.h"

#include <QImage>

namespace tessaly {

// The file starts with a BMP file's signature.
bool LooksLikeBmp(std::span<const std::uint8_t> file);

// The plain colours of an image that Qt's readers made, for the core's conversion.
RgbaPicture RgbaOf(QImage image);

// A picture file's plain colours: BMP, PNG and JPEG through the core's readers, anything
// else through Qt's image readers, held to the BMP reader's size limits before any pixel
// is read. Throws PlatformError with the invalid-bitmap text when neither reads the bytes.
RgbaPicture DecodeImageFile(std::span<const std::uint8_t> file);

// A picture file's bytes converted for a slot (see ConvertPictureForSlot): BMP, PNG and
// JPEG through the core's readers, as tessaly-pac converts them, anything else through
// Qt's image readers (GIF, WebP, ...), held to the BMP reader's size limits before any
// pixel is read. Throws PlatformError with the invalid-bitmap text when neither reads the
// bytes; the slot is not touched.
ConvertedPicture ConvertImageFileForSlot(std::span<const std::uint8_t> file,
                                         const ConversionTarget& target);

} // namespace tessaly
