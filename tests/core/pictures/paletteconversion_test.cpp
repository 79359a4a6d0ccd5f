/*
 * Tests that bitmaps of many BMP forms, and RGBA pictures, are turned into pictures of palette
 * indices for a slot. Bmp builds the files byte by byte from a BmpForm, and Cases pairs each file
 * with the indices the conversion must give against RoomPalette. PlainConversion is a whole-table
 * nearest-colour search with error diffusion, and ConvertToTable must match it pixel for pixel.
 * Other tests cover which colour table each slot gets, how dither treats exact colours and black,
 * which files are refused, and the progress callback with its cancellation.
 */
#include "core/base/platformerror.h"
#include "core/bitmap/bmpcodec.h"
#include "core/pictures/paletteconversion.h"
#include "core/slots/colourmatch.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>

namespace tessaly {
namespace {

// RoomPalette colours and their indices.
constexpr Rgb White{255, 255, 255};        // 0
constexpr Rgb Red{255, 0, 0};              // 35
constexpr Rgb NearRed{250, 5, 5};          // 35
constexpr Rgb RampBlue{0, 0, 238};         // 235
constexpr Rgb NearDarkestGrey{20, 20, 20}; // 254
constexpr Rgb Black{0, 0, 0};              // 255

// Each entry becomes four bytes in blue, green, red, zero order, so a 256-entry table takes 1024
// bytes; the short palette test below relies on that size.
Bytes PaletteBytes(const std::vector<Rgb>& table) {
    Bytes out;
    for (const Rgb& c : table) {
        out.insert(out.end(), {c.blue, c.green, c.red, 0});
    }
    return out;
}

// Built once on the first call and shared by every later test.
const Bytes& RoomPaletteBytes() {
    static const Bytes bytes = PaletteBytes({RoomPalette().begin(), RoomPalette().end()});
    return bytes;
}

// A BMP file as another program writes it: the header fields given, the colour table
// right after the header (three bytes an entry for a 12-byte header), then the rows as
// given, the pixel offset pointing at them.
struct BmpForm {
    int width;
    int height; // negative: top-down
    int bitsPerPixel;
    std::uint32_t compression = 0;
    std::vector<Rgb> table = {};
    std::uint32_t headerSize = 40;
    Bytes extra = {}; // bit masks after a 40-byte header
};

// The 14-byte file header holds the signature, the whole file size, a zero reserved field and the
// offset of the rows. A 12-byte core header then takes a 16-bit width, height, planes and depth;
// any other size takes the 40-byte layout. For {2, 2, 24} with no table the rows start at 14 + 40
// = 54 and the file is 54 + 16 = 70 bytes.
Bytes Bmp(const BmpForm& f, const Bytes& rows) {
    Bytes out{'B', 'M'};
    const bool core = f.headerSize == 12;
    // Core headers store colour entries in three bytes and others in four, as the table loop below
    // writes them.
    const auto tableBytes = static_cast<std::uint32_t>(f.table.size() * (core ? 3 : 4));
    const std::uint32_t rowsAt =
        14 + f.headerSize + static_cast<std::uint32_t>(f.extra.size()) + tableBytes;
    AppendU32(out, rowsAt + static_cast<std::uint32_t>(rows.size()));
    AppendU32(out, 0);
    AppendU32(out, rowsAt);
    AppendU32(out, f.headerSize);
    if (core) {
        AppendU16(out, static_cast<std::uint16_t>(f.width));
        AppendU16(out, static_cast<std::uint16_t>(f.height));
        AppendU16(out, 1);
        AppendU16(out, static_cast<std::uint16_t>(f.bitsPerPixel));
    } else {
        AppendU32(out, static_cast<std::uint32_t>(f.width));
        AppendU32(out, static_cast<std::uint32_t>(f.height));
        AppendU16(out, 1);
        AppendU16(out, static_cast<std::uint16_t>(f.bitsPerPixel));
        AppendU32(out, f.compression);
        // The image size and the two resolution fields, all left zero.
        out.resize(out.size() + 12, 0);
        // The colours-used count, so the reader knows how many entries follow the header.
        AppendU32(out, static_cast<std::uint32_t>(f.table.size()));
        AppendU32(out, 0);
        // Pads a header larger than 40 bytes with zeros; the fields written above already come to
        // exactly 54 bytes for a 40-byte header.
        out.resize(14 + f.headerSize, 0);
    }
    // Mask words sit between the header and the colour table, and rowsAt already counts them.
    out.insert(out.end(), f.extra.begin(), f.extra.end());
    for (const Rgb& c : f.table) {
        out.insert(out.end(), {c.blue, c.green, c.red});
        if (!core) {
            out.push_back(0);
        }
    }
    out.insert(out.end(), rows.begin(), rows.end());
    return out;
}

// One 32-bit field per value in the order given, the layout of the bit masks after a 40-byte
// header.
Bytes U32s(std::initializer_list<std::uint32_t> values) {
    Bytes out;
    for (std::uint32_t v : values) {
        AppendU32(out, v);
    }
    return out;
}

struct ConversionCase {
    std::string name;
    Bytes file;
    PartSlot slot;
    int width;
    int height;
    std::vector<std::uint8_t> expected; // indices, rows from the top
};

// In the RLE4 case, 4, 0x12 is a run of four pixels alternating indices 1 and 2, giving 35, 235,
// 35, 235 on the bottom row. Then 0, 2, 2, 1 moves two right and one row up, and 0, 1 ends the
// bitmap, so the top row comes out all 255. The 16-bit pixel 0x7C00 has every red bit of the 5-5-5
// layout set and gives Red. The 32-bit pixels with alpha 0 come out black, or 1 in a mask.
std::vector<ConversionCase> Cases() {
    // Index 0 Black, 1 Red, 2 RampBlue, 3 White: in the 4-bit case the nibbles 1, 2, 3 of 0x12
    // 0x30 give 35, 235 and 0.
    const std::vector<Rgb> fourBit{Black, Red, RampBlue, White};
    // Each entry maps to its nearest room entry: NearRed to 35, {1, 1, 1} to 255, White to 0 and
    // NearDarkestGrey to 254, as the 8-bit case expects.
    const std::vector<Rgb> foreign{NearRed, {1, 1, 1}, White, NearDarkestGrey};
    // For the mask case, indices 0 and 1 come out 0, and the lightest, index 2, comes out 1.
    const std::vector<Rgb> greys{{0, 0, 0}, {100, 100, 100}, {200, 200, 200}};
    using namespace Slot;
    // Bottom-up rows are stored last row first, three bytes a pixel in blue, green, red order,
    // each row padded to four bytes. In the first case the stored 238,0,0 and 20,20,20 form the
    // bottom row, giving 235 and 254. White and NearRed form the top row, giving 0 and 35. In the
    // RLE8 case, 4,0 runs index 0 four times on the bottom row and 0,0 ends that row. Next, 0,3
    // starts three literals 2,1,3 padded by one byte, and 0,1 ends the bitmap, so the top row's
    // last pixel, never written, is 255.
    return {
        {"24-bit, bottom-up, padded rows",
         Bmp({2, 2, 24}, {238, 0, 0, 20, 20, 20, 0, 0, 255, 255, 255, 5, 5, 250, 0, 0}),
         Room,
         2,
         2,
         {0, 35, 235, 254}},
        {"24-bit, top-down",
         Bmp({2, -2, 24}, {255, 255, 255, 5, 5, 250, 0, 0, 238, 0, 0, 20, 20, 20, 0, 0}),
         WinDay,
         2,
         2,
         {0, 35, 235, 254}},
        {"4-bit, uncompressed",
         Bmp({3, 1, 4, 0, fourBit}, {0x12, 0x30, 0, 0}),
         TBox,
         3,
         1,
         {35, 235, 0}},
        {"RLE8: a run, an end of row, literals, a skipped pixel",
         Bmp({4, 2, 8, 1, foreign}, {4, 0, 0, 0, 0, 3, 2, 1, 3, 0, 0, 1}),
         Bed,
         4,
         2,
         {0, 255, 254, 255, 35, 35, 35, 35}},
        {"RLE4: a run of two alternating indices, a jump",
         Bmp({4, 2, 4, 2, fourBit}, {4, 0x12, 0, 2, 2, 1, 0, 1}),
         Table,
         4,
         2,
         {255, 255, 255, 255, 35, 235, 35, 235}},
        {"8-bit with a foreign colour table",
         Bmp({4, 1, 8, 0, foreign}, {0, 1, 2, 3}),
         Room,
         4,
         1,
         {35, 255, 0, 254}},
        {"8-bit mask to 1-bit by lightness",
         Bmp({3, 1, 8, 0, greys}, {0, 1, 2, 0}),
         MaskOf(Room),
         3,
         1,
         {0, 0, 1}},
        {"1-bit, core header",
         Bmp({2, 1, 1, 0, {White, Red}, 12}, {0x40, 0, 0, 0}),
         Post,
         2,
         1,
         {0, 35}},
        {"16-bit, 5-5-5", Bmp({2, 1, 16}, {0x00, 0x7C, 0xFF, 0x7F}), Bath, 2, 1, {35, 0}},
        {"32-bit bit fields with alpha: see-through becomes black",
         Bmp({2, 1, 32, 6, {}, 40, U32s({0xFF0000, 0xFF00, 0xFF, 0xFF000000})},
             {0, 0, 255, 255, 0, 0, 255, 0}),
         Room,
         2,
         1,
         {35, 255}},
        {"32-bit mask with alpha: see-through becomes white",
         Bmp({2, 1, 32, 6, {}, 40, U32s({0xFF0000, 0xFF00, 0xFF, 0xFF000000})},
             {0, 0, 0, 255, 0, 0, 0, 0}),
         MaskOf(Bubble),
         2,
         1,
         {0, 1}},
    };
}

TEST(PaletteConversion, ConvertsEveryFormToTheNearestEntries) {
    for (const ConversionCase& c : Cases()) {
        const SlotPicture current;
        const ConversionTarget target{c.slot, &current, RoomPaletteBytes()};
        const SlotPicture out = ConvertBmpForSlot(c.file, target);
        EXPECT_EQ(out.width, c.width) << c.name;
        EXPECT_EQ(out.height, c.height) << c.name;
        EXPECT_EQ(out.pixels, c.expected) << c.name;
        // Mask slots come out at one bit a pixel with the mask table; every other slot comes out
        // at eight bits with a full 256-entry table.
        if (IsMaskSlot(c.slot)) {
            EXPECT_EQ(out.bitsPerPixel, 1) << c.name;
            EXPECT_EQ(out.colourTable, MaskColourTable()) << c.name;
        } else {
            EXPECT_EQ(out.bitsPerPixel, 8) << c.name;
            EXPECT_EQ(out.colourTable.size(), 256u) << c.name;
        }
        EXPECT_EQ(DecodeBmp(EncodeBmp(out)), out) << c.name; // a picture the slots take
    }
}

// Letters keep their own table; other parts take the palette file's, or RoomPalette
// when there is none.
TEST(PaletteConversion, LettersKeepTheirTableOtherPartsTakeThePalettes) {
    const std::vector<Rgb> letterTable{White, {10, 200, 30}, Black};
    SlotPicture letter = SlotPicture::Blank(1, 1, 8, letterTable);
    std::vector<Rgb> swapped(RoomPalette().begin(), RoomPalette().end());
    std::swap(swapped[0], swapped[1]);
    const Bytes palette = PaletteBytes(swapped);
    // One pixel of the letter table's second colour, stored as 30, 200, 10 in blue, green, red
    // order, then one white pixel.
    const Bytes file = Bmp({2, 1, 24}, {30, 200, 10, 255, 255, 255, 0, 0});
    // For a letter the current picture's table is kept and the pixels index it: 1 for the green, 0
    // for white.
    const SlotPicture forLetter = ConvertBmpForSlot(file, {Slot::Letter2, &letter, palette});
    EXPECT_EQ(forLetter.colourTable, letterTable);
    EXPECT_EQ(forLetter.pixels, (std::vector<std::uint8_t>{1, 0}));
    // With the same current picture, a Room slot takes the palette file's table, where White was
    // moved to entry 1.
    const SlotPicture forRoom = ConvertBmpForSlot(file, {Slot::Room, &letter, palette});
    EXPECT_EQ(forRoom.colourTable, swapped);
    EXPECT_EQ(forRoom.pixels[1], 1); // white is entry 1 of that palette
    // 1000 bytes is short of the 1024 that 256 entries need; a palette that short, like none at
    // all, falls back to RoomPalette.
    const Bytes shortPalette(palette.begin(), palette.begin() + 1000);
    for (auto missing : {std::optional<std::span<const std::uint8_t>>{},
                         std::optional<std::span<const std::uint8_t>>{shortPalette}}) {
        const SlotPicture fallback = ConvertBmpForSlot(file, {Slot::Room, &letter, missing});
        EXPECT_EQ(fallback.colourTable,
                  std::vector<Rgb>(RoomPalette().begin(), RoomPalette().end()));
    }
}

// A colour between entries becomes a mix of entries with dither, one entry without;
// pixels of palette colours stay exactly what they were either way.
TEST(PaletteConversion, DitherMixesInexactColoursAndLeavesExactOnes) {
    RgbaPicture source = RgbaPicture::Transparent(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The left half is a grey; the right half is a colour that the loop below asserts is a
            // room palette entry exactly.
            source.Set(x, y, x < 8 ? Rgb{128, 128, 128} : Rgb{204, 102, 51});
        }
    }
    const std::vector<Rgb> room(RoomPalette().begin(), RoomPalette().end());
    const SlotPicture plain = ConvertToTable(source, room, false);
    const SlotPicture dithered = ConvertToTable(source, room, true);
    std::set<std::uint8_t> plainGrey;
    std::set<std::uint8_t> ditheredGrey;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool exact = x >= 8;
            if (exact) {
                // Exact pixels keep their entry, and plain and dithered output agree there.
                ASSERT_EQ(room[dithered.At(x, y)], (Rgb{204, 102, 51})) << x << "," << y;
                ASSERT_EQ(plain.At(x, y), dithered.At(x, y));
            } else {
                plainGrey.insert(plain.At(x, y));
                ditheredGrey.insert(dithered.At(x, y));
            }
        }
    }
    // Plain conversion gives one index for the whole grey half; dither spreads it over at least
    // two.
    EXPECT_EQ(plainGrey.size(), 1u);
    EXPECT_GE(ditheredGrey.size(), 2u);
}

// Black is a part's see-through colour: a dark picture dithered keeps clear of it, while
// black itself still becomes black.
TEST(PaletteConversion, DitherChoosesBlackOnlyWhereTheColourIsNearestBlack) {
    const std::vector<Rgb> room(RoomPalette().begin(), RoomPalette().end());
    // The index of pure black in the room table, counted in every output below.
    const std::uint8_t black = NearestColourIndex(room, Black);
    const std::pair<Rgb, bool> cases[] = {
        {{12, 12, 12}, false}, {{40, 0, 20}, false}, {Black, true}};
    for (const auto& [colour, blackWanted] : cases) {
        RgbaPicture source = RgbaPicture::Transparent(61, 46);
        for (int y = 0; y < source.height; ++y) {
            for (int x = 0; x < source.width; ++x) {
                source.Set(x, y, colour);
            }
        }
        const SlotPicture current;
        for (const bool dither : {false, true}) {
            ConversionTarget target{Slot::Bath, &current, RoomPaletteBytes()};
            target.dither = dither;
            const SlotPicture out = ConvertForSlot(source, target);
            const auto blacks = std::count(out.pixels.begin(), out.pixels.end(), black);
            // Dark colours that are not black must yield no black pixel at all, plain or dithered,
            // and pure black must yield black everywhere.
            EXPECT_EQ(blacks, blackWanted ? 61 * 46 : 0)
                << int(colour.red) << "," << int(colour.green) << "," << int(colour.blue)
                << (dither ? " dithered" : " plain");
        }
    }
}

TEST(PaletteConversion, RefusesWhatIsNotAWholeBitmap) {
    // A well-formed 2 by 2 24-bit file; the first refusal below cuts four bytes off its rows.
    const Bytes good = Bmp({2, 2, 24}, Bytes(16, 0));
    // The refused forms are a bad signature, missing row bytes, compression 4, the RLE8 code with
    // a 4-bit depth, 32768 by 32768 pixels, and compression 3 with no mask words after the header.
    // Each must throw PlatformError.
    const std::pair<std::string, Bytes> refused[] = {
        {"no signature", Bytes{'B', 'X', 0, 0}},
        {"rows cut short", Bytes(good.begin(), good.end() - 4)},
        {"JPEG inside", Bmp({2, 2, 24, 4}, Bytes(16, 0))},
        {"RLE8 of 4 bits", Bmp({2, 2, 4, 1}, Bytes(4, 0))},
        {"too large", Bmp({1 << 15, 1 << 15, 24}, Bytes(16, 0))},
        {"bit masks cut short", Bmp({1, 1, 32, 3}, {})},
    };
    const SlotPicture current;
    for (const auto& [name, file] : refused) {
        EXPECT_THROW(ConvertBmpForSlot(file, {Slot::Room, &current, RoomPaletteBytes()}),
                     PlatformError)
            << name;
    }
}

// The conversion made plainly, as it was before the search was bounded: each pixel laid
// over black and searched through the whole table; with dither the error of inexact
// pixels in sixteenths, 7 to the right, 3, 5 and 1 below.
// The index of the entry nearest the colour among those that are not black; `otherwise`
// when every entry is black.
std::uint8_t NearestNotBlack(const std::vector<Rgb>& table, Rgb colour, std::uint8_t otherwise) {
    std::vector<Rgb> notBlack;
    std::vector<std::uint8_t> indices;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] != Black) {
            notBlack.push_back(table[i]);
            indices.push_back(static_cast<std::uint8_t>(i));
        }
    }
    return notBlack.empty() ? otherwise : indices[NearestColourIndex(notBlack, colour)];
}

// Each pixel is laid over black and mapped by NearestColourIndex over the whole table. With
// dither, an inexact pixel adds the error carried to it before searching again, then passes its
// own error on.
SlotPicture PlainConversion(const RgbaPicture& source, const std::vector<Rgb>& table, bool dither) {
    SlotPicture out = SlotPicture::Blank(source.width, source.height, 8, table);
    // Each error row holds width + 2 pixel slots of three channels, and pixel x uses slot x + 1.
    // The below-left spread from x = 0 and the right spread from the last pixel land in spare
    // slots, and the extra row takes the spread from the last row.
    const auto across = static_cast<std::size_t>(source.width + 2) * 3;
    std::vector<int> error(across * static_cast<std::size_t>(source.height + 1));
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            const std::uint8_t* p = source.At(x, y);
            const auto over = [&](int k) {
                // Alpha over black with rounding: red 200 at alpha 128 gives (200 * 128 + 127) /
                // 255 = 100.
                return static_cast<std::uint8_t>((p[k] * p[3] + 127) / 255);
            };
            const Rgb colour{over(0), over(1), over(2)};
            std::uint8_t index = NearestColourIndex(table, colour);
            // Exact table colours are kept as they are, and any error carried to them is dropped.
            if (dither && table[index] != colour) {
                int* const here = &error[y * across + static_cast<std::size_t>(x + 1) * 3];
                const std::array<int, 3> value{colour.red, colour.green, colour.blue};
                std::array<std::uint8_t, 3> wanted{};
                for (int k = 0; k < 3; ++k) {
                    // Errors are held in sixteenths; dividing by 16 truncates toward zero before
                    // the clamp to 0..255.
                    wanted[k] =
                        static_cast<std::uint8_t>(std::clamp(value[k] + here[k] / 16, 0, 255));
                }
                // A pixel whose plain choice was not black may not become black through dither. It
                // takes the nearest non-black entry instead, or keeps black when every entry is
                // black.
                const bool sourceBlack = table[index] == Black;
                index = NearestColourIndex(table, {wanted[0], wanted[1], wanted[2]});
                if (table[index] == Black && !sourceBlack) {
                    index = NearestNotBlack(table, {wanted[0], wanted[1], wanted[2]}, index);
                }
                const Rgb got = table[index];
                const std::array<int, 3> gotValue{got.red, got.green, got.blue};
                for (int k = 0; k < 3; ++k) {
                    // Error is measured from the clamped wanted colour, then spread 7 right, 3
                    // below-left, 5 below and 1 below-right, sixteen sixteenths in all.
                    const int e = wanted[k] - gotValue[k];
                    here[3 + k] += 7 * e;
                    here[across - 3 + k] += 3 * e;
                    here[across + k] += 5 * e;
                    here[across + 3 + k] += e;
                }
            }
            out.Set(x, y, index);
        }
    }
    return out;
}

// Small random pictures, partly see-through and partly of table colours, against random
// tables with duplicates, the room palette and a table of one entry.
TEST(PaletteConversion, MakesWhatThePlainSearchMade) {
    // A fixed seed makes the same pictures and tables on each run.
    std::mt19937 random(22);
    const auto anyColour = [&] {
        return Rgb{static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                   static_cast<std::uint8_t>(random())};
    };
    std::vector<Rgb> withDuplicates;
    for (int i = 0; i < 40; ++i) {
        // Every third entry repeats a random earlier one; i is at least 2 there, so the modulo
        // never divides by zero.
        withDuplicates.push_back(i % 3 == 2 ? withDuplicates[random() % i] : anyColour());
    }
    const std::vector<Rgb> tables[] = {
        {RoomPalette().begin(), RoomPalette().end()}, withDuplicates, {Rgb{30, 60, 90}}};
    for (int round = 0; round < 12; ++round) {
        const std::vector<Rgb>& table = tables[round % 3];
        // Sizes grow from 1 by 3 in round 0 to 56 by 36 in round 11, and each of the three tables
        // is used four times.
        RgbaPicture source = RgbaPicture::Transparent(1 + round * 5, 3 + round * 3);
        for (int y = 0; y < source.height; ++y) {
            for (int x = 0; x < source.width; ++x) {
                // About two thirds of the pixels are opaque and the rest take a random alpha, so
                // the laying over black is exercised.
                const auto alpha = static_cast<std::uint8_t>(random() % 3 ? 255 : random());
                // A quarter of the pixels take an exact table colour; the rest take random
                // colours.
                source.Set(x, y, random() % 4 ? anyColour() : table[random() % table.size()],
                           alpha);
            }
        }
        for (const bool dither : {false, true}) {
            EXPECT_EQ(ConvertToTable(source, table, dither).pixels,
                      PlainConversion(source, table, dither).pixels)
                << "round " << round << (dither ? " dithered" : " plain");
        }
    }
}

// The progress is told from the first row on; answering false stops the conversion.
TEST(PaletteConversion, TellsProgressAndStopsWhenCancelled) {
    // A wide, fully transparent picture of 40 rows; only rows are counted in the progress.
    RgbaPicture source = RgbaPicture::Transparent(1 << 14, 40);
    const std::vector<Rgb> room(RoomPalette().begin(), RoomPalette().end());
    for (const bool mask : {false, true}) {
        const auto convert = [&](const ConversionProgress& progress) {
            return mask ? ConvertToMask(source, progress)
                        : ConvertToTable(source, room, true, progress);
        };
        std::vector<int> told;
        convert([&](int done, int rows) {
            EXPECT_EQ(rows, 40);
            told.push_back(done);
            return true;
        });
        // The callback is told every fourth row starting at row 0, with a total of 40 each time,
        // ten calls in all.
        EXPECT_EQ(told, (std::vector<int>{0, 4, 8, 12, 16, 20, 24, 28, 32, 36})) << mask;
        int calls = 0;
        // The callback answers true at rows 0 and 4 and false at 8, so the work stops with
        // ConversionCancelled on the third call.
        EXPECT_THROW(convert([&](int done, int) { return ++calls, done < 8; }), ConversionCancelled)
            << mask;
        EXPECT_EQ(calls, 3) << mask;
    }
}

} // namespace
} // namespace tessaly
