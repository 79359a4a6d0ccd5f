#pragma once

#include "core/base/bytes.h"
#include "core/bitmap/anybmp.h"
#include "core/pictures/paletteconversion.h"
#include "core/slots/slotpicture.h"

#include <optional>

namespace tessaly {

// A part and its mask as one picture with transparency: the part's colours where the mask
// covers (its pixel maps to black: alpha 255), fully transparent black elsewhere (alpha 0),
// including where the mask is smaller than the part. The picture has the part's size.
RgbaPicture PartWithMaskPicture(const SlotPicture& part, const SlotPicture& mask);

// Whether any pixel of the picture is not fully opaque.
bool HasTransparency(const RgbaPicture& picture);

// A picture with transparency taken into a part slot: where alpha >= 128 the part takes the
// converted colour (ConvertForSlot rules, the target's table and dither) and the mask
// covers (black); elsewhere the part is black and the mask white. Black inside the opaque
// area stays covered by the mask, never a hole. Both of the picture's size; the mask 1-bit
// with the black-then-white table. For the progress/cancel the target's callback is used.
struct PartAndMask {
    SlotPicture part;
    SlotPicture mask;
};
PartAndMask ConvertWithMask(const RgbaPicture& picture, const ConversionTarget& target);

// A picture with transparency taken back into a part and its mask as they are: each keeps
// its colour table, depth and carried values and takes the picture's size. The part's
// opaque pixels become the nearest entry of its own table (no dither; an equal entry
// whenever there is one), its see-through pixels the entry nearest black; the mask's entry
// nearest black covers the opaque pixels, the one nearest white the others. A part of its
// table's colours, black where its mask is white, comes back unchanged from
// PartWithMaskPicture.
PartAndMask TakeIntoOwnTables(const RgbaPicture& picture, const SlotPicture& part,
                              const SlotPicture& mask);

// A picture converted for a slot. A picture with transparency gives a part slot its mask
// too (ConvertWithMask) and a mask slot its picture from the transparency alone
// (MaskFromAlpha); any other converts as ConvertForSlot does, with no mask. The editor and
// tessaly-pac convert take pictures in through it.
struct ConvertedPicture {
    SlotPicture picture;
    std::optional<SlotPicture> mask;
};
ConvertedPicture ConvertPictureForSlot(const RgbaPicture& rgba, const ConversionTarget& target);

// A mask slot's picture from transparency alone: black where alpha >= 128, else white.
SlotPicture MaskFromAlpha(const RgbaPicture& picture);

// A PNG (8-bit RGBA, or RGB when every pixel is opaque) of the picture, through libpng.
// Made beside EncodePng (core/preview/pngencoder.cpp), whose errors it throws.
Bytes EncodePngWithAlpha(const RgbaPicture& picture);

} // namespace tessaly
