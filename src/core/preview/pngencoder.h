#pragma once

#include "core/base/bytes.h"
#include "core/preview/rgbimage.h"

namespace tessaly {

// Compresses a colour picture with libpng into memory: 8 bits a channel, RGB, no
// interlace. A library error throws PlatformError "PNG error: <the library's message>";
// the library's memory is always released.
Bytes EncodePng(const RgbImage& image);

} // namespace tessaly
