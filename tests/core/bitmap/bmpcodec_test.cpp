/*
 * Checks the BMP encoder and decoder. Built-in pictures must encode to fixed lengths and
 * round-trip byte for byte, header fields must land at their standard offsets, resolution and
 * important-colour fields must survive, and damaged files must be refused. Most tests build a
 * picture with SamplePicture, encode it, patch header fields with PutU32 or PutU16 at BMP header
 * offsets, and decode it again. DecodeBmp and ViewBmp must refuse each malformed file in the same
 * words. ViewBmp gives a row view only for 8-bit files. The last test reads and writes real files
 * in a scratch folder.
 */
#include "core/art/builtinpictures.h"
#include "core/base/platformerror.h"
#include "core/base/wholefile.h"
#include "core/bitmap/bmpcodec.h"
#include "support/scratchfolder.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

// A small 8-bit picture with distinct pixels and a 256-entry table.
SlotPicture SamplePicture(int width, int height, int bits) {
    std::vector<Rgb> table;
    // With bits 1 the table has two entries, and with 8 it has 256; i * 7 wraps in the uint8_t
    // cast.
    const int colours = 1 << bits;
    for (int i = 0; i < colours; ++i) {
        table.push_back(Rgb{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                            static_cast<std::uint8_t>(i * 7)});
    }
    SlotPicture picture =
        SlotPicture::Blank(width, height, static_cast<std::uint16_t>(bits), table);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        // The modulo keeps each index inside the table: i = 6 gives (222 + 1) % 256 = 223 for 8
        // bits.
        picture.pixels[i] = static_cast<std::uint8_t>((i * 37 + i / 5) % colours);
    }
    // These fields are set to nonzero values, so a round trip that dropped them would fail
    // KeepsResolutionAndImportantColours.
    picture.xPelsPerMeter = 2835;
    picture.yPelsPerMeter = 3780;
    picture.importantColours = 3;
    return picture;
}

TEST(BmpCodec, BuiltInPicturesEncodeToTheirLengthsAndRoundTrip) {
    // Expected encoded sizes, indexed by slot; the same value must also appear in the file-size
    // field at offset 2.
    const std::uint32_t lengths[SlotCount] = {
        5726, 5726, 5726, 8198, 77878, 8490, 8490, 8490, 8374, 8374, 4438, 4438, 5078, 5030,
        7042, 4022, 1526, 1722, 1526,  8198, 726,  726,  726,  1130, 9662, 1370, 1370, 1370,
        974,  974,  542,  542,  662,   670,  914,  430,  126,  154,  126,  1130};
    for (PartSlot slot = 0; slot < SlotCount; ++slot) {
        const SlotPicture picture = BuiltInPicture(slot);
        const Bytes bytes = EncodeBmp(picture);
        EXPECT_EQ(bytes.size(), lengths[slot]) << slot;
        EXPECT_EQ(U32At(bytes, 2), lengths[slot]) << slot;
        EXPECT_EQ(DecodeBmp(bytes), picture) << slot;
        // Re-encoding the decoded picture must give back the exact bytes, so no header field may
        // be lost or changed on the way through.
        EXPECT_EQ(EncodeBmp(DecodeBmp(bytes)), bytes) << slot;
    }
}

TEST(BmpCodec, HeaderFieldsOfAMadeMask) {
    // 25 pixels at 1 bit round up to 4 bytes per row, so 16 rows take 64 bytes; after the 54
    // header bytes and the 8-byte table the pixels start at 62, and the file is 126 bytes.
    SlotPicture mask = SlotPicture::Blank(25, 16, 1, MaskColourTable());
    mask.Set(3, 0, 1);
    const Bytes b = EncodeBmp(mask);
    const Bytes blackWhite{0, 0, 0, 0, 255, 255, 255, 0};
    EXPECT_EQ(b.size(), 126u);
    EXPECT_EQ(Bytes(b.begin() + 54, b.begin() + 62), blackWhite);
    EXPECT_EQ(U32At(b, 10), 62u);
    EXPECT_EQ(U32At(b, 14), 40u);
    EXPECT_EQ(U32At(b, 34), 64u);
    // The x and y resolution (38, 42) and the important-colour count (50) are written as zero for
    // a blank mask; the colours-used field at 46 holds 2.
    for (std::size_t at : {38u, 42u, 50u}) {
        EXPECT_EQ(U32At(b, at), 0u) << at;
    }
    EXPECT_EQ(U32At(b, 46), 2u);
    // The top row is stored last; pixel 3 is bit 4 of its first byte.
    EXPECT_EQ(b[62 + 15 * 4], 0x10);
}

TEST(BmpCodec, KeepsResolutionAndImportantColours) {
    for (int bits : {1, 8}) {
        const SlotPicture picture = SamplePicture(13, 7, bits);
        EXPECT_EQ(DecodeBmp(EncodeBmp(picture)), picture) << bits;
    }
}

TEST(BmpCodec, ColoursUsedZeroMeansAFullTable) {
    for (int bits : {1, 8}) {
        Bytes b = EncodeBmp(SamplePicture(9, 4, bits));
        // Offset 46 is the colours-used field; a zero there must be read as a table of 1 << bits
        // entries.
        PutU32(b, 46, 0);
        EXPECT_EQ(DecodeBmp(b).colourTable.size(), 1u << bits) << bits;
    }
}

TEST(BmpCodec, IgnoresThePixelOffsetAndSkipsLongerInfoHeaders) {
    const SlotPicture picture = SamplePicture(6, 5, 8);
    Bytes wrongOffset = EncodeBmp(picture);
    // Offset 10 holds the pixel-data offset; decoding still succeeds with a nonsense value, so the
    // pixels are found from the header and table sizes.
    PutU32(wrongOffset, 10, 12345);
    EXPECT_EQ(DecodeBmp(wrongOffset), picture);

    Bytes longHeader = EncodeBmp(picture);
    // 68 extra bytes after the 40-byte info header make 108, and the size field at 14 is patched
    // to match; the decoder must skip them to reach the colour table.
    longHeader.insert(longHeader.begin() + 54, 68, 0xEE); // a 108-byte header
    PutU32(longHeader, 14, 108);
    EXPECT_EQ(DecodeBmp(longHeader), picture);
}

TEST(BmpCodec, ShortColourTableIsReadAsGiven) {
    SlotPicture picture = SamplePicture(4, 4, 8);
    // Pixels are reduced modulo 16 so every index stays inside the shortened table.
    picture.colourTable.resize(16);
    for (auto& p : picture.pixels) {
        p %= 16;
    }
    EXPECT_EQ(DecodeBmp(EncodeBmp(picture)), picture);
}

struct Malformed {
    const char* name;
    std::function<void(Bytes&)> damage;
};

TEST(BmpCodec, RefusesMalformedFiles) {
    // A 10 x 6 8-bit file has rows padded to 12 bytes, a 1024-byte table, pixels from 1078 and
    // 1150 bytes in all; so resize(600) ends inside the table, and 200 colours ending at 854 run
    // past a 700-byte file.
    const Bytes good = EncodeBmp(SamplePicture(10, 6, 8));
    const Malformed cases[] = {
        {"no signature", [](Bytes& b) { b[0] = 'X'; }},
        {"empty", [](Bytes& b) { b.clear(); }},
        {"truncated file header", [](Bytes& b) { b.resize(10); }},
        {"truncated info header", [](Bytes& b) { b.resize(40); }},
        {"truncated colour table", [](Bytes& b) { b.resize(600); }},
        {"truncated rows", [](Bytes& b) { b.pop_back(); }},
        {"core header", [](Bytes& b) { PutU32(b, 14, 12); }},
        {"header larger than file", [](Bytes& b) { PutU32(b, 14, 0xFFFFFFF0u); }},
        {"planes not 1", [](Bytes& b) { PutU16(b, 26, 2); }},
        {"24 bits", [](Bytes& b) { PutU16(b, 28, 24); }},
        {"4 bits", [](Bytes& b) { PutU16(b, 28, 4); }},
        {"compressed", [](Bytes& b) { PutU32(b, 30, 1); }},
        {"width 0", [](Bytes& b) { PutU32(b, 18, 0); }},
        {"height 0", [](Bytes& b) { PutU32(b, 22, 0); }},
        {"negative width", [](Bytes& b) { PutU32(b, 18, static_cast<std::uint32_t>(-10)); }},
        {"negative height", [](Bytes& b) { PutU32(b, 22, static_cast<std::uint32_t>(-6)); }},
        {"huge width", [](Bytes& b) { PutU32(b, 18, 0x7FFFFFFF); }},
        {"huge area", [](Bytes& b) { PutU32(b, 18, 30000), PutU32(b, 22, 30000); }},
        {"more colours than the depth has", [](Bytes& b) { PutU32(b, 46, 257); }},
        {"colours used past the file", [](Bytes& b) { PutU32(b, 46, 200), b.resize(700); }},
    };
    for (const Malformed& c : cases) {
        Bytes bytes = good;
        c.damage(bytes);
        try {
            DecodeBmp(bytes);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const PlatformError& error) {
            // rfind with position 0 checks that the message starts with the prefix.
            EXPECT_EQ(std::string(error.what()).rfind("Invalid bitmap: ", 0), 0u)
                << c.name << ": " << error.what();
            // If ViewBmp does not throw, this stays "accepted" and the comparison below fails, so
            // both readers must refuse with identical messages.
            std::string viewed = "accepted";
            try {
                ViewBmp(bytes);
            } catch (const PlatformError& view) {
                viewed = view.what();
            }
            EXPECT_EQ(viewed, error.what()) << c.name;
        }
    }
}

// An 8-bit file's rows where they lie: the decoded pixels, row by row from the top, and
// the same fields; a 1-bit file's pixels need unpacking and are not viewed.
TEST(BmpCodec, ViewsTheRowsOfAn8BitFileInPlace) {
    const SlotPicture picture = SamplePicture(10, 6, 8);
    const Bytes bytes = EncodeBmp(picture);
    const std::optional<BmpView> view = ViewBmp(bytes);
    ASSERT_TRUE(view);
    SlotPicture fields = picture;
    fields.pixels.clear();
    EXPECT_EQ(view->fields, fields);
    for (int y = 0; y < picture.height; ++y) {
        // Row y of the view lies y steps of size step from top and must match row y of the
        // picture, counted from the top.
        const std::uint8_t* row = view->top + y * view->step;
        EXPECT_TRUE(std::equal(row, row + picture.width, &picture.pixels[y * 10u])) << y;
    }
    EXPECT_FALSE(ViewBmp(EncodeBmp(SamplePicture(10, 6, 1))));
}

TEST(BmpCodec, FilesRoundTripAndAFailedReadRaises) {
    test::ScratchFolder folder;
    const SlotPicture picture = SamplePicture(11, 3, 1);
    // A .dat name works, so writing and reading do not depend on the file extension.
    WriteBmpFile(picture, folder.File("mask.dat"));
    EXPECT_EQ(ReadBmpFile(folder.File("mask.dat")), picture);
    WriteWholeFile(folder.File("text.bmp"), Bytes{'h', 'i'});
    // A two-byte file and a missing file must both raise PlatformError.
    EXPECT_THROW(ReadBmpFile(folder.File("text.bmp")), PlatformError);
    EXPECT_THROW(ReadBmpFile(folder.File("missing.bmp")), PlatformError);
}

} // namespace
} // namespace tessaly
