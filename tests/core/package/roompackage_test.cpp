/*
 * Checks the room package format: a header taken from a template, three length-prefixed texts, and
 * one BMP entry per slot. Decode wraps DecodeRoomPackage with DecodeBmp as the decoder for each
 * entry, and BuiltInPackage builds packages from the built-in pictures. The tests fix the shipped
 * size and header bytes and round-trip texts and pictures. Malformed packages must be refused in
 * identical words by DecodeRoomPackage and CheckedPackage. Pixel limits are checked on headers
 * before any bitmap is decoded, small packages are padded with zeros up to MinPackageSize, and
 * LayOutPackage names the entry that breaks.
 */
#include "core/art/builtinpictures.h"
#include "core/base/platformerror.h"
#include "core/bitmap/bmpcodec.h"
#include "core/package/checkedpackage.h"
#include "core/package/roompackage.h"
#include "support/packagebytes.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace tessaly {
namespace {

using test::BitmapOffsets;
using test::BuiltInPackage;

RoomPackage Decode(const Bytes& bytes) {
    return DecodeRoomPackage(bytes, [](std::span<const std::uint8_t> b) { return DecodeBmp(b); });
}

TEST(RoomPackage, BuiltInPicturesWithEmptyTextsMakeTheKnownFile) {
    const Bytes package = BuiltInPackage();
    const Bytes headerTemplate = test::ShippedHeaderTemplate();
    ASSERT_EQ(package.size(), 214032u);
    for (std::size_t at = 0; at < PackageHeaderSize; ++at) {
        const bool lengthByte = at == 32 || at == 288 || at == 544;
        EXPECT_EQ(package[at], lengthByte ? 0 : headerTemplate[at]) << at;
    }
    for (std::size_t bitmap : BitmapOffsets(package)) {
        // The four bytes before each bitmap hold the entry length, which must equal the BMP's own
        // file-size field at offset 2; the colours-used field at 46 is stored as zero.
        EXPECT_EQ(U32At(package, bitmap - 4), U32At(package, bitmap + 2)) << bitmap;
        EXPECT_EQ(U32At(package, bitmap + 46), 0u) << bitmap;
    }
    const RoomPackage decoded = Decode(package);
    for (PartSlot slot = 0; slot < SlotCount; ++slot) {
        EXPECT_EQ(decoded.pictures[slot], BuiltInPicture(slot)) << slot;
    }
}

TEST(RoomPackage, TextsComeBackUnchanged) {
    // The 127-byte name is the longest allowed, and the comment is 8 + 2 + 8 = 18 bytes, which the
    // length byte at 288 records.
    const RoomTexts texts{std::string(127, 'n'), "line one\r\nline two", "\xE6\x97\xA5 (c)"};
    const Bytes package = BuiltInPackage(texts);
    EXPECT_EQ(Decode(package).texts, texts);
    EXPECT_EQ(package[32], 127);
    EXPECT_EQ(package[288], 18);
}

// Every byte the length byte counts is read, NUL bytes too, so that they are written
// again as they were.
TEST(RoomPackage, TextsAreReadUpToTheirLengthNulBytesKept) {
    Bytes package = BuiltInPackage();
    package[32] = 3;
    // Six bytes are written but the length byte says 3, so only "abc" is read.
    std::copy_n("abcdef", 6, package.begin() + 33);
    package[288] = 5;
    std::copy_n("xy\0zz", 5, package.begin() + 289);
    package[544] = 200; // read as it stands: the bytes lie inside the field
    const RoomTexts texts = DecodePackageTexts(package);
    EXPECT_EQ(texts.name, "abc");
    EXPECT_EQ(texts.comment, std::string("xy\0zz", 5));
    EXPECT_EQ(texts.copyright, std::string(200, '\0')); // the template's field bytes
}

TEST(RoomPackage, ATextOver127BytesIsRefusedWhenWriting) {
    EXPECT_THROW(BuiltInPackage(RoomTexts{"", std::string(128, 'c'), ""}), PlatformError);
}

TEST(RoomPackage, EntryLengthFieldsAreNotRead) {
    Bytes package = BuiltInPackage();
    for (std::size_t bitmap : BitmapOffsets(package)) {
        // Every entry-length field holds garbage, yet decoding still succeeds, so entry extents
        // come from the bitmaps' own size fields.
        PutU32(package, bitmap - 4, 0xDEADBEEF);
    }
    EXPECT_EQ(Decode(package).pictures[MaskOf(Slot::Room)], BuiltInPicture(MaskOf(Slot::Room)));
}

TEST(RoomPackage, OnlyTheHeaderOfALongerTemplateIsUsed) {
    Bytes longTemplate = test::ShippedHeaderTemplate();
    // Padding with 0xAB past the header must give the normal package, so bytes beyond the header
    // are ignored.
    longTemplate.resize(2000, 0xAB);
    const Bytes package = EncodeRoomPackage(
        longTemplate, {}, [](PartSlot slot) { return PackageBitmap(BuiltInPicture(slot)); });
    EXPECT_EQ(package, BuiltInPackage());
    // A template cut to 1055 bytes is refused as too short for the header.
    longTemplate.resize(1055);
    EXPECT_THROW(EncodePackageHeader(longTemplate, {}), PlatformError);
}

TEST(RoomPackage, ShortColourTablesAreFilledUpForThePackage) {
    SlotPicture picture = BuiltInPicture(Slot::Table);
    picture.colourTable.resize(16);
    for (auto& pixel : picture.pixels) {
        pixel %= 16;
    }
    // PackageBitmap fills the table up to 256 entries; the first 16 entries and the pixels must
    // survive unchanged.
    const SlotPicture stored = DecodeBmp(PackageBitmap(picture));
    ASSERT_EQ(stored.colourTable.size(), 256u);
    EXPECT_TRUE(std::equal(picture.colourTable.begin(), picture.colourTable.end(),
                           stored.colourTable.begin()));
    EXPECT_EQ(stored.pixels, picture.pixels);
}

struct Malformed {
    const char* name;
    std::function<void(Bytes&)> damage;
};

TEST(RoomPackage, MalformedPackagesAreRefused) {
    const Bytes good = BuiltInPackage();
    // Each slot's BMP offset, indexed by slot; the damage patches BMP fields at +2 (file size),
    // +18 and +22 (width, height) and +28 (bit count).
    const std::vector<std::size_t> at = BitmapOffsets(good);
    const Malformed cases[] = {
        {"cut in the header", [](Bytes& b) { b.resize(1000); }},
        {"cut mid-entry", [&](Bytes& b) { b.resize(at[MaskOf(Slot::WinDay)] + 100); }},
        {"cut before an entry's header",
         [&](Bytes& b) { b.resize(at[MaskOf(Slot::DoorNight)] + 20); }},
        {"fewer than forty entries", [&](Bytes& b) { b.resize(at[MaskOf(Slot::DoorNight)] - 4); }},
        {"size field huge", [&](Bytes& b) { PutU32(b, at[Slot::DoorDay] + 2, 0xFFFFFFF0u); }},
        {"size field zero", [&](Bytes& b) { PutU32(b, at[Slot::DoorDay] + 2, 0); }},
        {"size field below a header", [&](Bytes& b) { PutU32(b, at[Slot::DoorDay] + 2, 53); }},
        {"entry not a bitmap", [&](Bytes& b) { b[at[Slot::DoorOpen]] = 'X'; }},
        {"entry with a bad depth", [&](Bytes& b) { b[at[MaskOf(Slot::TBox)] + 28] = 24; }},
        // slots the preview never draws
        {"never-drawn entry with a bad depth", [&](Bytes& b) { b[at[Slot::WinIO] + 28] = 4; }},
        {"never-drawn entry with rows cut short",
         [&](Bytes& b) { PutU32(b, at[MaskOf(Slot::DoorNight)] + 22, 900); }},
        {"pictures past the package limit",
         [&](Bytes& b) {
             for (std::size_t bitmap : at) {
                 // A 1000 x 1000 size in every entry pushes the total pixel count past the package
                 // limit.
                 PutU32(b, bitmap + 18, 1000);
                 PutU32(b, bitmap + 22, 1000);
             }
         }},
    };
    for (const Malformed& c : cases) {
        Bytes bytes = good;
        c.damage(bytes);
        // An empty refusal after the try means Decode accepted the damaged bytes.
        std::string refusal;
        try {
            Decode(bytes);
        } catch (const PlatformError& error) {
            refusal = error.what();
        }
        EXPECT_FALSE(refusal.empty()) << c.name;
        // The package read for rendering refuses it in the same words.
        try {
            // CheckedPackage must refuse in its constructor, with exactly the same message.
            CheckedPackage{bytes};
            ADD_FAILURE() << c.name;
        } catch (const PlatformError& error) {
            EXPECT_EQ(error.what(), refusal) << c.name;
        }
    }
}

TEST(RoomPackage, CheckedPackageUnpacksWhatItIsAskedFor) {
    const Bytes bytes = BuiltInPackage({"Room", "", ""});
    const CheckedPackage checked(bytes);
    EXPECT_EQ(checked.Texts().name, "Room");
    // Slots are unpacked on request, and each must equal the same slot from a full decode.
    for (PartSlot slot : {MaskOf(Slot::Room), Slot::Room, MaskOf(Slot::DoorNight)}) {
        EXPECT_EQ(checked.Decode(slot), Decode(bytes).pictures[slot]) << slot;
    }
}

// The bitmaps are decoded only when the headers' pixels fit the package's limit, and a
// refused bitmap is named by its slot.
TEST(RoomPackage, ErrorsNameTheSlotAndLimitsComeFirst) {
    Bytes bytes = BuiltInPackage();
    bytes[BitmapOffsets(bytes)[Slot::DoorOpen]] = 'X';
    try {
        Decode(bytes);
        ADD_FAILURE() << "no error";
    } catch (const PlatformError& error) {
        // The slot number and name come before the BMP decoder's own message.
        EXPECT_EQ(std::string(error.what()),
                  "Slot 7 (DoorOpenImage): Invalid bitmap: no \"BM\" signature");
    }
    bytes = BuiltInPackage();
    // The Room header claims 32768 x 600 = 19,660,800 pixels; the counter staying at zero shows
    // the limit is checked on headers before any bitmap is decoded.
    PutU32(bytes, BitmapOffsets(bytes)[Slot::Room] + 18, 32768);
    PutU32(bytes, BitmapOffsets(bytes)[Slot::Room] + 22, 600);
    int loaded = 0;
    EXPECT_THROW(DecodeRoomPackage(bytes,
                                   [&](std::span<const std::uint8_t> b) {
                                       ++loaded;
                                       return DecodeBmp(b);
                                   }),
                 PlatformError);
    EXPECT_EQ(loaded, 0);
}

// A package shorter than the minimum is padded with zero bytes, and reads back.
TEST(RoomPackage, SmallPackagesArePaddedToTheMinimum) {
    const auto tiny = [](PartSlot slot) {
        // Tiny 3 x 2 pictures: masks are 1-bit with the mask table, the others 8-bit with 256
        // default-made colour entries.
        return SlotPicture::Blank(3, 2, IsMaskSlot(slot) ? 1 : 8,
                                  IsMaskSlot(slot) ? MaskColourTable() : std::vector<Rgb>(256));
    };
    const Bytes package =
        EncodeRoomPackage(test::ShippedHeaderTemplate(), {"tiny", "", ""},
                          [&](PartSlot slot) { return PackageBitmap(tiny(slot)); });
    ASSERT_EQ(package.size(), MinPackageSize);
    // The last entry (slot 39) ends at its offset plus its BMP size field; every byte after that
    // must be zero padding.
    const std::size_t end =
        BitmapOffsets(package)[39] + U32At(package, BitmapOffsets(package)[39] + 2);
    EXPECT_TRUE(std::all_of(package.begin() + static_cast<std::ptrdiff_t>(end), package.end(),
                            [](std::uint8_t b) { return b == 0; }));
    const RoomPackage read = Decode(package);
    EXPECT_EQ(read.texts.name, "tiny");
    EXPECT_EQ(read.pictures[39], tiny(39));
}

TEST(RoomPackage, LayoutNamesTheEntryThatDoesNotFit) {
    Bytes bytes = BuiltInPackage();
    // Cutting 10 bytes into the Table bitmap leaves its header incomplete, so the layout keeps
    // only the entries before it and its problem names the slot.
    bytes.resize(BitmapOffsets(bytes)[Slot::Table] + 10);
    const PackageLayout layout = LayOutPackage(bytes);
    EXPECT_EQ(layout.entries.size(), std::size_t{Slot::Table}); // the entries before it
    ASSERT_TRUE(layout.problem);
    EXPECT_NE(layout.problem->find("slot 12"), std::string::npos) << *layout.problem;
}

} // namespace
} // namespace tessaly
