#include "core/preview/piececoder.h"

#include <bit>
#include <cstring>
#include <memory>
#include <span>

namespace tessaly {
namespace {

using Code = PieceCoder::Code;
using Table = PieceCoder::Table;

// DC values lie within +-MostDc, so that a difference has 11 bits at most: the DC code
// and its extra bits take 16 + 11 bits at most.
constexpr int MostDc = 1024;
constexpr int MostDcWidth = 11;
constexpr std::uint32_t MostDcBits = 16 + MostDcWidth;

// The natural position of each coefficient in the order it is coded.
constexpr std::array<std::uint8_t, 64> ZigZag = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

int BitWidth(int value) {
    return std::bit_width(static_cast<unsigned>(value < 0 ? -value : value));
}

// A value's extra bits: negative values as their one's complement.
std::uint32_t ExtraBits(int value, int width) {
    return static_cast<std::uint32_t>(value < 0 ? value - 1 : value) & ((1u << width) - 1);
}

std::uint16_t BigEndianAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

// The codes of a Huffman table segment's table: lengths counted per length, then the
// values in code order; codes given in order, one longer at each new length.
bool ReadTable(std::span<const std::uint8_t> segment, std::size_t& at, Table& table) {
    if (at + 16 > segment.size()) {
        return false;
    }
    const std::size_t first = at + 16;
    std::size_t value = first;
    std::uint32_t code = 0;
    for (std::uint8_t length = 1; length <= 16; ++length, code <<= 1) {
        for (std::uint8_t n = 0; n < segment[at + length - 1]; ++n, ++code) {
            if (value >= segment.size() || code >= 1u << length) {
                return false;
            }
            table[segment[value++]] = {static_cast<std::uint16_t>(code), length};
        }
    }
    at = value;
    return true;
}

// Packs codes into 64-bit words, the first bit the highest.
struct Packer {
    std::vector<std::uint64_t>& words;
    std::uint64_t pending = 0; // `count` bits from the top
    int count = 0;
    std::uint32_t total = 0;

    // length 0 to 32; bits below 2^length.
    void Put(std::uint32_t bits, int length) {
        total += static_cast<std::uint32_t>(length);
        if (length == 0) {
            return;
        }
        const std::uint64_t aligned = std::uint64_t{bits} << (64 - length);
        pending |= aligned >> count;
        count += length;
        if (count >= 64) {
            words.push_back(pending);
            count -= 64;
            pending = count > 0 ? aligned << (length - count) : 0;
        }
    }
    // Writes out the last bits; returns how many bits were put in all.
    std::uint32_t Close() {
        if (count > 0) {
            words.push_back(pending);
        }
        return total;
    }
};

// Writes bits into coded data, a 0 after each 0xFF byte so that no marker is seen. The
// caller gives room enough.
class BitSink {
  public:
    explicit BitSink(std::uint8_t* out) : out_(out) {}

    // length 1 to 64; bits below 2^length.
    void Put(std::uint64_t bits, int length) {
        const std::uint64_t aligned = bits << (64 - length);
        buffer_ |= aligned >> used_;
        used_ += length;
        if (used_ >= 64) {
            Emit(buffer_);
            used_ -= 64;
            buffer_ = used_ > 0 ? aligned << (length - used_) : 0;
        }
    }

    // Fills the last byte with one bits; returns the end of what was written.
    std::uint8_t* Finish() {
        if (const int pad = (8 - used_ % 8) % 8; pad > 0) {
            Put((1u << pad) - 1, pad);
        }
        for (int shift = 56; shift > 56 - used_; shift -= 8) {
            EmitByte(static_cast<std::uint8_t>(buffer_ >> shift));
        }
        return out_;
    }

  private:
    void Emit(std::uint64_t word) {
        const std::uint64_t inverted = ~word;
        if (((inverted - 0x0101010101010101u) & ~inverted & 0x8080808080808080u) == 0) {
            const std::uint64_t bigEndian = __builtin_bswap64(word);
            std::memcpy(out_, &bigEndian, 8);
            out_ += 8;
            return;
        }
        for (int shift = 56; shift >= 0; shift -= 8) {
            EmitByte(static_cast<std::uint8_t>(word >> shift));
        }
    }
    // The 0 is always written, and kept only after 0xFF: no branch to mispredict. The
    // room given has a byte to spare for it.
    void EmitByte(std::uint8_t byte) {
        out_[0] = byte;
        out_[1] = 0;
        out_ += byte == 0xFF ? 2 : 1;
    }

    std::uint8_t* out_;
    std::uint64_t buffer_ = 0; // `used_` bits from the top
    int used_ = 0;
};

// What the sample's headers say, read up to the start of its coded data.
struct Headers {
    std::size_t end = 0; // where the coded data starts
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::array<std::uint8_t, 3> ids{};
    std::array<Table, 4> dcTables{};
    std::array<Table, 4> acTables{};
    std::array<std::uint8_t, 3> dcTableOf{};
    std::array<std::uint8_t, 3> acTableOf{};
};

bool ReadFrame(std::span<const std::uint8_t> body, Headers& headers) {
    static constexpr std::array<std::uint8_t, 3> Sampling = {0x22, 0x11, 0x11};
    if (body.size() != 6 + 3 * 3 || body[0] != 8 || body[5] != 3) {
        return false;
    }
    headers.height = BigEndianAt(body, 1);
    headers.width = BigEndianAt(body, 3);
    for (std::size_t c = 0; c < 3; ++c) {
        headers.ids[c] = body[6 + 3 * c];
        if (body[7 + 3 * c] != Sampling[c]) {
            return false;
        }
    }
    return headers.width > 0 && headers.height > 0 && headers.width % PieceSize == 0 &&
           headers.height % PieceSize == 0;
}

bool ReadTables(std::span<const std::uint8_t> body, Headers& headers) {
    for (std::size_t at = 0; at < body.size();) {
        const std::uint8_t kind = body[at] >> 4;
        const std::uint8_t id = body[at] & 15;
        if (kind > 1 || id > 3) {
            return false;
        }
        ++at;
        Table& table = kind == 0 ? headers.dcTables[id] : headers.acTables[id];
        table = {};
        if (!ReadTable(body, at, table)) {
            return false;
        }
    }
    return true;
}

bool ReadScan(std::span<const std::uint8_t> body, Headers& headers) {
    if (body.size() != 1 + 3 * 2 + 3 || body[0] != 3 || body[7] != 0 || body[8] != 63 ||
        body[9] != 0) {
        return false;
    }
    for (std::size_t c = 0; c < 3; ++c) {
        if (body[1 + 2 * c] != headers.ids[c] || (body[2 + 2 * c] >> 4) > 3 ||
            (body[2 + 2 * c] & 15) > 3) {
            return false;
        }
        headers.dcTableOf[c] = body[2 + 2 * c] >> 4;
        headers.acTableOf[c] = body[2 + 2 * c] & 15;
    }
    return true;
}

// Reads one segment before the coded data; false for what the coder does not follow:
// frames other than one baseline frame, and restarts.
bool ReadSegment(std::uint8_t marker, std::span<const std::uint8_t> body, Headers& headers,
                 bool& frame) {
    switch (marker) {
    case 0xC0:
        return !frame && (frame = ReadFrame(body, headers));
    case 0xC4:
        return ReadTables(body, headers);
    case 0xDA:
        return frame && ReadScan(body, headers);
    case 0xDD:
        return false;
    default:
        return marker < 0xC1 || marker > 0xCF;
    }
}

// Reads the segments from the start of image to the start of scan.
std::optional<Headers> ReadHeaders(std::span<const std::uint8_t> file) {
    Headers headers;
    bool frame = false;
    if (file.size() < 4 || file[0] != 0xFF || file[1] != 0xD8) {
        return std::nullopt;
    }
    for (std::size_t at = 2; at + 4 <= file.size();) {
        const std::uint8_t marker = file[at + 1];
        const std::size_t length = BigEndianAt(file, at + 2);
        if (file[at] != 0xFF || length < 2 || at + 2 + length > file.size() ||
            !ReadSegment(marker, file.subspan(at + 4, length - 2), headers, frame)) {
            return std::nullopt;
        }
        at += 2 + length;
        if (marker == 0xDA) {
            headers.end = at;
            return headers;
        }
    }
    return std::nullopt;
}

// Codes a DC difference: its width's code, then its extra bits.
bool PutDc(Packer& packer, const Table& table, int difference) {
    const int width = BitWidth(difference);
    const Code code = table[static_cast<std::size_t>(width)];
    packer.Put(code.bits, code.length);
    packer.Put(ExtraBits(difference, width), width);
    return code.length != 0;
}

// Codes a block's AC coefficients: runs of zeros with the value after them, a run of 16
// as 0xF0, the zeros that end the block as 0x00 (end of block).
bool PutAc(Packer& packer, const Table& table, const std::array<std::int16_t, 64>& block) {
    const auto put = [&](std::uint8_t symbol, std::uint32_t extra, int width) {
        const Code code = table[symbol];
        packer.Put(code.bits, code.length);
        packer.Put(extra, width);
        return code.length != 0;
    };
    std::uint64_t nonzero = 0; // bit k: the k-th coefficient in coding order
    for (std::size_t k = 1; k < 64; ++k) {
        nonzero |= std::uint64_t{block[ZigZag[k]] != 0} << k;
    }
    int last = 0;
    for (; nonzero != 0; nonzero &= nonzero - 1) {
        const int k = std::countr_zero(nonzero);
        int run = k - last - 1;
        for (; run > 15; run -= 16) {
            if (!put(0xF0, 0, 0)) {
                return false;
            }
        }
        const int value = block[ZigZag[static_cast<std::size_t>(k)]];
        const int width = BitWidth(value);
        if (width > 10 ||
            !put(static_cast<std::uint8_t>(run << 4 | width), ExtraBits(value, width), width)) {
            return false;
        }
        last = k;
    }
    return last == 63 || put(0x00, 0, 0);
}

} // namespace

std::optional<PieceCoder> PieceCoder::From(const Bytes& sample,
                                           const std::vector<PieceCoefficients>& pieces) {
    const std::optional<Headers> headers = ReadHeaders(sample);
    if (!headers) {
        return std::nullopt;
    }
    PieceCoder coder;
    coder.header_.assign(sample.begin(), sample.begin() + static_cast<long>(headers->end));
    coder.columns_ = headers->width / PieceSize;
    coder.rows_ = headers->height / PieceSize;
    for (std::size_t c = 0; c < 3; ++c) {
        coder.dcTables_[c] = headers->dcTables[headers->dcTableOf[c]];
        coder.acTables_[c] = headers->acTables[headers->acTableOf[c]];
        for (int width = 0; width <= MostDcWidth; ++width) {
            if (coder.dcTables_[c][static_cast<std::size_t>(width)].length == 0) {
                return std::nullopt;
            }
        }
    }
    if (!coder.CodePieces(pieces)) {
        return std::nullopt;
    }
    return coder;
}

// Codes each component of each piece once: all of it but the DC difference of its first
// block, which depends on the piece before it.
bool PieceCoder::CodePieces(const std::vector<PieceCoefficients>& pieces) {
    static constexpr std::array<std::size_t, 4> FirstBlock = {0, 4, 5, 6};
    components_.reserve(pieces.size() * 3);
    mostBitsOf_.reserve(pieces.size());
    for (const PieceCoefficients& piece : pieces) {
        std::uint32_t mostBits = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            Packer packer{codes_};
            ComponentCodes codes{static_cast<std::uint32_t>(codes_.size()), 0,
                                 piece.blocks[FirstBlock[c]][0],
                                 piece.blocks[FirstBlock[c + 1] - 1][0]};
            for (std::size_t b = FirstBlock[c]; b < FirstBlock[c + 1]; ++b) {
                const int dc = piece.blocks[b][0];
                if (dc <= -MostDc || dc >= MostDc ||
                    (b != FirstBlock[c] &&
                     !PutDc(packer, dcTables_[c], dc - piece.blocks[b - 1][0])) ||
                    !PutAc(packer, acTables_[c], piece.blocks[b])) {
                    return false;
                }
            }
            codes.length = packer.Close();
            components_.push_back(codes);
            mostBits += codes.length + MostDcBits;
        }
        mostBitsOf_.push_back(mostBits);
    }
    return true;
}

Bytes PieceCoder::Encode(const std::uint32_t* pieceOf) const {
    const std::size_t count = std::size_t{columns_} * rows_;
    std::size_t mostBits = 0;
    for (std::size_t p = 0; p < count; ++p) {
        mostBits += mostBitsOf_[pieceOf[p]];
    }
    // Every byte might need a 0 after it; the end of image after the data. Written into a
    // buffer that is not cleared first, then copied out at its size.
    const std::size_t most = header_.size() + (mostBits / 8 + 1) * 2 + 8 + 2;
    const std::unique_ptr<std::uint8_t[]> file(new std::uint8_t[most]);
    std::memcpy(file.get(), header_.data(), header_.size());
    BitSink sink(file.get() + header_.size());
    std::array<int, 3> lastDc{};
    for (std::size_t p = 0; p < count; ++p) {
        const ComponentCodes* components = &components_[pieceOf[p] * 3];
        for (std::size_t c = 0; c < 3; ++c) {
            const ComponentCodes& codes = components[c];
            const int difference = codes.firstDc - lastDc[c];
            lastDc[c] = codes.lastDc;
            const int width = BitWidth(difference);
            const Code code = dcTables_[c][static_cast<std::size_t>(width)];
            sink.Put(std::uint64_t{code.bits} << width | ExtraBits(difference, width),
                     code.length + width);
            const std::uint64_t* words = &codes_[codes.at];
            std::uint32_t left = codes.length;
            for (; left >= 64; left -= 64) {
                sink.Put(*words++, 64);
            }
            if (left > 0) {
                sink.Put(*words >> (64 - left), static_cast<int>(left));
            }
        }
    }
    std::uint8_t* end = sink.Finish();
    *end++ = 0xFF;
    *end++ = 0xD9;
    return Bytes(file.get(), end);
}

} // namespace tessaly
