#include "core/base/wholefile.h"
#include "core/bitmap/bmpcodec.h"
#include "core/i18n/languagelines.h"
#include "core/pictures/partwithmask.h"
#include "core/pictures/picturereaders.h"
#include "ui/support/mainformfixture.h"

#include <QAction>

namespace tessaly {
namespace {

constexpr Rgb Black{};
constexpr Rgb White{255, 255, 255};

class TransparencyTest : public test::ScratchMainFormTest {
  protected:
    std::string Write(const std::string& name, const Bytes& bytes) const {
        WriteWholeFile(files.File(name), bytes);
        return files.File(name);
    }
    void Load(PartSlot slot, const std::string& path) {
        form->WinDayImageMouseDown(form->SlotImages[slot]);
        desktop.fileAnswers.push_back(QString::fromStdString(path));
        form->Item(Command::OpenPFile)->trigger();
    }
    const SlotPicture& Picture(PartSlot slot) const { return form->SlotPictureOf(slot); }

    test::ScratchFolder files;
};

// A drawing as artists save it: a see-through background, a black outline one pixel
// wide, filled with a colour of the palette.
RgbaPicture Outlined(int width, int height) {
    RgbaPicture drawing = RgbaPicture::Transparent(width, height);
    for (int y = 1; y < height - 1; ++y) {
        for (int x = 1; x < width - 1; ++x) {
            const bool edge = x == 1 || y == 1 || x == width - 2 || y == height - 2;
            drawing.Set(x, y, edge ? Black : RoomPalette()[200]);
        }
    }
    return drawing;
}

bool Inside(int x, int y, int width, int height) {
    return x >= 1 && y >= 1 && x < width - 1 && y < height - 1;
}

// Into a part, the picture's transparency makes the mask in the same step: the outline
// stays black and covered (no hole), the background black and see-through; one Undo
// takes both back. Into a mask, the transparency decides alone.
TEST_F(TransparencyTest, PictureWithTransparencyGivesThePartItsMaskInOneStep) {
    ASSERT_TRUE(form);
    constexpr int Width = 9;
    constexpr int Height = 7;
    const std::string png = Write("bed.png", EncodePngWithAlpha(Outlined(Width, Height)));
    const SlotPicture bed = Picture(Slot::Bed);
    const SlotPicture bedMask = Picture(MaskOf(Slot::Bed));
    const int steps = form->Document->History().count();
    desktop.choiceAnswers.push_back([](const QStringList&) { return 0; }); // Convert
    Load(Slot::Bed, png);
    ASSERT_EQ(desktop.choices.size(), 1u);
    EXPECT_TRUE(desktop.choices[0].text.endsWith(
        QString::fromUtf8(MessageLine::TransparencyMakesMask.fallback.data())));
    EXPECT_EQ(desktop.choiceDefaults[0], 1); // Enter answers Cancel
    EXPECT_EQ(form->Document->History().count(), steps + 1);
    const SlotPicture& part = Picture(Slot::Bed);
    const SlotPicture& mask = Picture(MaskOf(Slot::Bed));
    ASSERT_EQ(std::pair(part.width, part.height), std::pair(Width, Height));
    ASSERT_EQ(std::pair(mask.width, mask.height), std::pair(Width, Height));
    EXPECT_EQ(mask.bitsPerPixel, 1);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const bool inside = Inside(x, y, Width, Height);
            const bool edge = inside && (x == 1 || y == 1 || x == Width - 2 || y == Height - 2);
            EXPECT_EQ(part.ColourAt(x, y), inside && !edge ? RoomPalette()[200] : Black) << x << y;
            EXPECT_EQ(mask.ColourAt(x, y), inside ? Black : White) << x << "," << y;
        }
    }
    form->Item(Command::Undo)->trigger();
    EXPECT_EQ(Picture(Slot::Bed), bed);
    EXPECT_EQ(Picture(MaskOf(Slot::Bed)), bedMask);

    desktop.choiceAnswers.push_back([](const QStringList&) { return 0; });
    Load(MaskOf(Slot::Bed), png);
    EXPECT_EQ(Picture(Slot::Bed), bed);
    EXPECT_EQ(Picture(MaskOf(Slot::Bed)), mask);
    EXPECT_FALSE(desktop.choices.back().text.contains(
        QString::fromUtf8(MessageLine::TransparencyMakesMask.fallback.data())));
}

// Save as PNG with transparency: the part's colours where its mask covers, nothing
// elsewhere, beyond a smaller mask too. A mask has no such filter to choose.
TEST_F(TransparencyTest, SaveWritesThePartWithItsMaskAsPngWithTransparency) {
    ASSERT_TRUE(form);
    SlotPicture mask = Picture(MaskOf(Slot::Bath));
    mask = SlotPicture::Blank(mask.width - 2, mask.height, 1, MaskColourTable());
    mask.Set(3, 2, 1); // white: see-through
    SetPicture(MaskOf(Slot::Bath), mask);
    form->WinDayImageMouseDown(form->SlotImages[Slot::Bath]);
    desktop.fileAnswers.push_back(QString::fromStdString(files.File("bath.png")));
    desktop.filterAnswers.push_back(2);
    form->Item(Command::SavePFile)->trigger();
    EXPECT_TRUE(
        desktop.fileDialogFilters.back().endsWith(QStringLiteral("|PNG with transparency|*.png")));
    const RgbaPicture saved = DecodePng(ReadWholeFile(files.File("bath.png")));
    const SlotPicture& part = Picture(Slot::Bath);
    ASSERT_EQ(std::pair(saved.width, saved.height), std::pair(part.width, part.height));
    for (int y = 0; y < part.height; ++y) {
        for (int x = 0; x < part.width; ++x) {
            const bool covered = x < mask.width && !(x == 3 && y == 2);
            const std::uint8_t* pixel = saved.At(x, y);
            EXPECT_EQ(pixel[3], covered ? 255 : 0) << x << "," << y;
            if (covered) {
                EXPECT_EQ((Rgb{pixel[0], pixel[1], pixel[2]}), part.ColourAt(x, y));
            }
        }
    }
    form->WinDayImageMouseDown(form->SlotImages[MaskOf(Slot::Bath)]);
    desktop.fileAnswers.push_back(QString::fromStdString(files.File("mask.bmp")));
    form->Item(Command::SavePFile)->trigger();
    EXPECT_EQ(desktop.fileDialogFilters.back(), QStringLiteral("*.bmp|*.bmp|*.png|*.png"));
    EXPECT_EQ(ReadBmpFile(files.File("mask.bmp")), mask); // the filter went back to BMP
}

// A BMP file compressed or with the old OS/2 header, readable by conversion: the offer
// says that Convert takes it in (a set without that line offers with the refusal), and
// Cancel is its default button.
Bytes Rle8Bmp() {
    Bytes file{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0, 40, 0, 0,   0,   2,   0, 0,
               0,   1,   0, 0, 0, 1, 0, 8, 0, 1, 0,  0, 0, 8, 0,  0, 0,   0,   0,   0, 0,
               0,   0,   0, 0, 2, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 255, 255, 255, 0};
    const Bytes rle{1, 1, 1, 0, 0, 0, 0, 1}; // white, black, end of line, end of picture
    file.insert(file.end(), rle.begin(), rle.end());
    file[2] = static_cast<std::uint8_t>(file.size());
    return file;
}

Bytes CoreHeaderBmp() {
    return {'B', 'M', 36, 0, 0, 0, 0, 0, 0, 0, 32, 0,   0,   0,   12,   0, 0, 0,
            2,   0,   1,  0, 1, 0, 1, 0, 0, 0, 0,  255, 255, 255, 0x80, 0, 0, 0}; // white, black
}

TEST_F(TransparencyTest, RefusedBmpFilesAreOfferedToConvertWithCancelFirst) {
    ASSERT_TRUE(form);
    const std::pair<Bytes, long> refused[] = {{Rle8Bmp(), MessageLine::Compressed},
                                              {CoreHeaderBmp(), MessageLine::CoreHeader}};
    for (const bool fullSet : {true, false}) {
        if (!fullSet) {
            program.WriteNumberedLanguageSet("xx");
            StoreLanguage(QStringLiteral("xx"));
            ASSERT_TRUE(Start());
        }
        for (const auto& [file, refusal] : refused) {
            desktop.choices.clear();
            desktop.choiceAnswers.push_back([](const QStringList&) { return 0; });
            Load(Slot::Table, Write("refused.bmp", file));
            ASSERT_EQ(desktop.choices.size(), 1u) << refusal;
            const QString offer =
                !fullSet ? test::NumberedLine("message", refusal)
                : refusal == MessageLine::Compressed
                    ? QString::fromUtf8(MessageLine::CompressedConvertOffer.fallback.data())
                    : QString::fromUtf8(MessageLine::CoreHeaderConvertOffer.fallback.data());
            EXPECT_EQ(desktop.choices[0].text, offer) << refusal;
            EXPECT_EQ(desktop.choiceDefaults[0], 1) << refusal;
            EXPECT_EQ(Picture(Slot::Table).ColourAt(0, 0), White) << refusal;
            EXPECT_EQ(Picture(Slot::Table).ColourAt(1, 0), Black) << refusal;
        }
    }
}

} // namespace
} // namespace tessaly
