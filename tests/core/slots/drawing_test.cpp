/*
 * Checks the slot drawing tools against small pictures written as digit rows: segment, rectangle
 * and fill shapes, clip copy, flip and paste, and the calls that paint or erase a part and its
 * mask together. Picture turns rows and a colour table into an 8-bit SlotPicture and RowsOf turns
 * one back. Each case states the part and mask before and after, plus the rectangle each side
 * reports as changed. Further tests check that clips carry the source's header fields, that shapes
 * kept to a window match the whole shape there even for huge coordinates, and that a fill covers a
 * 2048-square picture, including along one long winding path.
 */
#include "core/slots/drawing.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace tessaly {
namespace {

// Pictures are written as rows of digits, one colour-table index a pixel.
using Rows = std::vector<std::string>;

// 0 black, 1 white, 2 red, 3 green, 4 blue, 5 light grey.
const std::vector<Rgb> Colours = {{0, 0, 0},   {255, 255, 255}, {255, 0, 0},
                                  {0, 255, 0}, {0, 0, 255},     {200, 200, 200}};
// Other shades in another order: 0 white, 1 navy, 2 green, 3 red, 4 near black.
const std::vector<Rgb> Others = {
    {255, 255, 255}, {0, 0, 200}, {0, 250, 0}, {240, 0, 0}, {20, 20, 20}};
// The picture clips are cut from, in Colours.
const Rows Source = {"012345", "123450", "234501", "345012", "450123"};
// The starting part of most cases, and the expected part wherever nothing should change.
const Rows White = {"111111", "111111", "111111", "111111", "111111"};

// Width comes from the first row and height from the row count, so an empty Rows gives a 0-by-0
// picture; that is how cases without a mask get an empty mask that RowsOf turns back into an empty
// Rows.
SlotPicture Picture(const Rows& rows, std::vector<Rgb> table) {
    SlotPicture picture = SlotPicture::Blank(rows.empty() ? 0 : static_cast<int>(rows[0].size()),
                                             static_cast<int>(rows.size()), 8, std::move(table));
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            picture.Set(x, y,
                        static_cast<std::uint8_t>(rows[std::size_t(y)][std::size_t(x)] - '0'));
        }
    }
    return picture;
}

// Writes '0' plus each index, the inverse of Picture for indexes 0 to 9, so failures print
// readable rows.
Rows RowsOf(const SlotPicture& picture) {
    Rows rows(std::size_t(picture.height), std::string(std::size_t(picture.width), ' '));
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            rows[std::size_t(y)][std::size_t(x)] = static_cast<char>('0' + picture.At(x, y));
        }
    }
    return rows;
}

// Builds Source afresh in Colours on each call and cuts rect from it; CopyClip trims the clip to
// the source, so {-1,3,3,5} keeps only columns 0-1 of rows 3-4.
SlotPicture SourceClip(PixelRect rect) {
    return CopyClip(Picture(Source, Colours), rect);
}

// The clip is taken by value so the flip works on a copy; true flips left-right and false
// top-bottom, as the flip cases show.
SlotPicture Flipped(SlotPicture clip, bool horizontally) {
    FlipClip(clip, horizontally);
    return clip;
}

using Operation = std::function<PartMaskChange(SlotPicture& part, SlotPicture& mask)>;

// An operation on the part alone.
Operation OnPart(std::function<PixelRect(SlotPicture&)> paint) {
    // Only the part's rectangle is reported; the mask side stays empty, as every OnPart case
    // expects.
    return [paint](SlotPicture& part, SlotPicture&) { return PartMaskChange{paint(part), {}}; };
}

// The mirror of OnPart: the paint sees the mask, its rectangle fills the mask slot and the part's
// stays empty.
Operation OnMask(std::function<PixelRect(SlotPicture&)> paint) {
    return [paint](SlotPicture&, SlotPicture& mask) { return PartMaskChange{{}, paint(mask)}; };
}

// Paints a segment in index 2, red in Colours; brush 3 reaches one pixel each side ((1,1) to (2,1)
// covers columns 0-3, rows 0-2), while brush 2 grows right and down ((4,3) covers columns 4-5,
// rows 3-4).
Operation Pencil(PixelPoint from, PixelPoint to, int brush) {
    return OnPart(
        [=](SlotPicture& part) { return PaintShape(part, SegmentShape(from, to, brush), 2); });
}

// One table row; both change rectangles are x, y, width, height and must match exactly, an empty
// one meaning nothing changed on that side.
struct Case {
    const char* name;
    Rows part;
    std::vector<Rgb> partColours;
    Rows mask; // in the mask table: 0 black (covering), 1 white (see-through)
    Operation operation;
    Rows partAfter;
    Rows maskAfter;
    PixelRect partChanged;
    PixelRect maskChanged;
};

TEST(Drawing, EachToolPaintsItsPixels) {
    // Empty rows give a 0-by-0 mask whose rows and change rectangle must stay empty.
    const Rows noMask;
    // All 0, so every mask pixel covers; pastes and erases onto it show which pixels turn
    // see-through.
    const Rows coveringMask = {"000000", "000000", "000000", "000000", "000000"};
    const Case cases[] = {
        {"pencil, a shallow diagonal",
         White,
         Colours,
         noMask,
         Pencil({0, 0}, {5, 2}, 1),
         {"221111", "112211", "111122", "111111", "111111"},
         noMask,
         {0, 0, 6, 3},
         {}},
        {"pencil, brush 3",
         White,
         Colours,
         noMask,
         Pencil({1, 1}, {2, 1}, 3),
         {"222211", "222211", "222211", "111111", "111111"},
         noMask,
         {0, 0, 4, 3},
         {}},
        {"pencil, brush 2 at the corner",
         White,
         Colours,
         noMask,
         Pencil({4, 3}, {4, 3}, 2),
         {"111111", "111111", "111111", "111122", "111122"},
         noMask,
         {4, 3, 2, 2},
         {}},
        {"pencil, partly outside",
         White,
         Colours,
         noMask,
         Pencil({-2, 4}, {3, -1}, 1),
         {"112111", "121111", "211111", "111111", "111111"},
         noMask,
         {0, 0, 3, 3},
         {}},
        {"pencil, wholly outside",
         White,
         Colours,
         noMask,
         Pencil({7, 0}, {9, 4}, 3),
         White,
         noMask,
         {},
         {}},
        {"line, steep",
         White,
         Colours,
         noMask,
         Pencil({1, 0}, {2, 4}, 1),
         {"121111", "121111", "112111", "112111", "112111"},
         noMask,
         {1, 0, 2, 5},
         {}},
        {"rectangle outline, corners reversed",
         White,
         Colours,
         noMask,
         OnPart([](SlotPicture& p) {
             // The corners come bottom-right first; the outline still includes both corners,
             // columns 1-4 and rows 1-3, giving {1,1,4,3}.
             return PaintShape(p, RectangleShape({4, 3}, {1, 1}, false), 2);
         }),
         {"111111", "122221", "121121", "122221", "111111"},
         noMask,
         {1, 1, 4, 3},
         {}},
        {"rectangle filled, corners reversed, clipped",
         White,
         Colours,
         noMask,
         OnPart([](SlotPicture& p) {
             // Column 7 lies past the 6-wide picture, so the filled rectangle is cut to columns
             // 3-5: {3,1,3,3}.
             return PaintShape(p, RectangleShape({7, 3}, {3, 1}, true), 2);
         }),
         {"111111", "111222", "111222", "111222", "111111"},
         noMask,
         {3, 1, 3, 3},
         {}},
        {"fill at a border",
         {"113111", "113111", "333111", "111111", "111111"},
         Colours,
         noMask,
         OnPart([](SlotPicture& p) {
             // The fill spreads from (0,0) through neighbouring 1s and stops at the 3s, so only
             // the 2-by-2 corner changes.
             return PaintShape(p, FillShape(p, {0, 0}), 2);
         }),
         {"223111", "223111", "333111", "111111", "111111"},
         noMask,
         {0, 0, 2, 2},
         {}},
        {"fill stops at diagonal gaps",
         {"111311", "113111", "131111", "311111", "111111"},
         Colours,
         noMask,
         OnPart([](SlotPicture& p) {
             // The 3s touch only at corners, yet the fill does not slip between them: it moves
             // only between pixels sharing a side, painting just the six pixels above and left of
             // the diagonal.
             return PaintShape(p, FillShape(p, {0, 0}), 2);
         }),
         {"222311", "223111", "231111", "311111", "111111"},
         noMask,
         {0, 0, 3, 3},
         {}},
        {"fill with the seed's own colour",
         White,
         Colours,
         noMask,
         OnPart([](SlotPicture& p) {
             // Painting white over white changes no pixel, so the reported rectangle is empty.
             return PaintShape(p, FillShape(p, {3, 3}), 1);
         }),
         White,
         noMask,
         {},
         {}},
        {"fill seeded outside",
         White,
         Colours,
         noMask,
         OnPart([](SlotPicture& p) {
             // (6,0) is one column past the right edge, so nothing is filled and the change is
             // empty.
             return PaintShape(p, FillShape(p, {6, 0}), 2);
         }),
         White,
         noMask,
         {},
         {}},
        {"fill on a mask",
         White,
         Colours,
         {"111111", "100001", "101101", "100001", "111111"},
         OnMask([](SlotPicture& m) {
             // The 0 ring cuts the two inner 1s at (2,2) and (3,2) off from the outer ones, so
             // only they turn covering: {2,2,2,1}.
             return PaintShape(m, FillShape(m, {2, 2}), 0);
         }),
         White,
         {"111111", "100001", "100001", "100001", "111111"},
         {},
         {2, 2, 2, 1}},
        {"paste into another colour table",
         {"000000", "000000", "000000", "000000", "000000"},
         Others,
         noMask,
         OnPart([](SlotPicture& p) {
             // The clip is in Colours but the part in Others; the expected rows show black landing
             // on 4, white on 0, red on 3 and green on 2.
             return PasteClip(p, SourceClip({0, 0, 3, 2}), {2, 1});
         }),
         {"000000", "004030", "000320", "000000", "000000"},
         noMask,
         {2, 1, 3, 2},
         {}},
        {"paste clipped at the edges",
         White,
         Colours,
         noMask,
         OnPart([](SlotPicture& p) {
             // The trimmed clip is "34" over "45"; placed at (5,-1) its top row falls above the
             // picture and only its lower-left pixel, 4, lands at (5,0).
             return PasteClip(p, SourceClip({-1, 3, 3, 5}), {5, -1});
         }),
         {"111114", "111111", "111111", "111111", "111111"},
         noMask,
         {5, 0, 1, 1},
         {}},
        {"paste onto a mask",
         White,
         Colours,
         coveringMask,
         OnMask([](SlotPicture& m) {
             // Source row 0 becomes mask values 0 1 0 0 0 1, so only columns 1 and 5 change; the
             // reported rectangle spans changed pixels, not the whole paste: {1,2,5,1}.
             return PasteClip(m, SourceClip({0, 0, 6, 1}), {0, 2});
         }),
         White,
         {"000000", "000000", "010001", "000000", "000000"},
         {},
         {1, 2, 5, 1}},
        {"flip left-right",
         White,
         Colours,
         noMask,
         OnPart([](SlotPicture& p) {
             // "012" over "123" flipped left-right becomes "210" over "321".
             return PasteClip(p, Flipped(SourceClip({0, 0, 3, 2}), true), {0, 0});
         }),
         {"210111", "321111", "111111", "111111", "111111"},
         noMask,
         {0, 0, 3, 2},
         {}},
        {"flip top-bottom",
         White,
         Colours,
         noMask,
         OnPart([](SlotPicture& p) {
             // The three rows come out in reverse order: "234", "123", "012".
             return PasteClip(p, Flipped(SourceClip({0, 0, 3, 3}), false), {0, 0});
         }),
         {"234111", "123111", "012111", "111111", "111111"},
         noMask,
         {0, 0, 3, 3},
         {}},
        {"part with a smaller mask",
         White,
         Colours,
         {"1111", "1111", "1111"},
         [](SlotPicture& part, SlotPicture& mask) {
             // The part takes index 2 over columns 2-5, rows 1-3, while the 4-by-3 mask turns
             // covering only where the rectangle falls inside it, columns 2-3 and rows 1-2, so the
             // two rectangles differ.
             return PaintPartAndMask(part, mask, RectangleShape({2, 1}, {5, 3}, true), 2);
         },
         {"111111", "112222", "112222", "112222", "111111"},
         {"1111", "1100", "1100"},
         {2, 1, 4, 3},
         {2, 1, 2, 2}},
        {"eraser",
         {"333333", "333333", "333333", "333333", "333333"},
         Others,
         coveringMask,
         [](SlotPicture& part, SlotPicture& mask) {
             // Brush 2 from (1,1) to (3,1) covers columns 1-4, rows 1-2; there the part takes
             // index 4 and the mask turns see-through, both sides reporting {1,1,4,2}.
             return ErasePartAndMask(part, mask, SegmentShape({1, 1}, {3, 1}, 2));
         },
         {"333333", "344443", "344443", "333333", "333333"},
         {"000000", "011110", "011110", "000000", "000000"},
         {1, 1, 4, 2},
         {1, 1, 4, 2}},
    };
    // Each case builds fresh pictures, the mask always in the mask table, and names itself in any
    // failure.
    for (const Case& c : cases) {
        SlotPicture part = Picture(c.part, c.partColours);
        SlotPicture mask = Picture(c.mask, MaskColourTable());
        const PartMaskChange changed = c.operation(part, mask);
        EXPECT_EQ(RowsOf(part), c.partAfter) << c.name;
        EXPECT_EQ(RowsOf(mask), c.maskAfter) << c.name;
        EXPECT_EQ(changed.part, c.partChanged) << c.name;
        EXPECT_EQ(changed.mask, c.maskChanged) << c.name;
    }
}

// A clip keeps the source's frame; one cut wholly outside is empty and pastes nothing.
TEST(Drawing, ClipsKeepTheirFrame) {
    SlotPicture source = Picture(Source, Others);
    // Header fields set by hand so the clip can be checked for carrying them over.
    source.bitsPerPixel = 4;
    source.xPelsPerMeter = 2835;
    source.importantColours = 5;
    // {4,3,5,5} runs past the 6-by-5 source, so the clip is trimmed to 2 by 2.
    const SlotPicture clip = CopyClip(source, {4, 3, 5, 5});
    EXPECT_EQ(RowsOf(clip), (Rows{"12", "23"}));
    EXPECT_EQ(clip.colourTable, Others);
    EXPECT_EQ(clip.bitsPerPixel, 4);
    EXPECT_EQ(clip.xPelsPerMeter, 2835);
    EXPECT_EQ(clip.importantColours, 5u);
    const SlotPicture outside = CopyClip(source, {6, 0, 2, 2});
    EXPECT_EQ(outside.width * outside.height, 0);
    EXPECT_EQ(PasteClip(source, outside, {0, 0}), PixelRect{});
}

// A shape kept within a window holds exactly the pixels of the whole shape inside it, even
// for points far beyond any picture.
TEST(Drawing, ShapesWithinAWindow) {
    const PixelRect everywhere{-40, -40, 80, 80};
    const PixelRect window{-2, 1, 6, 5};
    const PixelPoint ends[][2] = {{{-30, -20}, {25, 13}},
                                  {{3, 30}, {1, -30}},
                                  {{2, 2}, {2, 2}},
                                  {{-9, 4}, {30, 4}},
                                  {{20, 20}, {30, 0}}};
    for (const auto& [from, to] : ends) {
        for (int brush : {1, 2, 3, 8}) {
            // Shapes made with everywhere are the whole shapes, to be compared with the same
            // shapes kept to window.
            const PixelShape whole = SegmentShape(from, to, brush, everywhere);
            const PixelShape part = SegmentShape(from, to, brush, window);
            const PixelShape rectangle = RectangleShape(from, to, false, window);
            const PixelShape wholeRectangle = RectangleShape(from, to, false, everywhere);
            // The clipped bounds must lie inside the window, and inside it the clipped and whole
            // shapes must agree pixel by pixel, for segments and outlines alike.
            EXPECT_EQ(Intersected(part.bounds, window), part.bounds);
            for (int y = window.y; y < window.y + window.height; ++y) {
                for (int x = window.x; x < window.x + window.width; ++x) {
                    EXPECT_EQ(part.Covers(x, y), whole.Covers(x, y)) << x << ',' << y;
                    EXPECT_EQ(rectangle.Covers(x, y), wholeRectangle.Covers(x, y));
                }
            }
        }
    }
    // The diagonal x = y meets window columns -2 to 3 and rows 1 to 5 only for x from 1 to 3,
    // hence bounds {1,1,3,3}, covering (3,3) but not (3,2).
    const PixelShape far =
        SegmentShape({-1'000'000'000, -1'000'000'000}, {1'000'000'000, 1'000'000'000}, 1, window);
    EXPECT_EQ(far.bounds, (PixelRect{1, 1, 3, 3}));
    EXPECT_TRUE(far.Covers(3, 3));
    EXPECT_FALSE(far.Covers(3, 2));
    SlotPicture picture = Picture(White, Colours);
    // Corners at the int limits, kept to the whole picture, paint exactly its 6-by-5 pixels.
    const PixelShape filled =
        RectangleShape({INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, true, WholePicture(picture));
    EXPECT_EQ(PaintShape(picture, filled, 0), (PixelRect{0, 0, 6, 5}));
}

// A fill reaches every pixel of a large area, however long its way, without recursion.
TEST(Drawing, FillOfALargePicture) {
    // Blank starts every pixel at index 0, so a fill from the centre reaches all 2048 by 2048 of
    // them.
    SlotPicture open = SlotPicture::Blank(2048, 2048, 8, Colours);
    const PixelShape all = FillShape(open, {1000, 1000});
    EXPECT_EQ(all.bounds, (PixelRect{0, 0, 2048, 2048}));
    EXPECT_EQ(PaintShape(open, all, 3), all.bounds);
    EXPECT_EQ(std::count(open.pixels.begin(), open.pixels.end(), 3), 2048 * 2048);

    // Walls on every odd row, each with one gap at alternate ends: one winding path.
    SlotPicture winding = SlotPicture::Blank(2048, 2048, 8, Colours);
    // Row 1 keeps its gap at column 2047, row 3 at column 0, row 5 at 2047 again, so the open rows
    // join only end to end.
    for (int y = 1; y < 2048; y += 2) {
        for (int x = 0; x < 2048; ++x) {
            winding.Set(x, y, 1);
        }
        winding.Set(y % 4 == 1 ? 2047 : 0, y, 0);
    }
    // Counted before the fill: 1024 open rows of 2048 pixels, plus 1024 gaps.
    const auto openPixels = std::count(winding.pixels.begin(), winding.pixels.end(), 0);
    PaintShape(winding, FillShape(winding, {0, 0}), 2);
    // Every open pixel became 2 and none stayed 0, so the fill followed the path to its end.
    EXPECT_EQ(std::count(winding.pixels.begin(), winding.pixels.end(), 2), openPixels);
    EXPECT_EQ(std::count(winding.pixels.begin(), winding.pixels.end(), 0), 0);
}

} // namespace
} // namespace tessaly
