#pragma once

#include "core/bitmap/anybmp.h"

#include <cstdint>
#include <optional>
#include <span>

namespace tessaly {

// The picture files the core reads itself, into plain colours for conversion, so that the
// editor and tessaly-pac convert them with the same code. Each reader holds the picture
// to the BMP reader's size limits before a pixel is read and throws PlatformError with the
// invalid-bitmap text and a reason for anything it cannot read; nothing else is kept.

// A PNG file of any colour type and depth, its colours in 8 bits, its transparency (an
// alpha channel or a tRNS chunk) as alpha.
RgbaPicture DecodePng(std::span<const std::uint8_t> bytes);

// A JPEG file (greyscale, YCbCr or RGB), every pixel opaque.
RgbaPicture DecodeJpeg(std::span<const std::uint8_t> bytes);

// The sizes a reader found in a file's header, refused past the BMP reader's limits.
void CheckPictureSize(std::int64_t width, std::int64_t height);

// A BMP, PNG or JPEG file, told by its first bytes, read by its reader (DecodeAnyBmp,
// DecodePng, DecodeJpeg, whose errors it throws); none for any other file.
std::optional<RgbaPicture> DecodeKnownPicture(std::span<const std::uint8_t> bytes);

} // namespace tessaly
