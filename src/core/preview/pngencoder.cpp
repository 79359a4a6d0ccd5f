#include "core/preview/pngencoder.h"

#include "core/base/platformerror.h"
#include "core/pictures/partwithmask.h"

#include <memory>
#include <png.h>

namespace tessaly {
namespace {

// The simplified interface of libpng: no error exit, no setjmp; the image object is
// released by png_image_free on every path.
class PngImage {
  public:
    PngImage(int width, int height, png_uint_32 format) {
        image_.version = PNG_IMAGE_VERSION;
        image_.width = static_cast<png_uint_32>(width);
        image_.height = static_cast<png_uint_32>(height);
        image_.format = format;
    }
    ~PngImage() { png_image_free(&image_); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;

    // The longest stream a picture of this size can make.
    png_alloc_size_t MostBytes() const { return PNG_IMAGE_PNG_SIZE_MAX(image_); }
    bool Write(void* memory, png_alloc_size_t* size, const std::uint8_t* pixels) {
        return png_image_write_to_memory(&image_, memory, size, 0, pixels, 0, nullptr) != 0;
    }
    [[noreturn]] void Fail() const {
        throw PlatformError(std::string("PNG error: ") + image_.message);
    }

  private:
    png_image image_{};
};

// Compressed once, into room for the longest stream: asking the library for the length
// first compresses the picture twice. Pages of the room past the stream are never touched.
Bytes Encoded(int width, int height, png_uint_32 format, const std::uint8_t* pixels) {
    PngImage writer(width, height, format);
    png_alloc_size_t size = writer.MostBytes();
    const std::unique_ptr<std::uint8_t[]> room(new std::uint8_t[size]);
    if (writer.Write(room.get(), &size, pixels)) {
        return Bytes(room.get(), room.get() + size);
    }
    writer.Fail();
}

} // namespace

Bytes EncodePng(const RgbImage& image) {
    return Encoded(image.width, image.height, PNG_FORMAT_RGB, image.rgb.data());
}

Bytes EncodePngWithAlpha(const RgbaPicture& picture) {
    if (HasTransparency(picture)) {
        return Encoded(picture.width, picture.height, PNG_FORMAT_RGBA, picture.rgba.data());
    }
    RgbImage opaque{picture.width, picture.height, {}};
    opaque.rgb.reserve(picture.rgba.size() / 4 * 3);
    for (std::size_t at = 0; at < picture.rgba.size(); at += 4) {
        opaque.rgb.insert(opaque.rgb.end(), &picture.rgba[at], &picture.rgba[at + 3]);
    }
    return EncodePng(opaque);
}

} // namespace tessaly
