#include "core/bitmap/bmpcodec.h"
#include "core/pictures/picturereaders.h"

#include <png.h>
#include <string>

namespace tessaly {
namespace {

// libpng's simplified interface: no setjmp; png_image_free releases the reader on every
// path.
class PngReading {
  public:
    explicit PngReading(std::span<const std::uint8_t> bytes) {
        image_.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&image_, bytes.data(), bytes.size())) {
            Fail();
        }
    }
    ~PngReading() { png_image_free(&image_); }
    PngReading(const PngReading&) = delete;
    PngReading& operator=(const PngReading&) = delete;

    int Width() const { return static_cast<int>(image_.width); }
    int Height() const { return static_cast<int>(image_.height); }
    // 16-bit samples without gamma information are taken as the colours they name, as
    // 8-bit ones are, not as linear light (the library's default for them), which would
    // lighten every colour that is not black or white.
    void Read(RgbaPicture& into) {
        image_.format = PNG_FORMAT_RGBA;
        image_.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
        if (!png_image_finish_read(&image_, nullptr, into.rgba.data(), 0, nullptr)) {
            Fail();
        }
    }

  private:
    [[noreturn]] void Fail() const {
        RefuseBitmap(std::string("the PNG data cannot be read (") + image_.message + ")");
    }
    png_image image_{};
};

} // namespace

RgbaPicture DecodePng(std::span<const std::uint8_t> bytes) {
    PngReading reading(bytes);
    CheckPictureSize(reading.Width(), reading.Height());
    RgbaPicture out = RgbaPicture::Transparent(reading.Width(), reading.Height());
    reading.Read(out);
    return out;
}

} // namespace tessaly
