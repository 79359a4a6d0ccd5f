/*
 * Tests unpack --png and pack on folders that hold PNGs. Packages are built from the built-in
 * pictures with random pixels. Each part keeps to its colour table and is black wherever its mask
 * is white, so a part and its mask fit in one PNG with transparency, and pack can rebuild both
 * BMPs exactly. The tests check byte-identical round trips, that pack takes a changed PNG and
 * names it on standard error, that a broken PNG stops pack before anything is written, and that
 * writing a folder without PNGs removes older ones.
 */
#include "core/art/builtinpictures.h"
#include "core/base/wholefile.h"
#include "core/bitmap/bmpcodec.h"
#include "core/package/roomfolder.h"
#include "core/pictures/partwithmask.h"
#include "core/pictures/picturereaders.h"
#include "core/slots/colourmatch.h"
#include "support/packagebytes.h"
#include "support/scratchfolder.h"
#include "support/toolrun.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace tessaly {
namespace {

using test::Tool;
using test::ToolRun;

class PngFolderTest : public testing::Test {
  protected:
    std::string File(const std::string& name) const { return folder.File(name); }
    // Cuts the last four characters, the .bmp ending, from the slot's file name and adds the given
    // ending, so ".png" names the PNG of the same slot.
    std::string Part(PartSlot slot, const char* ending) const {
        const std::string bmp = SlotFileName(slot);
        return File("parts/" + bmp.substr(0, bmp.size() - 4) + ending);
    }
    // Unpacks a.pac with its PNGs and packs the folder again as b.pac.
    ToolRun UnpackAndPack() {
        // EXPECT is used rather than ASSERT, because gtest's ASSERT cannot be used in a function
        // that returns a value.
        EXPECT_EQ(Tool({"unpack", File("a.pac"), File("parts"), "--png"}).status, 0);
        return Tool({"pack", File("parts"), File("b.pac")});
    }
    test::ScratchFolder folder;
};

// The built-in pictures with random pixels, each part only of its table's colours (an
// equal colour at its first entry) and black exactly where its mask is white.
Bytes RandomSeeThroughPackage(std::mt19937& random) {
    std::array<SlotPicture, SlotCount> pictures;
    for (PartSlot slot = 0; slot < PictureSlotCount; ++slot) {
        SlotPicture& part = pictures[slot] = BuiltInPicture(slot);
        SlotPicture& mask = pictures[MaskOf(slot)] = BuiltInPicture(MaskOf(slot));
        // Rgb{} is black, so these find the nearest black in the part's table and in the mask's
        // table, and the nearest white in the mask's table.
        const std::uint8_t black = NearestColourIndex(part.colourTable, {});
        const std::uint8_t covers = NearestColourIndex(mask.colourTable, {});
        const std::uint8_t seeThru = NearestColourIndex(mask.colourTable, {255, 255, 255});
        for (int y = 0; y < part.height; ++y) {
            for (int x = 0; x < part.width; ++x) {
                const bool shown = random() % 3 != 0;
                mask.Set(x, y, shown ? covers : seeThru);
                // The random table colour is mapped back through NearestColourIndex. Where a table
                // repeats a colour, the first index is then used, which is the one a PNG can bring
                // back.
                const Rgb colour = part.colourTable[random() % part.colourTable.size()];
                part.Set(x, y, shown ? NearestColourIndex(part.colourTable, colour) : black);
            }
        }
    }
    return EncodeRoomPackage(test::ShippedHeaderTemplate(), {"Loft", "", ""},
                             [&](PartSlot slot) { return PackageBitmap(pictures[slot]); });
}

TEST_F(PngFolderTest, UnpackWithPngsThenPackGivesTheSameBytes) {
    std::mt19937 random(24);
    for (int round = 0; round < 3; ++round) {
        const Bytes package = RandomSeeThroughPackage(random);
        WriteWholeFile(File("a.pac"), package);
        const ToolRun pack = UnpackAndPack();
        EXPECT_EQ(pack.status, 0);
        // No warning may be printed, since the unchanged PNGs match their BMPs.
        EXPECT_EQ(pack.err, "") << round;
        EXPECT_EQ(ReadWholeFile(File("b.pac")), package) << round;
    }
    for (PartSlot slot = 0; slot < SlotCount; ++slot) {
        // Only slots below PictureSlotCount get a PNG; the other slots get none.
        EXPECT_EQ(std::filesystem::exists(Part(slot, ".png")), slot < PictureSlotCount) << slot;
    }
}

// The PNG wins over the BMPs: a colour outside the part's table becomes its nearest entry,
// and the part is named; a transparent pixel opens the mask there.
TEST_F(PngFolderTest, PackTakesAChangedPngAndNamesItsPart) {
    std::mt19937 random(7);
    WriteWholeFile(File("a.pac"), RandomSeeThroughPackage(random));
    ASSERT_EQ(Tool({"unpack", File("a.pac"), File("parts"), "--png"}).status, 0);
    for (const PartSlot slot : {Slot::Room, Slot::Bed}) {
        RgbaPicture picture = DecodePng(ReadWholeFile(Part(slot, ".png")));
        // Pixel (0,0) gets a colour that need not be in the table, and pixel (1,0) is made fully
        // transparent with alpha 0.
        picture.Set(0, 0, {1, 2, 250});
        picture.Set(1, 0, {}, 0);
        WriteWholeFile(Part(slot, ".png"), EncodePngWithAlpha(picture));
    }
    const ToolRun pack = Tool({"pack", File("parts"), File("b.pac")});
    EXPECT_EQ(pack.status, 0);
    // Each changed PNG is named once, in slot order, and pack still exits 0.
    EXPECT_EQ(pack.err, "tessaly-pac: " + Part(Slot::Room, ".png") +
                            ": differs from the part's or its mask's BMP; the PNG is packed\n"
                            "tessaly-pac: " +
                            Part(Slot::Bed, ".png") +
                            ": differs from the part's or its mask's BMP; the PNG is packed\n");
    ASSERT_EQ(Tool({"unpack", File("b.pac"), File("back")}).status, 0);
    for (const PartSlot slot : {Slot::Room, Slot::Bed}) {
        const std::string name = SlotFileName(slot);
        const SlotPicture part = ReadBmpFile(File("back/" + name));
        const SlotPicture mask = ReadBmpFile(File("back/" + SlotFileName(MaskOf(slot))));
        // The off-table colour comes back as its nearest table entry, with the mask black there.
        // The transparent pixel comes back black in the part, with the mask white. The colour
        // table is unchanged.
        EXPECT_EQ(part.At(0, 0), NearestColourIndex(part.colourTable, {1, 2, 250})) << name;
        EXPECT_EQ(mask.ColourAt(0, 0), (Rgb{})) << name;
        EXPECT_EQ(part.ColourAt(1, 0), (Rgb{})) << name;
        EXPECT_EQ(mask.ColourAt(1, 0), (Rgb{255, 255, 255})) << name;
        EXPECT_EQ(part.colourTable, BuiltInPicture(slot).colourTable) << name;
    }
}

// A part that uses an index past its colour table (read as black) cannot come back as it
// was: pack names it. A PNG that is not one is refused, and no package is written.
TEST_F(PngFolderTest, PackNamesAPartBeyondItsTableAndRefusesABrokenPng) {
    const PartSlot letter = Slot::Letter1;
    std::array<SlotPicture, SlotCount> pictures;
    for (PartSlot slot = 0; slot < SlotCount; ++slot) {
        pictures[slot] = BuiltInPicture(slot);
    }
    SlotPicture& part = pictures[letter];
    // The letter's table is cut to 16 colours, and one pixel uses index 200, past the table. Read
    // as black, that pixel cannot come back as 200 from the PNG, so pack names the part.
    part.colourTable.resize(16);
    std::fill(part.pixels.begin(), part.pixels.end(), 1);
    part.Set(2, 1, 200);
    // The whole mask is set to black, so that no pixel of the letter is see-through.
    std::fill(pictures[MaskOf(letter)].pixels.begin(), pictures[MaskOf(letter)].pixels.end(),
              NearestColourIndex(pictures[MaskOf(letter)].colourTable, {}));
    WriteWholeFile(File("a.pac"),
                   EncodeRoomPackage(test::ShippedHeaderTemplate(), {},
                                     [&](PartSlot slot) { return PackageBitmap(pictures[slot]); }));
    const ToolRun pack = UnpackAndPack();
    EXPECT_EQ(pack.status, 0);
    EXPECT_EQ(pack.err, "tessaly-pac: " + Part(letter, ".png") +
                            ": differs from the part's or its mask's BMP; the PNG is packed\n");

    // Four bytes that start a PNG signature, followed by two stray bytes, make a PNG that cannot
    // be decoded.
    WriteWholeFile(Part(Slot::Bath, ".png"), Bytes{0x89, 'P', 'N', 'G', 1, 2});
    // The b.pac from the previous pack is removed, so the check below sees only this run.
    std::filesystem::remove(File("b.pac"));
    const ToolRun broken = Tool({"pack", File("parts"), File("b.pac")});
    EXPECT_EQ(broken.status, 2);
    EXPECT_TRUE(broken.err.starts_with("tessaly-pac: " + Part(Slot::Bath, ".png") + ": "))
        << broken.err;
    EXPECT_FALSE(std::filesystem::exists(File("b.pac")));
}

// An export without PNGs after one with them: the earlier PNGs go, since read back they
// would win over the BMP files just written.
TEST_F(PngFolderTest, AnExportWithoutPngsRemovesThoseOfAnEarlierOne) {
    RoomPackage earlier;
    earlier.pictures = BuiltInPictures();
    earlier.pictures[Slot::Bed].Set(0, 0, 7);
    // The final true makes WriteRoomFolder write PNGs as well, as the check after it shows. The
    // bed is changed so that the two exports differ.
    WriteRoomFolder(File("parts"), earlier, PlainRoomFolderStep, true);
    ASSERT_TRUE(std::filesystem::exists(Part(Slot::Bed, ".png")));
    RoomPackage later;
    later.pictures = BuiltInPictures();
    // Written again without the PNG argument, the folder must lose the PNGs of the earlier export.
    WriteRoomFolder(File("parts"), later);
    for (PartSlot slot = 0; slot < PictureSlotCount; ++slot) {
        EXPECT_FALSE(std::filesystem::exists(Part(slot, ".png"))) << slot;
    }
    RoomPackage read = ReadRoomFolder(File("parts"));
    // With no PNGs left, TakeRoomFolderPngs returns an empty result, and the pictures read back
    // equal those just written.
    EXPECT_TRUE(TakeRoomFolderPngs(File("parts"), read).empty());
    EXPECT_EQ(read.pictures, later.pictures);
}

} // namespace
} // namespace tessaly
