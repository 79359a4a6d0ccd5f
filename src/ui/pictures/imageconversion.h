#pragma once

#include "core/pictures/paletteconversion.h"

#include <QImage>
#include <optional>

namespace tessaly {

// The file starts with a BMP file's signature.
bool LooksLikeBmp(std::span<const std::uint8_t> file);

// The plain colours of an image that Qt's readers made, for the core's conversion.
RgbaPicture RgbaOf(QImage image);

// A picture converted for a slot. A picture with transparency gives a part slot its mask
// too (ConvertWithMask) and a mask slot its picture from the transparency alone
// (MaskFromAlpha); any other converts as ConvertForSlot does, with no mask.
struct ConvertedPicture {
    SlotPicture picture;
    std::optional<SlotPicture> mask;
};
ConvertedPicture ConvertPictureForSlot(const RgbaPicture& rgba, const ConversionTarget& target);

// A picture file's bytes converted for a slot (see ConvertPictureForSlot): BMP, PNG and
// JPEG through the core's readers, as tessaly-pac converts them, anything else through
// Qt's image readers (GIF, WebP, ...), held to the BMP reader's size limits before any
// pixel is read. Throws PlatformError with the invalid-bitmap text when neither reads the
// bytes; the slot is not touched.
ConvertedPicture ConvertImageFileForSlot(std::span<const std::uint8_t> file,
                                         const ConversionTarget& target);

} // namespace tessaly
