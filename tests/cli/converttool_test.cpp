/*
 * Runs the tool's convert command on small PNGs made in memory, then reads the BMPs it writes to
 * check their palette, pixels and mask. Bad slots, bad options and unreadable inputs must exit
 * with status 2, print a message that starts with the expected text, and leave no output file
 * behind.
 */
#include "core/base/wholefile.h"
#include "core/bitmap/bmpcodec.h"
#include "support/scratchfolder.h"
#include "support/toolrun.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <png.h>

namespace tessaly {
namespace {

using test::Tool;

// An RGBA PNG through libpng's simplified writer.
Bytes RgbaPng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    // The simplified API needs a zeroed image with its version set before the fields are filled
    // in.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call, given no buffer, only reports the size needed. A row stride of 0 lets libpng
    // work the stride out from the width and the RGBA format.
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr));
    Bytes png(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), 0, nullptr));
    // The second call may write fewer bytes than the first estimated, so the buffer is trimmed to
    // the size it reports.
    png.resize(size);
    return png;
}

class ConvertToolTest : public testing::Test {
  protected:
    std::string File(const std::string& name) const { return folder.File(name); }
    std::string Write(const std::string& name, const Bytes& bytes) const {
        WriteWholeFile(File(name), bytes);
        return File(name);
    }
    test::ScratchFolder folder;
};

// With --mask, alpha of 128 or more covers the room (the colour kept, mask black), less is
// see-through (the part black, mask white); without it the picture is laid over black.
TEST_F(ConvertToolTest, MaskComesFromTransparency) {
    // Four pixels with alpha 255, 128, 127 and 0. The first two are at or above 128, so they stay
    // white with mask 0. The last two are see-through, so they become black with mask 1.
    const std::string png = Write("a.png", RgbaPng(4, 1,
                                                   {255, 255, 255, 255, 255, 255, 255, 128, 255,
                                                    255, 255, 127, 255, 255, 255, 0}));
    ASSERT_EQ(
        Tool({"convert", png, File("part.bmp"), "--slot", "BedImage", "--mask", File("mask.bmp")})
            .status,
        0);
    const SlotPicture part = ReadBmpFile(File("part.bmp"));
    EXPECT_EQ(part.colourTable, std::vector<Rgb>(RoomPalette().begin(), RoomPalette().end()));
    EXPECT_EQ(part.pixels,
              (std::vector<std::uint8_t>{WhiteIndex, WhiteIndex, BlackIndex, BlackIndex}));
    const SlotPicture mask = ReadBmpFile(File("mask.bmp"));
    EXPECT_EQ(mask.bitsPerPixel, 1);
    EXPECT_EQ(mask.pixels, (std::vector<std::uint8_t>{0, 0, 1, 1}));
    // The same input is converted again, with the slot given by number and no mask, and the part
    // must come out identical.
    ASSERT_EQ(Tool({"convert", png, File("plain.bmp"), "--slot", "08"}).status, 0);
    // Without --mask the part is the same: taken in as the editor takes it in.
    EXPECT_EQ(ReadBmpFile(File("plain.bmp")), part);
}

TEST_F(ConvertToolTest, BadInputSaysWhyAndWritesNothing) {
    const std::string png = Write("a.png", RgbaPng(1, 1, {1, 2, 3, 255}));
    Bytes cut = ReadWholeFile(png);
    // Half of a valid PNG keeps the signature but cannot be decoded, which gives the "PNG data
    // cannot be read" case.
    cut.resize(cut.size() / 2);
    const std::string out = File("out.bmp");
    struct Case {
        std::vector<std::string> words;
        std::string err;
    };
    // The JPEG and PNG messages end without a newline because only the start of the error output
    // is compared; the rest may vary.
    const Case cases[] = {
        {{"convert", png, out, "--slot", "Sofa"},
         "tessaly-pac: --slot: no slot is named 'Sofa': give a component name (RoomImage) or "
         "a number 0-39\n"},
        {{"convert", png, out, "--slot", "40"},
         "tessaly-pac: --slot: no slot is named '40': give a component name (RoomImage) or a "
         "number 0-39\n"},
        {{"convert", png, out, "--slot", "BedMask", "--mask", File("m.bmp")},
         "tessaly-pac: --mask: the slot BedMask is a mask and has no mask of its own\n"},
        {{"convert", File("missing.png"), out, "--slot", "RoomImage"},
         "tessaly-pac: " + File("missing.png") + ": cannot be opened: No such file or directory\n"},
        {{"convert", Write("t.txt", {'h', 'i'}), out, "--slot", "RoomImage"},
         "tessaly-pac: " + File("t.txt") + ": not a BMP, PNG or JPEG file\n"},
        {{"convert", Write("cut.jpg", {0xFF, 0xD8, 0xFF, 0xE0}), out, "--slot", "RoomImage"},
         "tessaly-pac: " + File("cut.jpg") + ": Invalid bitmap: the JPEG data cannot be read"},
        {{"convert", Write("cut.png", cut), out, "--slot", "RoomImage"},
         "tessaly-pac: " + File("cut.png") + ": Invalid bitmap: the PNG data cannot be read"},
        {{"convert", png, out},
         "tessaly-pac convert: the option '--slot' is required\nTry 'tessaly-pac convert "
         "--help' for more information.\n"},
    };
    for (const Case& c : cases) {
        const test::ToolRun run = Tool(c.words);
        // The expected message is streamed so that a failing status shows which case it came from.
        EXPECT_EQ(run.status, 2) << c.err;
        // Compares only a prefix of the error output, as long as the expected text.
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
    }
    std::vector<std::string> left;
    // After every case the folder must hold only the inputs. Neither out.bmp nor m.bmp may appear,
    // and missing.png stays absent.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"a.png", "cut.jpg", "cut.png", "t.txt"}));
}

} // namespace
} // namespace tessaly
