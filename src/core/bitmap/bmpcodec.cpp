/*
 * Writes and reads uncompressed BMP files of 1 or 8 bits per pixel for a SlotPicture. Every reader
 * goes through CheckedLayout: it reads the info header, checks it, and proves that the colour
 * table and every pixel row lie within the bytes. DecodeBmp, ViewBmp and CheckBmp all start there,
 * so they refuse the same files with the same texts. PictureFields then copies the header fields
 * and the colour table, and AppendRow unpacks the rows. EncodeBmp writes the headers and the
 * table, zero-fills the pixel area, and then PackRow fills each row, bottom-up.
 */
#include "core/bitmap/bmpcodec.h"

#include "core/base/platformerror.h"
#include "core/base/wholefile.h"

#include <algorithm>

namespace tessaly {
namespace {

// The file header: the "BM" signature, the file size, two reserved fields and the pixel offset;
// the info header starts right after it.
constexpr std::size_t FileHeaderSize = 14;
// The size of the info header that EncodeBmp writes, and the smallest one CheckInfoHeader accepts,
// so the 12-byte core header is refused.
constexpr std::uint32_t InfoHeaderSize = 40;

// Bits of a 1-bit row are ORed in, most significant bit first, so the row must already be zero;
// EncodeBmp zero-fills it. Only bit 0 of each pixel is kept. For example, x = 10 sets bit 0x80 >>
// 2 = 0x20 of byte 1.
void PackRow(const SlotPicture& picture, int y, std::uint8_t* row) {
    // Picture pixels are one byte each, row after row from the top.
    const std::uint8_t* source = &picture.pixels[static_cast<std::size_t>(y) * picture.width];
    if (picture.bitsPerPixel == 8) {
        std::copy(source, source + picture.width, row);
        return;
    }
    for (int x = 0; x < picture.width; ++x) {
        if (source[x] & 1) {
            row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
    }
}

// Appends one row's pixels, one byte each, so that the pixels are never zero-filled
// first; a 1-bit row is unpacked into `unpacked` (width bytes) on the way.
void AppendRow(const std::uint8_t* row, int bitsPerPixel, std::vector<std::uint8_t>& unpacked,
               std::vector<std::uint8_t>& pixels) {
    // unpacked.size() is the width, so only the pixels are copied and the row's padding is
    // skipped.
    if (bitsPerPixel == 8) {
        pixels.insert(pixels.end(), row, row + unpacked.size());
        return;
    }
    // Pixel x is in byte x / 8, at shift 7 - x % 8. For example, x = 9 reads bit 6 of byte 1.
    for (std::size_t x = 0; x < unpacked.size(); ++x) {
        unpacked[x] = static_cast<std::uint8_t>((row[x / 8] >> (7 - x % 8)) & 1);
    }
    pixels.insert(pixels.end(), unpacked.begin(), unpacked.end());
}

// The 40-byte info header in file order, without the image-size field at offset 20, which
// ReadInfoHeader skips.
struct InfoHeader {
    std::uint32_t size;
    std::int32_t width;
    std::int32_t height;
    std::uint16_t planes;
    std::uint16_t bitsPerPixel;
    std::uint32_t compression;
    std::int32_t xPelsPerMeter;
    std::int32_t yPelsPerMeter;
    std::uint32_t coloursUsed;
    std::uint32_t importantColours;
};

// Checks the signature and that all 54 header bytes are present before reading any field.
InfoHeader ReadInfoHeader(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') {
        RefuseBitmap("no \"BM\" signature");
    }
    if (bytes.size() < FileHeaderSize + InfoHeaderSize) {
        RefuseBitmap("the header is cut short");
    }
    const std::size_t at = FileHeaderSize;
    // Width and height are read as signed, so a top-down file (negative height) comes out negative
    // and CheckInfoHeader refuses it.
    return InfoHeader{U32At(bytes, at),
                      static_cast<std::int32_t>(U32At(bytes, at + 4)),
                      static_cast<std::int32_t>(U32At(bytes, at + 8)),
                      U16At(bytes, at + 12),
                      U16At(bytes, at + 14),
                      U32At(bytes, at + 16),
                      static_cast<std::int32_t>(U32At(bytes, at + 24)),
                      static_cast<std::int32_t>(U32At(bytes, at + 28)),
                      U32At(bytes, at + 32),
                      U32At(bytes, at + 36)};
}

void CheckInfoHeader(const InfoHeader& h, std::size_t fileSize) {
    // The whole info header, whatever size it claims, must fit in the file; this keeps tableAt
    // within the bytes for CheckedLayout.
    if (h.size < InfoHeaderSize || FileHeaderSize + h.size > fileSize) {
        RefuseBitmap("an info header of " + std::to_string(h.size) + " bytes is not supported");
    }
    if (h.planes != 1) {
        RefuseBitmap("the number of planes is not 1");
    }
    if (h.bitsPerPixel != 1 && h.bitsPerPixel != 8) {
        RefuseBitmap(std::to_string(h.bitsPerPixel) + " bits per pixel are not supported");
    }
    if (h.compression != 0) {
        RefuseBitmap("compressed bitmaps are not supported");
    }
    const bool sidesOk =
        h.width > 0 && h.height > 0 && h.width <= MaxBitmapSide && h.height <= MaxBitmapSide;
    // The product is taken in 64 bits. For example, 32768 x 32768 = 2^30 passes the side check but
    // is refused against the 2^24 limit.
    if (!sidesOk || std::int64_t{h.width} * h.height > MaxBitmapPixels) {
        RefuseBitmap("a size of " + std::to_string(h.width) + " x " + std::to_string(h.height) +
                     " pixels is not supported");
    }
    // At most 2 entries for 1 bit and 256 for 8 bits.
    if (h.coloursUsed > (1u << h.bitsPerPixel)) {
        RefuseBitmap("the colour table claims " + std::to_string(h.coloursUsed) + " entries");
    }
}

// Where the parts of a checked BMP file lie.
struct BmpLayout {
    InfoHeader header;
    // The table's entry count: coloursUsed, or 2^bitsPerPixel when that is 0.
    std::uint32_t colours;
    // Byte offset of the colour table: 14 plus the info header's own size.
    std::size_t tableAt;
    // The rows are taken to start right after the colour table; the file header's pixel-offset
    // field is not read.
    std::size_t rowsAt;
    std::size_t stride;
};

BmpLayout CheckedLayout(std::span<const std::uint8_t> bytes) {
    const InfoHeader h = ReadInfoHeader(bytes);
    CheckInfoHeader(h, bytes.size());
    // A coloursUsed of 0 means a full table: 2 entries for 1 bit, 256 for 8 bits.
    const std::uint32_t colours = h.coloursUsed ? h.coloursUsed : 1u << h.bitsPerPixel;
    const std::size_t tableAt = FileHeaderSize + h.size;
    // The check subtracts rather than adds, so it cannot overflow; tableAt is at most the file
    // size, as CheckInfoHeader proved.
    if (bytes.size() - tableAt < std::size_t{4} * colours) {
        RefuseBitmap("the colour table is cut short");
    }
    const std::size_t rowsAt = tableAt + std::size_t{4} * colours;
    const auto stride = static_cast<std::size_t>(BmpRowStride(h.width, h.bitsPerPixel));
    // Dividing rather than multiplying height by stride avoids overflow; stride is never 0 because
    // width > 0.
    if ((bytes.size() - rowsAt) / stride < static_cast<std::size_t>(h.height)) {
        RefuseBitmap("the pixel rows are cut short");
    }
    return BmpLayout{h, colours, tableAt, rowsAt, stride};
}

// A checked BMP file's picture without its pixels.
SlotPicture PictureFields(std::span<const std::uint8_t> bytes, const BmpLayout& layout) {
    const InfoHeader& h = layout.header;
    SlotPicture picture;
    picture.width = h.width;
    picture.height = h.height;
    picture.bitsPerPixel = h.bitsPerPixel;
    picture.xPelsPerMeter = h.xPelsPerMeter;
    picture.yPelsPerMeter = h.yPelsPerMeter;
    picture.importantColours = h.importantColours;
    picture.colourTable.reserve(layout.colours);
    for (std::size_t i = 0; i < layout.colours; ++i) {
        const std::size_t at = layout.tableAt + 4 * i;
        // Each entry is stored as blue, green, red and a reserved byte; the reserved byte is
        // dropped.
        picture.colourTable.push_back(Rgb{bytes[at + 2], bytes[at + 1], bytes[at]});
    }
    return picture;
}

} // namespace

void RefuseBitmap(const std::string& reason) {
    throw PlatformError("Invalid bitmap: " + reason);
}

std::int64_t BmpRowStride(std::int64_t width, int bitsPerPixel) {
    // Rounds the row's bits up to a multiple of 32, in bytes. For example, width 10 at 1 bit gives
    // 4 bytes, and at 8 bits gives (80 + 31) / 32 * 4 = 12.
    return (width * bitsPerPixel + 31) / 32 * 4;
}

Bytes EncodeBmp(const SlotPicture& picture) {
    const auto colours = static_cast<std::uint32_t>(picture.colourTable.size());
    const auto stride =
        static_cast<std::uint32_t>(BmpRowStride(picture.width, picture.bitsPerPixel));
    const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(picture.height);
    // 54 is the 14-byte file header plus the 40-byte info header.
    const std::uint32_t pixelOffset = 54 + 4 * colours;
    Bytes out;
    out.reserve(pixelOffset + imageSize);
    out.push_back('B');
    out.push_back('M');
    AppendU32(out, pixelOffset + imageSize);
    // The two 16-bit reserved fields, written together as 0.
    AppendU32(out, 0);
    AppendU32(out, pixelOffset);
    AppendU32(out, InfoHeaderSize);
    AppendU32(out, static_cast<std::uint32_t>(picture.width));
    AppendU32(out, static_cast<std::uint32_t>(picture.height));
    AppendU16(out, 1);
    AppendU16(out, picture.bitsPerPixel);
    AppendU32(out, 0);
    AppendU32(out, imageSize);
    AppendU32(out, static_cast<std::uint32_t>(picture.xPelsPerMeter));
    AppendU32(out, static_cast<std::uint32_t>(picture.yPelsPerMeter));
    AppendU32(out, colours);
    AppendU32(out, picture.importantColours);
    for (const Rgb& c : picture.colourTable) {
        out.insert(out.end(), {c.blue, c.green, c.red, 0});
    }
    // Zero-fills the pixel area, so the padding bytes are 0 and PackRow can OR bits in.
    out.resize(out.size() + imageSize, 0);
    for (int y = 0; y < picture.height; ++y) {
        // The picture's row y goes to file row height - 1 - y. For example, with height 3, row 0
        // is written last.
        const std::size_t fileRow = static_cast<std::size_t>(picture.height - 1 - y);
        PackRow(picture, y, &out[pixelOffset + fileRow * stride]);
    }
    return out;
}

void CheckBmp(std::span<const std::uint8_t> bytes) {
    CheckedLayout(bytes);
}

SlotPicture DecodeBmp(std::span<const std::uint8_t> bytes) {
    const BmpLayout layout = CheckedLayout(bytes);
    const InfoHeader& h = layout.header;
    SlotPicture picture = PictureFields(bytes, layout);
    picture.pixels.reserve(static_cast<std::size_t>(h.width) * h.height);
    // Reused for every row, so a 1-bit row is unpacked without a new allocation each time.
    std::vector<std::uint8_t> unpacked(static_cast<std::size_t>(h.width));
    for (int y = 0; y < h.height; ++y) {
        const std::size_t fileRow = static_cast<std::size_t>(h.height - 1 - y);
        AppendRow(&bytes[layout.rowsAt + fileRow * layout.stride], h.bitsPerPixel, unpacked,
                  picture.pixels);
    }
    return picture;
}

std::optional<BmpView> ViewBmp(std::span<const std::uint8_t> bytes) {
    const BmpLayout layout = CheckedLayout(bytes);
    // A 1-bit file still goes through every check first, so a bad file throws rather than giving
    // nullopt.
    if (layout.header.bitsPerPixel != 8) {
        return std::nullopt;
    }
    const auto lastRow = static_cast<std::size_t>(layout.header.height - 1);
    // The pointer is into the caller's bytes and is only valid while they are. For example, with
    // height 2, stride 12 and rowsAt 1078, top is 1090 and the next row down is 1078.
    return BmpView{PictureFields(bytes, layout), &bytes[layout.rowsAt + lastRow * layout.stride],
                   -static_cast<std::ptrdiff_t>(layout.stride)};
}

void WriteBmpFile(const SlotPicture& picture, const std::string& path) {
    WriteFileAtomically(path, EncodeBmp(picture));
}

RemoveFileOnExit WriteScratchBmpFile(const SlotPicture& picture, const std::string& path) {
    return WriteScratchFile(path, EncodeBmp(picture));
}

SlotPicture ReadBmpFile(const std::string& path) {
    // The file's size is capped at MaxBmpFileBytes before it is decoded.
    return DecodeBmp(ReadWholeFile(path, MaxBmpFileBytes));
}

} // namespace tessaly
