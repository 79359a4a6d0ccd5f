/*
 * Decodes JPEG bytes into an RGBA picture through libjpeg. JpegReading owns the decompression
 * object, and each of its Header and Rows steps sets a setjmp point, so an error that jumps back
 * makes the step return false. DecodeJpeg then calls Fail, which throws with libjpeg's formatted
 * message. The picture size is checked before the pixel buffer is allocated.
 */
#include "core/bitmap/bmpcodec.h"
#include "core/pictures/picturereaders.h"
#include "core/preview/jpegerrorjump.h"

#include <array>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <string>

namespace tessaly {
namespace {

// A libjpeg decompression that its destructor always ends. Its steps hold no object with
// a destructor, since an error jumps back into them; each answers whether it went well.
class JpegReading {
  public:
    explicit JpegReading(std::span<const std::uint8_t> bytes) {
        info_.err = jpeg_std_error(&error_.manager);
        SetUpErrors(error_.manager);
        jpeg_create_decompress(&info_);
        jpeg_mem_src(&info_, bytes.data(), static_cast<unsigned long>(bytes.size()));
    }
    ~JpegReading() { jpeg_destroy_decompress(&info_); }
    JpegReading(const JpegReading&) = delete;
    JpegReading& operator=(const JpegReading&) = delete;

    bool Header() {
        if (setjmp(error_.jump)) {
            return false;
        }
        jpeg_read_header(&info_, TRUE);
        // Requests four bytes per pixel to match RgbaPicture's layout. This must be set after the
        // header is read and before decompression starts.
        info_.out_color_space = JCS_EXT_RGBA;
        return true;
    }
    int Width() const { return static_cast<int>(info_.image_width); }
    int Height() const { return static_cast<int>(info_.image_height); }
    // Rows of RGBA from the top into the picture's pixels.
    bool Rows(std::uint8_t* pixels) {
        if (setjmp(error_.jump)) {
            return false;
        }
        jpeg_start_decompress(&info_);
        // output_width is known only once jpeg_start_decompress has run.
        const std::size_t rowBytes = std::size_t{info_.output_width} * 4;
        while (info_.output_scanline < info_.output_height) {
            // Each scanline is written straight into its row of the caller's buffer, one row per
            // call.
            JSAMPROW row = pixels + info_.output_scanline * rowBytes;
            jpeg_read_scanlines(&info_, &row, 1);
        }
        jpeg_finish_decompress(&info_);
        return true;
    }
    [[noreturn]] void Fail() {
        std::array<char, JMSG_LENGTH_MAX> message{};
        // Formats the last error libjpeg recorded on this decompression.
        error_.manager.format_message(reinterpret_cast<j_common_ptr>(&info_), message.data());
        RefuseBitmap(std::string("the JPEG data cannot be read (") + message.data() + ")");
    }

  private:
    jpeg_decompress_struct info_{};
    ErrorJump error_{};
};

} // namespace

RgbaPicture DecodeJpeg(std::span<const std::uint8_t> bytes) {
    JpegReading reading(bytes);
    if (!reading.Header()) {
        reading.Fail();
    }
    // Runs before Transparent allocates width times height times 4 bytes.
    CheckPictureSize(reading.Width(), reading.Height());
    RgbaPicture out = RgbaPicture::Transparent(reading.Width(), reading.Height());
    if (!reading.Rows(out.rgba.data())) {
        reading.Fail();
    }
    return out;
}

} // namespace tessaly
