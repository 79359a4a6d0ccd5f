#include "core/slots/slotpatch.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

SlotPicture Numbered(int width, int height) {
    SlotPicture picture = SlotPicture::Blank(width, height, 8, std::vector<Rgb>(256));
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        picture.pixels[i] = static_cast<std::uint8_t>(i);
    }
    return picture;
}

// The changed rectangle holds every changed pixel and no row or column more; a patch of it
// taken from the new picture turns the old one into the new.
TEST(SlotPatch, TheChangedRectangleCarriesTheChange) {
    const SlotPicture before = Numbered(7, 5);
    const std::vector<std::vector<std::pair<int, int>>> changes = {
        {}, {{0, 0}}, {{6, 4}}, {{2, 1}, {4, 3}}, {{6, 0}, {0, 4}}};
    const PixelRect expected[] = {{}, {0, 0, 1, 1}, {6, 4, 1, 1}, {2, 1, 3, 3}, {0, 0, 7, 5}};
    for (std::size_t c = 0; c < changes.size(); ++c) {
        SlotPicture after = before;
        for (const auto& [x, y] : changes[c]) {
            after.Set(x, y, static_cast<std::uint8_t>(after.At(x, y) + 100));
        }
        const PixelRect changed = ChangedRect(before, after);
        EXPECT_EQ(changed, expected[c]) << c;
        SlotPicture patched = before;
        ApplyPatch(patched, TakePatch(after, changed));
        EXPECT_EQ(patched, after) << c;
    }
}

// A patch laid over another changes only where the two overlap; the union of two
// rectangles holds both, their intersection what they share.
TEST(SlotPatch, OverlayAndUnion) {
    const SlotPicture picture = Numbered(6, 6);
    SlotPatch onto = TakePatch(picture, {1, 1, 3, 3});
    SlotPatch over{{3, 3, 2, 2}, {200, 201, 202, 203}};
    OverlayPatch(onto, over);
    EXPECT_EQ(onto.pixels[8], 200); // (3, 3), the one pixel they share
    EXPECT_EQ(onto.pixels[0], picture.At(1, 1));
    EXPECT_EQ(United(onto.rect, over.rect), (PixelRect{1, 1, 4, 4}));
    EXPECT_EQ(United({}, over.rect), over.rect);
    EXPECT_EQ(Intersected(onto.rect, over.rect), (PixelRect{3, 3, 1, 1}));
    EXPECT_TRUE(Intersected({0, 0, 2, 2}, {2, 0, 2, 2}).Empty());
    EXPECT_FALSE(SameFrame(picture, Numbered(6, 5)));
}

} // namespace
} // namespace tessaly
