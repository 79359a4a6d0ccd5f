#include "core/preview/pngencoder.h"

#include "core/base/platformerror.h"

#include <memory>
#include <png.h>

namespace tessaly {
namespace {

// The simplified interface of libpng: no error exit, no setjmp; the image object is
// released by png_image_free on every path.
class PngImage {
  public:
    explicit PngImage(const RgbImage& image) {
        image_.version = PNG_IMAGE_VERSION;
        image_.width = static_cast<png_uint_32>(image.width);
        image_.height = static_cast<png_uint_32>(image.height);
        image_.format = PNG_FORMAT_RGB;
    }
    ~PngImage() { png_image_free(&image_); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;

    // The longest stream a picture of this size can make.
    png_alloc_size_t MostBytes() const { return PNG_IMAGE_PNG_SIZE_MAX(image_); }
    bool Write(void* memory, png_alloc_size_t* size, const RgbImage& image) {
        return png_image_write_to_memory(&image_, memory, size, 0, image.rgb.data(), 0, nullptr) !=
               0;
    }
    [[noreturn]] void Fail() const {
        throw PlatformError(std::string("PNG error: ") + image_.message);
    }

  private:
    png_image image_{};
};

} // namespace

// Compressed once, into room for the longest stream: asking the library for the length
// first compresses the picture twice. Pages of the room past the stream are never touched.
Bytes EncodePng(const RgbImage& image) {
    PngImage writer(image);
    png_alloc_size_t size = writer.MostBytes();
    const std::unique_ptr<std::uint8_t[]> room(new std::uint8_t[size]);
    if (writer.Write(room.get(), &size, image)) {
        return Bytes(room.get(), room.get() + size);
    }
    writer.Fail();
}

} // namespace tessaly
