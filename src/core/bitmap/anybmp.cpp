/*
 * Decodes a BMP file held in memory into an RGBA picture. ReadLayout reads and checks the header,
 * reads the bit masks and colour table, and finds where the pixel rows start. DecodeAnyBmp then
 * hands run-length files to RunDecoder and all others to DecodeRows, which decodes each stored row
 * with DecodeRow. Both start from a picture whose bytes are all zero, so pixels the data never
 * sets keep zero in every channel, alpha included. A malformed or unsupported file stops at
 * RefuseBitmap.
 */
#include "core/bitmap/anybmp.h"

#include "core/base/bytes.h"
#include "core/bitmap/bmpcodec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>

namespace tessaly {
namespace {

constexpr std::size_t FileHeaderSize = 14;
constexpr std::uint32_t CoreHeaderSize = 12;
constexpr std::uint32_t InfoHeaderSize = 40;

enum Compression : std::uint32_t { Plain = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, AlphaFields = 6 };

// Red, green, blue and alpha bit masks of a pixel of more than eight bits.
using Masks = std::array<std::uint32_t, 4>;

// Either header kind fills this; a 12-byte core header leaves compression Plain and coloursUsed 0,
// so the checks after ReadHeader treat both kinds alike.
struct Header {
    std::uint32_t size = 0;
    std::int32_t width = 0;
    std::int64_t height = 0; // negative: rows stored top-down
    std::uint16_t planes = 1;
    std::uint16_t bitsPerPixel = 0;
    std::uint32_t compression = Plain;
    std::uint32_t coloursUsed = 0;
};

// Where the parts of a checked file lie.
struct Layout {
    Header header;
    Masks masks{};
    std::vector<Rgb> table;
    // Byte offset of the first stored pixel row.
    std::size_t rowsAt = 0;
};

Header ReadHeader(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') {
        RefuseBitmap("no \"BM\" signature");
    }
    // Eighteen bytes are needed before the header size at offset 14 can be read.
    if (bytes.size() < FileHeaderSize + 4) {
        RefuseBitmap("the header is cut short");
    }
    Header h;
    h.size = U32At(bytes, FileHeaderSize);
    if (h.size != CoreHeaderSize && h.size < InfoHeaderSize) {
        RefuseBitmap("an info header of " + std::to_string(h.size) + " bytes is not supported");
    }
    // bytes.size() is at least 18 here, so the subtraction cannot wrap.
    if (bytes.size() - FileHeaderSize < h.size) {
        RefuseBitmap("the header is cut short");
    }
    if (h.size == CoreHeaderSize) {
        // A core header stores width and height as unsigned 16-bit values, so its rows are always
        // bottom-up.
        h.width = U16At(bytes, 18);
        h.height = U16At(bytes, 20);
        h.planes = U16At(bytes, 22);
        h.bitsPerPixel = U16At(bytes, 24);
        return h;
    }
    h.width = static_cast<std::int32_t>(U32At(bytes, 18));
    // The height is read as a signed 32-bit value and widened, so negating even the most negative
    // height in CheckHeader cannot overflow.
    h.height = static_cast<std::int32_t>(U32At(bytes, 22));
    h.planes = U16At(bytes, 26);
    h.bitsPerPixel = U16At(bytes, 28);
    h.compression = U32At(bytes, 30);
    h.coloursUsed = U32At(bytes, 46);
    return h;
}

bool DepthFitsCompression(const Header& h) {
    switch (h.compression) {
    case Plain:
        // Plain accepts 1, 2, 4, 8, 16, 32 and 24 bits; a depth of 0 fails both tests.
        return std::has_single_bit(h.bitsPerPixel) ? h.bitsPerPixel <= 32 : h.bitsPerPixel == 24;
    case Rle8:
        // Run-length files must be bottom-up; RunDecoder builds its picture from the height as it
        // stands.
        return h.bitsPerPixel == 8 && h.height > 0;
    case Rle4:
        return h.bitsPerPixel == 4 && h.height > 0;
    case BitFields:
    case AlphaFields:
        return h.bitsPerPixel == 16 || h.bitsPerPixel == 32;
    default:
        return false;
    }
}

void CheckHeader(const Header& h) {
    if (h.planes != 1) {
        RefuseBitmap("the number of planes is not 1");
    }
    if (!DepthFitsCompression(h)) {
        RefuseBitmap(std::to_string(h.bitsPerPixel) + " bits per pixel with compression " +
                     std::to_string(h.compression) + " are not supported");
    }
    const std::int64_t rows = h.height < 0 ? -h.height : h.height;
    const bool sidesOk =
        h.width > 0 && rows > 0 && h.width <= MaxBitmapSide && rows <= MaxBitmapSide;
    // Both sides are 64-bit here, so the product cannot overflow before it is compared.
    if (!sidesOk || h.width * rows > MaxBitmapPixels) {
        RefuseBitmap("a size of " + std::to_string(h.width) + " x " + std::to_string(h.height) +
                     " pixels is not supported");
    }
    // Only indexed depths are limited here; for deeper pixels a count of entries is still skipped
    // in ReadLayout.
    if (h.bitsPerPixel <= 8 && h.coloursUsed > (1u << h.bitsPerPixel)) {
        RefuseBitmap("the colour table claims " + std::to_string(h.coloursUsed) + " entries");
    }
}

// The bit masks and where the colour table starts: masks of a bit-field file lie in
// an info header of 52 bytes or more, else right after a 40-byte one.
std::size_t ReadMasks(std::span<const std::uint8_t> bytes, const Header& h, Masks& masks) {
    std::size_t tableAt = FileHeaderSize + h.size;
    if (h.compression != BitFields && h.compression != AlphaFields) {
        // 16 bits get five bits per channel and 32 bits get eight, with no alpha; indexed depths
        // also get masks here, but DecodeRow never reads them.
        masks = h.bitsPerPixel == 16 ? Masks{0x7C00, 0x03E0, 0x001F, 0}
                                     : Masks{0xFF0000, 0xFF00, 0xFF, 0};
        return tableAt;
    }
    const bool inHeader = h.size >= 52;
    const std::size_t at = inHeader ? FileHeaderSize + InfoHeaderSize : tableAt;
    // For example, a 40-byte header with BitFields takes three masks at offset 54, and the colour
    // table moves 12 bytes later.
    const std::size_t count =
        inHeader ? (h.size >= 56 ? 4 : 3) : (h.compression == BitFields ? 3 : 4);
    // at is never past the end of the header, which was checked to be present, so this cannot
    // wrap.
    if (bytes.size() - at < 4 * count) {
        RefuseBitmap("the bit masks are cut short");
    }
    for (std::size_t i = 0; i < count; ++i) {
        masks[i] = U32At(bytes, at + 4 * i);
    }
    return inHeader ? tableAt : tableAt + 4 * count;
}

Layout ReadLayout(std::span<const std::uint8_t> bytes) {
    Layout layout;
    layout.header = ReadHeader(bytes);
    const Header& h = layout.header;
    CheckHeader(h);
    const std::size_t tableAt = ReadMasks(bytes, h, layout.masks);
    const std::size_t entryBytes = h.size == CoreHeaderSize ? 3 : 4;
    const std::uint32_t listed =
        h.coloursUsed ? h.coloursUsed : (h.bitsPerPixel <= 8 ? 1u << h.bitsPerPixel : 0);
    // The min keeps the subtraction from wrapping, and dividing avoids overflowing entryBytes
    // times listed.
    if ((bytes.size() - std::min(bytes.size(), tableAt)) / entryBytes < listed) {
        RefuseBitmap("the colour table is cut short");
    }
    if (h.bitsPerPixel <= 8) {
        for (std::uint32_t i = 0; i < listed; ++i) {
            const std::size_t at = tableAt + entryBytes * i;
            // Table entries are stored blue, green, red.
            layout.table.push_back(Rgb{bytes[at + 2], bytes[at + 1], bytes[at]});
        }
    }
    const std::size_t tableEnd = tableAt + entryBytes * listed;
    const std::uint32_t declared = U32At(bytes, 10);
    // For example, an 8-bit file with a 40-byte header and 256 entries has a table ending at 1078;
    // a declared offset before that or past the end is ignored.
    layout.rowsAt = declared >= tableEnd && declared < bytes.size() ? declared : tableEnd;
    return layout;
}

std::uint8_t Channel(std::uint32_t value, std::uint32_t mask) {
    if (mask == 0) {
        return 0;
    }
    const int shift = std::countr_zero(mask);
    // For example, mask 0x7C00 gives shift 10 and top 31; a level of 16 becomes (4080 + 15) / 31 =
    // 132, and 31 becomes 255.
    const std::uint64_t top = (std::uint64_t{1} << std::bit_width(mask >> shift)) - 1;
    const std::uint64_t level = (value & mask) >> shift;
    return static_cast<std::uint8_t>((level * 255 + top / 2) / top);
}

Rgb TableColour(const std::vector<Rgb>& table, unsigned index) {
    // An index beyond the table gives a default Rgb instead of reading out of range.
    return index < table.size() ? table[index] : Rgb{};
}

void DecodeRow(const std::uint8_t* row, const Layout& layout, int y, RgbaPicture& out) {
    const int depth = layout.header.bitsPerPixel;
    const Masks& m = layout.masks;
    for (int x = 0; x < out.width; ++x) {
        if (depth <= 8) {
            const int bit = x * depth;
            // Pixels are packed from the high bit down: at depth 4, x = 3 has bit 12 and shift 0,
            // the low nibble of byte 1.
            const unsigned index = (row[bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
            out.Set(x, y, TableColour(layout.table, index));
        } else if (depth == 24) {
            out.Set(x, y, Rgb{row[3 * x + 2], row[3 * x + 1], row[3 * x]});
        } else {
            const std::span<const std::uint8_t> pixel(row + x * depth / 8, depth / 8);
            // Pixel values are little-endian; with no alpha mask the pixel is opaque.
            const std::uint32_t v = depth == 16 ? U16At(pixel, 0) : U32At(pixel, 0);
            out.Set(x, y, Rgb{Channel(v, m[0]), Channel(v, m[1]), Channel(v, m[2])},
                    m[3] ? Channel(v, m[3]) : 255);
        }
    }
}

RgbaPicture DecodeRows(std::span<const std::uint8_t> bytes, const Layout& layout) {
    const Header& h = layout.header;
    const bool topDown = h.height < 0;
    const int rows = static_cast<int>(topDown ? -h.height : h.height);
    const auto stride = static_cast<std::size_t>(BmpRowStride(h.width, h.bitsPerPixel));
    // Dividing instead of multiplying keeps a huge stride times row count from overflowing.
    if ((bytes.size() - layout.rowsAt) / stride < static_cast<std::size_t>(rows)) {
        RefuseBitmap("the pixel rows are cut short");
    }
    RgbaPicture out = RgbaPicture::Transparent(h.width, rows);
    for (int r = 0; r < rows; ++r) {
        // In a bottom-up file the first stored row is the last row of the picture.
        DecodeRow(&bytes[layout.rowsAt + r * stride], layout, topDown ? r : rows - 1 - r, out);
    }
    return out;
}

// Run-length rows, bottom-up: runs of one index (two alternating ones in RLE4), and
// escapes for the end of a row, the end of the picture, a jump, and literal indices.
// What lies outside the picture is dropped.
class RunDecoder {
  public:
    RunDecoder(std::span<const std::uint8_t> bytes, const Layout& layout)
        : bytes_(bytes), layout_(layout), four_(layout.header.compression == Rle4),
          out_(RgbaPicture::Transparent(layout.header.width,
                                        static_cast<int>(layout.header.height))) {}

    RgbaPicture Decode() {
        std::size_t at = layout_.rowsAt;
        // Decoding stops at the end of the data or once every row has been passed, so Put never
        // sees a row outside the picture.
        while (at + 1 < bytes_.size() && row_ < out_.height) {
            const int count = bytes_[at];
            const int value = bytes_[at + 1];
            at += 2;
            if (count > 0) {
                for (int i = 0; i < count; ++i) {
                    // A run in RLE4 alternates the high nibble, on even i, with the low nibble.
                    Put(i, four_ ? (i % 2 ? value & 15 : value >> 4) : value);
                }
                Advance(count);
            } else if (value == 0) {
                x_ = 0;
                ++row_;
            } else if (value == 1) {
                break;
            } else if (value == 2) {
                at = Jump(at);
            } else {
                at = Literal(at, value);
            }
        }
        return std::move(out_);
    }

  private:
    void Put(int i, unsigned index) {
        if (x_ + i < out_.width) {
            out_.Set(x_ + i, out_.height - 1 - row_, TableColour(layout_.table, index));
        }
    }
    // x_ is clamped to the width, so Put drops anything past the right edge.
    void Advance(int n) { x_ = std::min(x_ + n, out_.width); }

    std::size_t Jump(std::size_t at) {
        if (bytes_.size() - at < 2) {
            RefuseBitmap("the pixel runs are cut short");
        }
        Advance(bytes_[at]);
        // The row may jump past the top; the loop condition in Decode then ends decoding.
        row_ += bytes_[at + 1];
        return at + 2;
    }

    std::size_t Literal(std::size_t at, int n) {
        // An RLE4 literal of 5 indices takes 3 bytes and, padded to a 16-bit boundary, advances 4.
        const std::size_t length = four_ ? (n + 1) / 2 : n;
        if (bytes_.size() - at < length) {
            RefuseBitmap("the pixel runs are cut short");
        }
        for (int i = 0; i < n; ++i) {
            const std::uint8_t b = bytes_[at + (four_ ? i / 2 : i)];
            Put(i, four_ ? (i % 2 ? b & 15 : b >> 4) : b);
        }
        Advance(n);
        return at + (length + 1) / 2 * 2; // literals end on a 16-bit boundary
    }

    std::span<const std::uint8_t> bytes_;
    // Held by reference: the decoder must not outlive the layout it was given.
    const Layout& layout_;
    bool four_;
    RgbaPicture out_;
    int x_ = 0;
    int row_ = 0;
};

} // namespace

RgbaPicture RgbaPicture::Transparent(int width, int height) {
    // Zero-filled bytes, four per pixel: red, green, blue, alpha.
    return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
}

void RgbaPicture::Set(int x, int y, Rgb colour, std::uint8_t alpha) {
    // Rows are stored top to bottom without padding; the index is not checked, so callers keep x
    // and y inside the picture.
    std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    p[0] = colour.red;
    p[1] = colour.green;
    p[2] = colour.blue;
    p[3] = alpha;
}

RgbaPicture DecodeAnyBmp(std::span<const std::uint8_t> bytes) {
    const Layout layout = ReadLayout(bytes);
    const std::uint32_t compression = layout.header.compression;
    // The run-length check above has already refused these compressions unless rows are stored
    // bottom-up.
    if (compression == Rle8 || compression == Rle4) {
        return RunDecoder(bytes, layout).Decode();
    }
    return DecodeRows(bytes, layout);
}

} // namespace tessaly
