// ConvertPictureFileForSlot on any bytes (BMP, PNG, JPEG), the first byte choosing the
// slot and dither: what it accepts becomes a picture of the slot's form that survives
// encoding.

#include "core/pictures/paletteconversion.h"
#include "fuzzsupport.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessaly;
    if (size == 0) {
        return 0;
    }
    const PartSlot slot = data[0] % SlotCount;
    const Bytes file(data + 1, data + size);
    const SlotPicture current = SlotPicture::Blank(1, 1, 8, {{1, 2, 3}, {4, 5, 6}});
    const Bytes palette = RoomPaletteBytes();
    SlotPicture picture;
    try {
        picture = ConvertPictureFileForSlot(file, {slot, &current, palette, (data[0] & 0x80) != 0});
    } catch (const PlatformError&) {
        return 0;
    }
    Require(picture.width > 0 && picture.height > 0, "an accepted picture has a size");
    Require(picture.pixels.size() == static_cast<std::size_t>(picture.width) * picture.height,
            "one index per pixel");
    Require(picture.bitsPerPixel == (IsMaskSlot(slot) ? 1 : 8), "the slot's depth");
    Require(std::all_of(picture.pixels.begin(), picture.pixels.end(),
                        [&](std::uint8_t i) { return i < picture.colourTable.size(); }),
            "every index in the table");
    Require(DecodeBmp(EncodeBmp(picture)) == picture, "the picture survives encoding");
    return 0;
}
