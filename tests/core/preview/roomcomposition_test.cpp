/*
 * Tests how room previews are composed from slot pictures. It checks the per-pixel masked draw,
 * the layers each preview state picks, and the area recomposition after edits. Most checks compare
 * against reference::Compose, a plain composer kept in this file. RandomRoom supplies random
 * pictures that reach odd sizes, 1-bit masks and foreign or short colour tables. Those pictures
 * are held as borrowed, taken and packaged RoomSlots and rendered one state at a time and all at
 * once. LayerTest edits set.pictures through its pictures reference, so later Compose and Slots
 * calls see each edit.
 */
#include "core/art/builtinpictures.h"
#include "core/package/checkedpackage.h"
#include "core/preview/allstates.h"
#include "core/preview/contactsheet.h"
#include "core/preview/jpegencoder.h"
#include "core/preview/roomarea.h"
#include "core/preview/roomcomposition.h"
#include "support/packagebytes.h"
#include "support/slotset.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>

namespace tessaly {
namespace {

// Copies RoomPalette into a vector so it can serve as a picture's own colour table.
std::vector<Rgb> RoomTable() {
    return {RoomPalette().begin(), RoomPalette().end()};
}

// An 8-bit picture over the room palette with every pixel set to one index, so each test names the
// drawn colour by its room index.
SlotPicture Flat(int width, int height, std::uint8_t index) {
    SlotPicture picture = SlotPicture::Blank(width, height, 8, RoomTable());
    std::fill(picture.pixels.begin(), picture.pixels.end(), index);
    return picture;
}

// A 1-bit picture over MaskColourTable with every pixel set to 1 for white or 0 for black.
SlotPicture Mask(int width, int height, bool white) {
    SlotPicture mask = SlotPicture::Blank(width, height, 1, MaskColourTable());
    std::fill(mask.pixels.begin(), mask.pixels.end(), white ? 1 : 0);
    return mask;
}

// The rule the cases pin down is (below | mask) & picture, with a black mask mapping to index 255
// and a white one to 0. A black mask gives the picture alone. A white mask gives below & picture,
// e.g. 37 & 100 = 36.
TEST(DrawMaskedPart, PerPixelRule) {
    struct Case {
        bool maskWhite;
        std::uint8_t picture;
        std::uint8_t below;
        std::uint8_t result;
    };
    const Case cases[] = {
        {false, 255, 37, 255},   {false, 0, 37, 0}, {false, 100, 37, 100}, // black mask: picture
        {true, 255, 37, 37},     {true, 0, 37, 0},  {true, 100, 37, 100 & 37}, {true, 255, 0, 0},
        {true, 7, 200, 7 & 200},
    };
    for (const Case& c : cases) {
        // A fresh preview per case, so only the one pixel set below matters.
        SlotPicture preview = BlankPreview();
        preview.Set(5, 6, c.below);
        // The target rect is inclusive, so {5, 6, 5, 6} is the single pixel (5, 6), and a 1x1
        // source maps onto it unscaled.
        DrawMaskedPart(preview, {5, 6, 5, 6}, Mask(1, 1, c.maskWhite), Flat(1, 1, c.picture), 1, 1);
        EXPECT_EQ(preview.At(5, 6), c.result)
            << c.maskWhite << " " << int(c.picture) << " " << int(c.below);
    }
}

TEST(DrawMaskedPart, MaskTableOrderDoesNotMatter) {
    SlotPicture swapped = Mask(1, 1, false);
    // The mask's pixel is still index 0, but its colour is now white, so the draw must follow the
    // table's colour rather than the index.
    swapped.colourTable = {Rgb{255, 255, 255}, Rgb{0, 0, 0}}; // index 0 is now white
    SlotPicture preview = BlankPreview();
    preview.Set(0, 0, 37);
    DrawMaskedPart(preview, {0, 0, 0, 0}, swapped, Flat(1, 1, 255), 1, 1);
    EXPECT_EQ(preview.At(0, 0), 37); // white mask, black picture: see-through
}

TEST(DrawMaskedPart, ForeignColoursMapToTheNearestEntry) {
    EXPECT_EQ(NearestRoomIndex({255, 255, 255}), 0);
    EXPECT_EQ(NearestRoomIndex({0, 0, 0}), 255);
    EXPECT_EQ(NearestRoomIndex({250, 250, 250}), 0);
    EXPECT_EQ(NearestRoomIndex({1, 2, 1}), 255);
    EXPECT_EQ(NearestRoomIndex({240, 1, 0}), 215); // the first red of the ramp
    EXPECT_EQ(NearestRoomIndex({0, 0, 52}), 214);
    // Pixel (0, 0) keeps index 0 ({240, 1, 0}) and pixel (1, 0) is set to index 1 ({0, 0, 52}).
    // Both colours are foreign to the room table and must land on 215 and 214.
    SlotPicture own = SlotPicture::Blank(2, 1, 8, {Rgb{240, 1, 0}, Rgb{0, 0, 52}});
    own.Set(1, 0, 1);
    SlotPicture preview = BlankPreview();
    // An all-black mask lets the picture's mapped colours through unchanged.
    DrawMaskedPart(preview, {0, 0, 1, 0}, Mask(2, 1, false), own, 2, 1);
    EXPECT_EQ(preview.At(0, 0), 215);
    EXPECT_EQ(preview.At(1, 0), 214);
}

TEST(DrawMaskedPart, ASmallerPictureLeavesTheRestAsItWas) {
    SlotPicture preview = BlankPreview();
    std::fill(preview.pixels.begin(), preview.pixels.end(), 99);
    // Source size 10x10 equals the 10x10 target, so source pixel = target offset. Target pixels
    // are drawn only where both the 4-column mask and the 3-row picture have that source pixel.
    DrawMaskedPart(preview, {10, 10, 19, 19}, Mask(4, 10, false), Flat(10, 3, 7), 10, 10);
    EXPECT_EQ(preview.At(10, 10), 7);  // picture and mask both there
    EXPECT_EQ(preview.At(15, 10), 99); // past the mask's 4 columns: see-through
    EXPECT_EQ(preview.At(10, 15), 99); // past the picture's 3 rows: see-through
    EXPECT_EQ(preview.At(9, 10), 99);  // outside the target
}

TEST(DrawMaskedPart, BubbleIsNarrowedTo73Columns) {
    // Each column is filled with x + 1, so a target pixel's value tells which source column was
    // sampled.
    SlotPicture bubble = Flat(82, 71, 0);
    for (int y = 0; y < 71; ++y) {
        for (int x = 0; x < 82; ++x) {
            bubble.Set(x, y, static_cast<std::uint8_t>(x + 1));
        }
    }
    SlotPicture preview = BlankPreview();
    // Filling with 255 first shows that column 246, left of the bubble's place, is left alone.
    std::fill(preview.pixels.begin(), preview.pixels.end(), 255);
    DrawMaskedPart(preview, BuiltInPlacementRects()[Slot::Bubble], Mask(82, 71, false), bubble, 82,
                   71);
    EXPECT_EQ(preview.At(246, 150), 255);
    EXPECT_EQ(preview.At(247, 150), 1);      // source column 0
    // The place spans 73 columns, 247..319. Source column = (x - 247) * 82 / 73, so x = 319 gives
    // 72 * 82 / 73 = 80, and source columns 81 and beyond are never drawn.
    EXPECT_EQ(preview.At(319, 150), 80 + 1); // source column 72 * 82 / 73 = 80
    // Since 82 / 73 > 1, each step right advances the source column by at least one, so values
    // rise strictly.
    for (int x = 248; x <= 319; ++x) {
        EXPECT_GT(preview.At(x, 150), preview.At(x - 1, 150)) << x;
    }
}

// Slots that show which layer was drawn: every picture flat in its own index, masks all
// black; the room see-through everywhere (mask white, picture black), so that the views
// under it show.
class LayerTest : public testing::Test {
  protected:
    // Gives each non-mask slot its own flat index and makes each mask black. The room is then
    // overwritten as a black picture under a white mask, which passes every pixel below through:
    // (below | 0) & 255 = below.
    LayerTest() {
        for (PartSlot slot = 0; slot < SlotCount; ++slot) {
            const SlotEntry& entry = SlotCatalogue(slot);
            pictures[slot] = IsMaskSlot(slot) ? Mask(entry.width, entry.height, false)
                                              : Flat(entry.width, entry.height, Index(slot));
        }
        pictures[Slot::Room] = Flat(320, 240, 255);
        pictures[MaskOf(Slot::Room)] = Mask(320, 240, true);
    }
    // Distinct per slot, so a probed value tells exactly which slot's layer was drawn last there.
    static std::uint8_t Index(PartSlot slot) { return static_cast<std::uint8_t>(10 + slot); }
    SlotPicture Compose(const PreviewState& state) const { return set.Compose(state); }

    test::SlotSet set;
    // A reference into set.pictures, so edits made by tests reach set.Compose and set.Slots.
    std::array<SlotPicture, SlotCount>& pictures = set.pictures;
};

TEST_F(LayerTest, EachStateDrawsItsSlots) {
    struct Case {
        PreviewState state;
        std::vector<PartSlot> shown;
        std::vector<PartSlot> hidden;
    };
    // PreviewState's first field is night and its second the door; openEverything's last three set
    // the box, bed and letters-and-bubble flags.
    const PreviewState night{true};
    const PreviewState openEverything{false, DoorState::Open, true, true, true};
    const PreviewState halfDoor{false, DoorState::HalfOpen};
    using namespace Slot;
    // The default state is day, closed door, shut box, bed awake, with no letters or bubble.
    const Case cases[] = {
        {{}, {WinDay, DoorDay, DoorClose, Bed, TBox}, {Letter1, Bubble}},
        {night, {WinNight, DoorNight}, {WinDay, DoorDay}},
        {openEverything, {DoorOpen, BedSleeping, TBoxOpen, Letter1, Letter2, Letter3, Bubble}, {}},
        {halfDoor, {DoorHalf}, {}},
    };
    // A pixel of each part's place that no later layer covers.
    const std::map<PartSlot, std::pair<int, int>> probe{
        {WinDay, {80, 1}},      {WinNight, {80, 1}},    {DoorDay, {310, 40}},
        {DoorNight, {310, 40}}, {DoorClose, {215, 46}}, {DoorHalf, {215, 46}},
        {DoorOpen, {215, 46}},  {Bed, {107, 55}},       {BedSleeping, {107, 55}},
        {TBox, {53, 77}},       {TBoxOpen, {53, 77}},   {Letter1, {11, 184}},
        {Letter2, {160, 132}},  {Letter3, {283, 96}},   {Bubble, {300, 200}},
    };
    for (const Case& c : cases) {
        const SlotPicture preview = Compose(c.state);
        // The same probe table serves both directions: shown slots must have their index at the
        // probe and hidden ones must not.
        for (bool shown : {true, false}) {
            for (PartSlot slot : shown ? c.shown : c.hidden) {
                const auto [x, y] = probe.at(slot);
                // probe.at throws for a slot with no probe, so every listed slot needs an entry
                // above.
                EXPECT_EQ(preview.At(x, y) == Index(slot), shown) << "slot " << slot;
            }
        }
    }
}

TEST_F(LayerTest, NightUsesTheDayMasksAndNeverDrawsTheConnectingView) {
    // Night, door open and all flags on, so every night layer that can appear is drawn.
    const SlotPicture before = Compose({true, DoorState::Open, true, true, true});
    // Whitening the night masks and WinIO's picture and mask must change nothing, because the
    // night window is drawn through the day window's mask and WinIO is never drawn.
    pictures[MaskOf(Slot::WinNight)] = Mask(55, 83, true);
    pictures[MaskOf(Slot::DoorNight)] = Mask(80, 89, true);
    pictures[Slot::WinIO] = Flat(55, 83, 3);
    pictures[MaskOf(Slot::WinIO)] = Mask(55, 83, true);
    EXPECT_EQ(Compose({true, DoorState::Open, true, true, true}), before);
    // With the day window mask white, the night view now ANDs with what lies below instead of
    // replacing it, so the output changes.
    pictures[MaskOf(Slot::WinDay)] = Mask(55, 83, true); // the day mask is used by night as well
    EXPECT_NE(Compose({true, DoorState::Open, true, true, true}), before);
}

TEST_F(LayerTest, SeeThroughRoomWithNoViewBelowEndsWhite) {
    // At (20, 20) the room passes through and no view lies beneath, so the pixel must end as
    // WhiteIndex from a blank start.
    EXPECT_EQ(Compose({}).At(20, 20), WhiteIndex);
}

// By night the views change only where the room and the door let them show through: in
// the window glass always, in the doorway beside an opened leaf.
TEST(Composition, BuiltInDayAndNightDifferJustInTheWindowAndTheOpenDoorway) {
    // The same layers are composed by day and by night for each day state, and each pixel that
    // differs between the two is located.
    const test::SlotSet set = test::BuiltInSlots();
    const auto& pictures = set.pictures;
    const PlacementRect window = BuiltInPlacementRects()[Slot::WinDay];
    const PlacementRect door = BuiltInPlacementRects()[Slot::DoorClose];
    for (PreviewState state : AllPreviewStates()) {
        if (state.night) {
            continue;
        }
        const SlotPicture day = set.Compose(state);
        state.night = true;
        const SlotPicture night = set.Compose(state);
        // Picks the door leaf slot the same way reference::Compose does, so its mask can be read
        // below.
        const PartSlot doorSlot = state.door == DoorState::Open       ? Slot::DoorOpen
                                  : state.door == DoorState::HalfOpen ? Slot::DoorHalf
                                                                      : Slot::DoorClose;
        const SlotPicture& doorMask = pictures[MaskOf(doorSlot)];
        int inWindow = 0;
        int inDoorway = 0;
        for (int y = 0; y < RoomHeight; ++y) {
            for (int x = 0; x < RoomWidth; ++x) {
                if (day.At(x, y) == night.At(x, y)) {
                    continue;
                }
                // Any difference must show through a room mask pixel at index 1; everywhere else
                // the room covers the views.
                ASSERT_EQ(pictures[MaskOf(Slot::Room)].At(x, y), 1) << x << "," << y;
                // Differences in the window's columns and down to its bottom count as window
                // glass. All others must fall in the door leaf's see-through pixels.
                if (x >= window.left && x <= window.right && y <= window.bottom) {
                    ++inWindow;
                } else {
                    // Converts preview coordinates to door-mask coordinates by subtracting the
                    // door place's left and top edges.
                    ASSERT_EQ(doorMask.At(x - door.left, y - door.top), 1) << x << "," << y;
                    ++inDoorway;
                }
            }
        }
        // The night view must differ in more than 1000 window pixels. More than 500 doorway pixels
        // may differ only when the door is not closed.
        EXPECT_GT(inWindow, 1000) << StateName(state);
        EXPECT_EQ(inDoorway > 500, state.door != DoorState::Closed) << StateName(state);
    }
}

TEST(Composition, BuiltInRoomCoversTheViewsAroundItsOpeningsAndPartsCoverTheirPlaces) {
    const test::SlotSet set = test::BuiltInSlots();
    // Night state with the door closed, box shut and no letters.
    const SlotPicture preview = set.Compose({true});
    const auto& pictures = set.pictures;
    const SlotPicture& room = pictures[Slot::Room];
    EXPECT_EQ(preview.At(100, 40), room.At(100, 40));   // the window bar, over the view
    EXPECT_EQ(preview.At(300, 100), room.At(300, 100)); // the wall beside the door
    const PlacementRect table = BuiltInPlacementRects()[Slot::Table];
    for (int y = table.top; y <= table.bottom; ++y) {
        // Column table.left + 2 of the preview must equal column 2 of the table picture at each
        // row, so the table is drawn there unscaled and its mask covers those pixels.
        EXPECT_EQ(preview.At(table.left + 2, y), pictures[Slot::Table].At(2, y - table.top)) << y;
    }
}

// The composition as first written, kept as the oracle: the colour maps made for every
// layer, the source pixel found by a division and checked against both pictures for
// every target pixel.
namespace reference {

// Maps each colour-table index to its nearest room index. Indices past the table's end, or past
// 256, keep BlackIndex, so pixels past a short table draw as black.
IndexMap MapOf(const std::vector<Rgb>& colourTable) {
    IndexMap map;
    map.fill(BlackIndex);
    for (std::size_t i = 0; i < std::min<std::size_t>(colourTable.size(), 256); ++i) {
        map[i] = NearestRoomIndex(colourTable[i]);
    }
    return map;
}

// Scales by integer division: each target pixel takes the source pixel at offset * source size /
// target size, and rows and columns are done independently.
void DrawLayer(SlotPicture& preview, const PlacementRect& target, const SlotPicture& mask,
               const SlotPicture& picture, int sourceWidth, int sourceHeight) {
    const int targetWidth = target.right - target.left + 1;
    const int targetHeight = target.bottom - target.top + 1;
    const IndexMap maskMap = MapOf(mask.colourTable);
    const IndexMap pictureMap = MapOf(picture.colourTable);
    // Clips the inclusive target rect to the preview, so places reaching past its edges draw only
    // the part inside.
    for (int y = std::max(target.top, 0); y <= std::min(target.bottom, preview.height - 1); ++y) {
        const int sy = (y - target.top) * sourceHeight / targetHeight;
        for (int x = std::max(target.left, 0); x <= std::min(target.right, preview.width - 1);
             ++x) {
            const int sx = (x - target.left) * sourceWidth / targetWidth;
            // A target pixel whose source pixel lies past either picture's width or height is left
            // as it was.
            if (sx < mask.width && sy < mask.height && sx < picture.width && sy < picture.height) {
                const int m = maskMap[mask.At(sx, sy)];
                const int p = pictureMap[picture.At(sx, sy)];
                // Black mask (255) makes the result the picture; white mask (0) makes it below &
                // picture.
                preview.Set(x, y, static_cast<std::uint8_t>((preview.At(x, y) | m) & p));
            }
        }
    }
}

// Draws the layers bottom to top, so each later layer's black mask covers what earlier ones drew.
SlotPicture Compose(const std::array<SlotPicture, SlotCount>& slots, const PreviewState& s) {
    struct Layer {
        PartSlot picture;
        PartSlot mask;
        PartSlot place;
    };
    using namespace Slot;
    const PartSlot box = s.boxOpen ? TBoxOpen : TBox;
    const PartSlot bed = s.bedSleeping ? BedSleeping : Bed;
    const PartSlot door = s.door == DoorState::Open       ? DoorOpen
                          : s.door == DoorState::HalfOpen ? DoorHalf
                                                          : DoorClose;
    // The views come first and always use the day masks and day places. The window view swaps its
    // picture by night, and the door view likewise. The door leaf always sits at DoorClose's
    // place.
    std::vector<Layer> layers{{s.night ? WinNight : WinDay, MaskOf(WinDay), WinDay},
                              {s.night ? DoorNight : DoorDay, MaskOf(DoorDay), DoorDay},
                              {Room, MaskOf(Room), Room},
                              {Post, MaskOf(Post), Post},
                              {Bath, MaskOf(Bath), Bath},
                              {Table, MaskOf(Table), Table},
                              {box, MaskOf(box), TBox},
                              {bed, MaskOf(bed), Bed},
                              {door, MaskOf(door), DoorClose}};
    // Letters and bubble go last, above every other part.
    if (s.lettersAndBubble) {
        for (PartSlot part : {Letter1, Letter2, Letter3, Bubble}) {
            layers.push_back({part, MaskOf(part), part});
        }
    }
    SlotPicture preview = BlankPreview();
    for (const Layer& layer : layers) {
        // The room covers the whole preview, not a catalogue place.
        const PlacementRect target = layer.place == Room
                                         ? PlacementRect{0, 0, RoomWidth - 1, RoomHeight - 1}
                                         : BuiltInPlacementRects()[layer.place];
        // The source size comes from the catalogue, not the picture. A larger picture is cropped
        // to the catalogue size, and a smaller one leaves its uncovered target pixels untouched.
        const SlotEntry& size = SlotCatalogue(layer.picture);
        DrawLayer(preview, target, slots[layer.mask], slots[layer.picture], size.width,
                  size.height);
    }
    return preview;
}

} // namespace reference

// Rooms of random pictures: sizes smaller, equal to and larger than the built-in ones,
// 1-bit and 8-bit, colour tables that are RoomPalette, a part of it, foreign colours or
// a two-entry table in either order, and pixels past the end of a short table.
class RandomRoom {
  public:
    explicit RandomRoom(unsigned seed) : random_(seed) {}

    // One picture per slot, masks included, drawn in slot order from the single generator, so a
    // seed fixes the whole room.
    std::array<SlotPicture, SlotCount> Make() {
        std::array<SlotPicture, SlotCount> slots;
        for (PartSlot slot = 0; slot < SlotCount; ++slot) {
            slots[slot] = Picture(slot);
        }
        return slots;
    }
    SlotPicture Picture(PartSlot slot) {
        const SlotEntry& entry = SlotCatalogue(slot);
        // One picture in three is 1-bit with a two-colour table; the rest are 8-bit with one of
        // the tables Table makes.
        const bool oneBit = Below(3) == 0;
        SlotPicture p = SlotPicture::Blank(Side(entry.width), Side(entry.height), oneBit ? 1 : 8,
                                           oneBit ? TwoColours() : Table());
        const int values = oneBit ? 2 : 256;
        // Each pixel is this shade with chance 1 in 4, and otherwise uniform over the values its
        // depth allows.
        const int shade = Below(values); // a run of one value now and then, as masks have
        for (std::uint8_t& pixel : p.pixels) {
            pixel = static_cast<std::uint8_t>(Below(4) == 0 ? shade : Below(values));
        }
        return p;
    }
    // New values in a random rectangle of the picture (all of one value now and then, as
    // a stroke of one colour), which it returns.
    PixelRect Scribble(SlotPicture& picture) {
        // Values follow the picture's depth, so a 1-bit picture only gets 0 or 1.
        const int values = picture.bitsPerPixel == 1 ? 2 : 256;
        const int x = Below(picture.width);
        const int y = Below(picture.height);
        // Width and height run from 1 up to the room left in the picture, capped at 12, so the
        // rect never leaves the picture.
        const PixelRect rect{x, y, 1 + Below(std::min(picture.width - x, 12)),
                             1 + Below(std::min(picture.height - y, 12))};
        // Half the time -1, which makes every pixel of the rect random instead of one shade.
        const int shade = Below(2) ? Below(values) : -1;
        for (int j = rect.y; j < rect.y + rect.height; ++j) {
            for (int i = rect.x; i < rect.x + rect.width; ++i) {
                picture.Set(i, j, static_cast<std::uint8_t>(shade >= 0 ? shade : Below(values)));
            }
        }
        return rect;
    }
    PartSlot AnySlot() { return static_cast<PartSlot>(Below(SlotCount)); }
    bool OneIn(int n) { return Below(n) == 0; }

  private:
    // Uniform in [0, n - 1]; n must be at least 1.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    // Half the time the built-in size, a quarter smaller by 1..builtIn / 2 + 1, a quarter larger
    // by 1..9. The result is floored at 1, e.g. built-in 1 made smaller gives 0, which becomes 1.
    int Side(int builtIn) {
        const int choices[] = {builtIn, builtIn, builtIn - 1 - Below(builtIn / 2 + 1),
                               builtIn + 1 + Below(9)};
        return std::max(1, choices[Below(4)]);
    }
    std::vector<Rgb> TwoColours() {
        // Either MaskColourTable or white then black, so masks come in both index orders.
        return Below(2) ? MaskColourTable() : std::vector<Rgb>{{255, 255, 255}, {0, 0, 0}};
    }
    Rgb AnyColour() {
        return {static_cast<std::uint8_t>(Below(256)), static_cast<std::uint8_t>(Below(256)),
                static_cast<std::uint8_t>(Below(256))};
    }
    // Four kinds with equal chance: RoomPalette as is, RoomPalette cut to 1..255 entries, all 256
    // colours random, or 1..256 entries with every first, second or third entry made random.
    std::vector<Rgb> Table() {
        std::vector<Rgb> table(RoomPalette().begin(), RoomPalette().end());
        switch (Below(4)) {
        case 0:
            return table;
        case 1:
            // Pixels can still take any value up to 255, so some fall past the table's end and
            // must map to BlackIndex.
            table.resize(static_cast<std::size_t>(1 + Below(255)));
            return table;
        case 2:
            for (Rgb& colour : table) {
                colour = AnyColour();
            }
            return table;
        default:
            table.resize(static_cast<std::size_t>(1 + Below(256)));
            for (std::size_t i = 0; i < table.size(); i += 1 + Below(3)) {
                table[i] = AnyColour();
            }
            return table;
        }
    }

    std::mt19937 random_;
};

// Every way of holding the slots: pictures read where they lie, pictures handed over,
// and a package's pictures read in place in its bytes or decoded (as tessaly-pac reads
// them), each kept over all states as render-all keeps them; a preview composed again in
// place and one composed new.
TEST(Composition, EqualsTheReferenceInEveryStateOfRandomRooms) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        test::SlotSet set;
        set.pictures = RandomRoom(seed).Make();
        // borrowed reads set.pictures in place. taken gets copies, since the lambda returns
        // SlotPicture by value.
        RoomSlots borrowed = set.Slots();
        RoomSlots taken = RoomSlots::Taking([&](PartSlot slot) { return set.pictures[slot]; },
                                            BuiltInPlacementRects());
        // Packages the random pictures in the built-in package's layout, then reads them back
        // checked.
        const Bytes bytes = EncodeRoomPackage(test::BuiltInPackage(), {}, [&](PartSlot slot) {
            return PackageBitmap(set.pictures[slot]);
        });
        const CheckedPackage package(bytes);
        RoomSlots packaged = package.Slots();
        for (PartSlot slot = 0; slot < SlotCount; ++slot) {
            const SlotPicture& picture = set.pictures[slot];
            // Only 8-bit pictures whose table is exactly RoomPalette may be read from the package
            // bytes in place. All others must be decoded into memory outside the bytes.
            const bool inPlace =
                picture.bitsPerPixel == 8 && std::ranges::equal(picture.colourTable, RoomPalette());
            const std::uint8_t* pixels = packaged.Indices(slot).pixels;
            EXPECT_EQ(pixels >= bytes.data() && pixels < bytes.data() + bytes.size(), inPlace)
                << "seed " << seed << ", slot " << slot;
        }
        // One preview is reused for every state and slot holder, so ComposeRoom must overwrite
        // every pixel left by the previous call.
        SlotPicture preview = BlankPreview();
        for (const PreviewState& state : AllPreviewStates()) {
            const SlotPicture expected = reference::Compose(set.pictures, state);
            for (RoomSlots* slots : {&borrowed, &taken, &packaged}) {
                ComposeRoom(preview, *slots, state);
                ASSERT_EQ(preview, expected) << "seed " << seed << ", " << StateName(state)
                                             << (slots == &taken      ? ", taken"
                                                 : slots == &packaged ? ", packaged"
                                                                      : ", borrowed");
                // ComposedRoom must give the same picture as a fresh preview.
                ASSERT_EQ(ComposedRoom(*slots, state), expected)
                    << "new, seed " << seed << ", " << StateName(state);
            }
        }
    }
}

// All states at once, their pieces shared and their files shared out among threads as
// render-all makes them: each JPEG and each cell of the sheet as made one state at a time.
TEST(Composition, AllStatesAtOnceEqualOneStateAtATime) {
    for (unsigned seed : {0u, 3u, 7u}) { // 0: the built-in room
        test::SlotSet set = test::BuiltInSlots();
        if (seed != 0) {
            set.pictures = RandomRoom(seed).Make();
        }
        // RenderAllStates gets slots that own copies of the pictures.
        RoomSlots slots = RoomSlots::Taking([&](PartSlot slot) { return set.pictures[slot]; },
                                            BuiltInPlacementRects());
        const std::vector<PreviewState> states = AllPreviewStates();
        ContactSheet expectedSheet(static_cast<int>(states.size()));
        const RenderedStates rendered = RenderAllStates(slots, true);
        ASSERT_EQ(rendered.states.size(), states.size());
        for (std::size_t i = 0; i < states.size(); ++i) {
            const SlotPicture expected = reference::Compose(set.pictures, states[i]);
            EXPECT_FALSE(rendered.states[i].error);
            // Each state's file must be byte-equal to EncodeJpeg of the reference picture at
            // PreviewJpegQuality.
            EXPECT_EQ(rendered.states[i].jpeg, EncodeJpeg(expected, PreviewJpegQuality))
                << "seed " << seed << ", " << StateName(states[i]);
            // The expected sheet is built cell by cell in state order from the reference pictures.
            expectedSheet.Draw(static_cast<int>(i), states[i], expected);
        }
        EXPECT_FALSE(rendered.sheet.error);
        EXPECT_EQ(rendered.sheet.jpeg, expectedSheet.Encode(PreviewJpegQuality)) << "seed " << seed;
    }
}

// Told to stop, the run takes no further state and leaves those without bytes and
// without error; a progress that throws is rethrown once every thread is joined.
TEST(Composition, AllStatesStopWhenTheProgressSaysSo) {
    const test::SlotSet set = test::BuiltInSlots();
    RoomSlots slots = set.Slots();
    std::size_t told = 0;
    // The progress callback returns false on its first call, asking the run to stop.
    const RenderedStates stopped = RenderAllStates(slots, true, [&told](std::size_t) {
        ++told;
        return false;
    });
    // After the first false, the callback is not called again.
    EXPECT_EQ(told, 1u);
    const auto made = std::count_if(stopped.states.begin(), stopped.states.end(),
                                    [](const RenderedState& s) { return !s.jpeg.empty(); });
    // At least one state has bytes, and no state, finished or not, reports an error.
    EXPECT_GE(made, 1);
    for (const RenderedState& state : stopped.states) {
        EXPECT_FALSE(state.error);
    }
    // An exception from the progress callback must reach the caller as the same type.
    EXPECT_THROW(
        RenderAllStates(slots, true, [](std::size_t) -> bool { throw std::runtime_error("no"); }),
        std::runtime_error);
}

TEST(Composition, BuiltInRoomEqualsTheReferenceInEveryState) {
    const test::SlotSet set = test::BuiltInSlots();
    RoomSlots slots = set.Slots();
    SlotPicture preview = BlankPreview();
    for (const PreviewState& state : AllPreviewStates()) {
        ComposeRoom(preview, slots, state);
        // ComposeRoom's output must match the reference on the built-in pictures too, not only on
        // random ones.
        ASSERT_EQ(preview, reference::Compose(set.pictures, state)) << StateName(state);
    }
}

// TopmostPart gives the last layer whose mask covers the pixel, or nullopt where nothing covers it
// or the point lies outside the preview.
TEST_F(LayerTest, TopmostPartIsTheLastLayerWhoseMaskCovers) {
    struct Case {
        PreviewState state;
        int x;
        int y;
        std::optional<PartSlot> part;
    };
    const PreviewState lettersAtNight{true, DoorState::Closed, false, false, true};
    using namespace Slot;
    // Bubble wins at (300, 200) only when letters and bubble are drawn; otherwise Bath lies
    // topmost there.
    const Case cases[] = {
        {{}, 107, 55, Bed},          {{}, 215, 46, DoorClose},
        {{}, 80, 1, WinDay},         {lettersAtNight, 80, 1, WinNight},
        {{}, 300, 200, Bath},        {lettersAtNight, 300, 200, Bubble},
        {{}, 20, 20, std::nullopt}, // the room is see-through there and nothing lies below
        {{}, 320, 20, std::nullopt},
    };
    RoomSlots slots = set.Slots();
    for (const Case& c : cases) {
        EXPECT_EQ(TopmostPart(slots, c.state, c.x, c.y), c.part) << c.x << "," << c.y;
    }
    // With a black room mask, the room covers open wall and window alike.
    pictures[MaskOf(Slot::Room)] = Mask(320, 240, false);
    RoomSlots coveringRoom = set.Slots();
    EXPECT_EQ(TopmostPart(coveringRoom, {}, 20, 20), Slot::Room);
    EXPECT_EQ(TopmostPart(coveringRoom, {}, 80, 1), Slot::Room);
    // A white 10x10 bed mask covers none of the bed's place, neither within the mask at (107, 55)
    // nor past it at (150, 100), so the room shows.
    pictures[MaskOf(Slot::Bed)] = Mask(10, 10, true); // white, and smaller than the bed
    RoomSlots seeThroughBed = set.Slots();
    EXPECT_EQ(TopmostPart(seeThroughBed, {}, 107, 55), Slot::Room);
    EXPECT_EQ(TopmostPart(seeThroughBed, {}, 150, 100), Slot::Room);
}

// TouchedArea turns a rect changed in one slot's picture into the preview rect it affects in a
// given state, or an empty rect when the slot is not drawn there.
TEST(RoomArea, TouchedAreaFollowsThePlaceAndTheFitting) {
    struct Case {
        PartSlot slot;
        PreviewState state;
        PixelRect changed;
        PixelRect touched;
    };
    const PreviewState letters{false, DoorState::Closed, false, false, true};
    const PreviewState night{true, DoorState::Open};
    using namespace Slot;
    const Case cases[] = {
        {Room, {}, {5, 6, 2, 3}, {5, 6, 2, 3}},
        {MaskOf(Room), {}, {0, 0, 400, 300}, {0, 0, 320, 240}},
        {DoorOpen, night, {0, 0, 1, 1}, {213, 44, 1, 1}},
        {DoorOpen, {}, {0, 0, 1, 1}, {}}, // not drawn while the door is closed
        {WinNight, night, {1, 2, 3, 4}, {80, 2, 3, 4}},
        {WinNight, {}, {1, 2, 3, 4}, {}},
        {MaskOf(WinDay), night, {1, 2, 3, 4}, {80, 2, 3, 4}}, // the night view's mask too
        {MaskOf(WinNight), night, {0, 0, 55, 83}, {}},        // never drawn
        {WinIO, night, {0, 0, 55, 83}, {}},
        {Bubble, letters, {0, 0, 1, 1}, {247, 142, 1, 1}},
        {Bubble, letters, {80, 0, 1, 1}, {319, 142, 1, 1}},
        {MaskOf(Bubble), letters, {81, 0, 1, 1}, {}}, // a column the fitting drops
        {Bubble, letters, {10, 3, 20, 2}, {256, 145, 18, 2}},
        {Bubble, {}, {0, 0, 82, 71}, {}},
        {Table, {}, {77, 0, 3, 3}, {}}, // past the part's size
        {Table, {}, {70, 45, 30, 30}, {212, 174, 7, 5}},
    };
    const test::SlotSet set = test::BuiltInSlots();
    const RoomSlots slots = set.Slots();
    for (const Case& c : cases) {
        EXPECT_EQ(TouchedArea(slots, c.state, c.slot, c.changed), c.touched)
            << "slot " << c.slot << ", " << c.changed.x << "," << c.changed.y;
    }
}

TEST(RoomArea, RefreshReadsOnlyTheChangedSlotAgain) {
    test::SlotSet set = test::BuiltInSlots();
    // Counts how often each slot's picture is fetched.
    std::array<int, SlotCount> reads{};
    RoomSlots slots(
        [&](PartSlot slot) -> const SlotPicture& {
            ++reads[slot];
            return set.pictures[slot];
        },
        BuiltInPlacementRects());
    // Maps every slot once; the counts after this are the baseline.
    slots.MapAll();
    const std::array<int, SlotCount> mapped = reads;
    set.pictures[Slot::Bed].Set(3, 4, 77);
    // A one-pixel change comes back as the same rect, and the bed's mapped indices, 96 wide, now
    // hold the new value.
    EXPECT_EQ(slots.Refresh(Slot::Bed, {3, 4, 1, 1}), (PixelRect{3, 4, 1, 1}));
    EXPECT_EQ(slots.Indices(Slot::Bed).pixels[4 * 96 + 3], 77);
    // A table picture of another size with an empty colour table.
    set.pictures[Slot::Table] = SlotPicture::Blank(10, 90, 8, {});
    // The refreshed rect grows to the whole 77x90 slot, not just the 10x90 picture.
    EXPECT_EQ(slots.Refresh(Slot::Table, {0, 0, 10, 90}), (PixelRect{0, 0, 77, 90}));
    // An index past the empty table maps to BlackIndex.
    EXPECT_EQ(slots.Indices(Slot::Table).pixels[0], BlackIndex); // past the empty table
    for (PartSlot slot = 0; slot < SlotCount; ++slot) {
        const bool changed = slot == Slot::Bed || slot == Slot::Table;
        // Each refresh reads only its own slot once more; no other slot is fetched again.
        EXPECT_EQ(reads[slot] - mapped[slot], changed ? 1 : 0) << "slot " << slot;
    }
}

// The preview of every state kept and brought up to date area by area while random
// rectangles of random slots change, and now and then a whole picture of another size or
// colour table: always what a whole composition gives.
TEST(RoomArea, AreasComposedAfterRandomEditsEqualAWholeComposition) {
    for (unsigned seed : {4u, 11u}) {
        RandomRoom random(seed);
        test::SlotSet set = test::BuiltInSlots();
        RoomSlots slots = set.Slots();
        const std::vector<PreviewState> states = AllPreviewStates();
        std::vector<SlotPicture> previews;
        // Every state's preview starts as a whole composition and is then updated only through
        // ComposeArea.
        for (const PreviewState& state : states) {
            previews.push_back(set.Compose(state));
        }
        for (int edit = 0; edit < 12; ++edit) {
            const PartSlot slot = random.AnySlot();
            SlotPicture& picture = set.pictures[slot];
            PixelRect changed;
            // One edit in five replaces the whole picture, possibly with another size, depth or
            // table. The rest scribble a small rectangle.
            if (random.OneIn(5)) {
                picture = random.Picture(slot);
                changed = {0, 0, picture.width, picture.height};
            } else {
                changed = random.Scribble(picture);
            }
            // Refresh may widen the changed rect, as with a resized picture, and its result is
            // what TouchedArea must be given.
            changed = slots.Refresh(slot, changed);
            for (std::size_t i = 0; i < states.size(); ++i) {
                // Redraws only the touched area, which must bring each kept preview back to a
                // whole composition.
                ComposeArea(previews[i], slots, states[i],
                            TouchedArea(slots, states[i], slot, changed));
                ASSERT_EQ(previews[i], set.Compose(states[i]))
                    << "seed " << seed << ", edit " << edit << ", slot " << slot << ", "
                    << StateName(states[i]);
            }
        }
    }
}

TEST(RoomArea, ComposeAreaLeavesTheRestAlone) {
    const test::SlotSet set = test::BuiltInSlots();
    RoomSlots slots = set.Slots();
    SlotPicture preview = BlankPreview();
    std::fill(preview.pixels.begin(), preview.pixels.end(), 7);
    // The rect is clipped to the preview, so only x >= 300 and y >= 230 are recomposed.
    ComposeArea(preview, slots, {}, {300, 230, 40, 40}); // reaching past the preview
    const SlotPicture whole = set.Compose({});
    for (int y = 0; y < RoomHeight; ++y) {
        for (int x = 0; x < RoomWidth; ++x) {
            // Inside the clipped rect the pixels match a whole composition; every other pixel
            // keeps the 7 it was filled with.
            ASSERT_EQ(preview.At(x, y), x >= 300 && y >= 230 ? whole.At(x, y) : 7) << x << "," << y;
        }
    }
}

} // namespace
} // namespace tessaly
