/*
 * Runs the tessaly-pac command-line tool against a room file that the fixture makes fresh in a
 * scratch folder, and checks the files it writes: BMP and JPEG previews of one state, a folder
 * with one JPEG per preview state plus a contact sheet, and PNG thumbnails. Thumbnail pixels are
 * recomputed from the tool's own BMP render of the default state, so scaling is checked against
 * the room itself rather than against fixed values. Refused runs must exit with status 2, print
 * the expected message and leave the output path untouched. The last two tests call the
 * preview-state listing and ContactSheet directly.
 */
#include "core/base/filedescriptor.h"
#include "core/base/wholefile.h"
#include "core/bitmap/bmpcodec.h"
#include "core/preview/contactsheet.h"
#include "core/preview/roomcomposition.h"
#include "support/scratchfolder.h"
#include "support/slotset.h"
#include "support/toolrun.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaly {
namespace {

using test::Tool;

class RenderToolTest : public testing::Test {
  protected:
    // Each test starts from a room file made by the tool's new command in the fixture's own
    // scratch folder.
    RenderToolTest() { EXPECT_EQ(Tool({"new", File("room.pac")}).status, 0); }
    std::string File(const std::string& name) const { return folder.File(name); }
    test::ScratchFolder folder;
};

TEST_F(RenderToolTest, BmpIsTheExactPreviewOfTheState) {
    // Every option is set here: night, door half open, box open, bed sleeping and letters shown.
    ASSERT_EQ(Tool({"render", File("room.pac"), File("p.bmp"), "--night", "--door", "half", "--box",
                    "open", "--bed", "sleeping", "--letters"})
                  .status,
              0);
    // The five fields of the composed state follow the options above in order, and the decoded BMP
    // must compare equal to this picture, not merely look like it.
    const SlotPicture expected =
        test::BuiltInSlots().Compose({true, DoorState::HalfOpen, true, true, true});
    EXPECT_EQ(ReadBmpFile(File("p.bmp")), expected);
}

TEST_F(RenderToolTest, JpegAndEveryStateWithASheet) {
    // With no options the default state is rendered, and the .jpg extension alone selects JPEG.
    ASSERT_EQ(Tool({"render", File("room.pac"), File("p.jpg")}).status, 0);
    const Bytes jpeg = ReadWholeFile(File("p.jpg"));
    ASSERT_GT(jpeg.size(), 2u);
    // 0xFF 0xD8 is the JPEG start-of-image marker, so these two bytes show that a JPEG was
    // written.
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    ASSERT_EQ(
        Tool({"render-all", File("room.pac"), File("all"), "--sheet", File("sheet.jpg")}).status,
        0);
    // 48 is every combination of the two-way night, box, bed and letters settings with three door
    // positions (2*2*2*2*3); an exact count also shows nothing else, such as the sheet, lands in
    // this folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(File("all")), {}), 48);
    for (const PreviewState& state : AllPreviewStates()) {
        EXPECT_TRUE(std::filesystem::exists(File("all/" + StateName(state) + ".jpg")))
            << StateName(state);
    }
    EXPECT_TRUE(std::filesystem::exists(File("sheet.jpg")));
}

TEST_F(RenderToolTest, BadArgumentsWriteNothing) {
    // render does not take a .png output, so only the status is checked here.
    EXPECT_EQ(Tool({"render", File("room.pac"), File("p.png")}).status, 2);
    const test::ToolRun ajar = Tool({"render", File("room.pac"), File("p.jpg"), "--door", "ajar"});
    EXPECT_EQ(ajar.status, 2);
    EXPECT_EQ(ajar.err, "tessaly-pac: --door: takes one of: closed, half, open\n");
    EXPECT_EQ(Tool({"render", File("missing.pac"), File("p.jpg")}).status, 2);
    // None of the three refused runs may have created p.jpg.
    EXPECT_FALSE(std::filesystem::exists(File("p.jpg")));
}

// PNG bytes as RGB, through libpng's simplified reader; empty when they are no PNG.
RgbImage PngOf(const Bytes& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        return {};
    }
    // Setting the format after the header has been read asks libpng to convert whatever colour
    // type the file has to 8-bit RGB, three bytes per pixel as RgbImage stores them.
    image.format = PNG_FORMAT_RGB;
    RgbImage out =
        RgbImage::Filled(static_cast<int>(image.width), static_cast<int>(image.height), {});
    // A row stride of 0 lets libpng use width times three bytes per row, the layout that out.rgb
    // was sized for.
    if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    return out;
}

RgbImage ReadPng(const std::string& path) {
    return PngOf(ReadWholeFile(path));
}

// Everything a handle reads from the start of its file.
Bytes ReadThrough(int fd) {
    Bytes bytes;
    std::uint8_t chunk[4096];
    // pread at the running total reads from the file's start whatever the handle's offset, and the
    // loop stops at end of file (0) or on an error (-1), keeping what was read so far.
    for (ssize_t n; (n = ::pread(fd, chunk, sizeof chunk, static_cast<off_t>(bytes.size()))) > 0;) {
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
}

// Enlarged, each room pixel repeats; halved, each pixel is the rounded mean of its 2x2
// block; at the default 256 the room is 256 x 192, and wherever the room is of one
// colour all round, so is the thumbnail.
TEST_F(RenderToolTest, ThumbnailIsTheDefaultRoomScaledToFit) {
    // The BMP render of the default state is the reference from which every thumbnail pixel below
    // is derived.
    ASSERT_EQ(Tool({"render", File("room.pac"), File("room.bmp")}).status, 0);
    const SlotPicture room = ReadBmpFile(File("room.bmp"));
    ASSERT_EQ(Tool({"thumbnail", File("room.pac"), File("big.png"), "640"}).status, 0);
    const RgbImage big = ReadPng(File("big.png"));
    ASSERT_EQ(big.width, 640);
    // 640 x 480 is twice the room each way, since each thumbnail pixel must equal room pixel (x/2,
    // y/2); the room is therefore 320 x 240.
    ASSERT_EQ(big.height, 480);
    for (int y = 0; y < big.height; ++y) {
        for (int x = 0; x < big.width; ++x) {
            ASSERT_EQ(big.At(x, y), room.ColourAt(x / 2, y / 2)) << x << "," << y;
        }
    }
    ASSERT_EQ(Tool({"thumbnail", File("room.pac"), File("small.png"), "160"}).status, 0);
    const RgbImage small = ReadPng(File("small.png"));
    ASSERT_EQ(small.width, 160);
    ASSERT_EQ(small.height, 120);
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            // Pixel (x, y) averages room pixels (2x, 2y), (2x+1, 2y), (2x, 2y+1) and (2x+1, 2y+1),
            // with k%2 and k/2 picking the column and row offsets.
            int sum[3] = {};
            for (int k = 0; k < 4; ++k) {
                const Rgb c = room.ColourAt(2 * x + k % 2, 2 * y + k / 2);
                sum[0] += c.red;
                sum[1] += c.green;
                sum[2] += c.blue;
            }
            // Adding 2 before dividing by 4 rounds halves up: channel sums of 9 and 10 give 2 and
            // 3.
            const Rgb mean{static_cast<std::uint8_t>((sum[0] + 2) / 4),
                           static_cast<std::uint8_t>((sum[1] + 2) / 4),
                           static_cast<std::uint8_t>((sum[2] + 2) / 4)};
            ASSERT_EQ(small.At(x, y), mean) << x << "," << y;
        }
    }
    ASSERT_EQ(Tool({"thumbnail", File("room.pac"), File("default.png")}).status, 0);
    const RgbImage standard = ReadPng(File("default.png"));
    ASSERT_EQ(standard.width, 256);
    ASSERT_EQ(standard.height, 192);
    int uniform = 0;
    // 256 is four fifths of 320, so thumbnail pixel (x, y) lies near room pixel (x*5/4, y*5/4);
    // the skipped edges keep the window below inside the room, as y=188 reaches room row 238.
    for (int y = 1; y < standard.height - 3; ++y) {
        for (int x = 1; x < standard.width - 3; ++x) {
            const Rgb c = room.ColourAt(x * 5 / 4, y * 5 / 4);
            bool same = true;
            // The window runs from one pixel before to three after the mapped pixel, so x=4 maps
            // to 5 and checks room columns 4 to 8; only when all 25 pixels agree is the thumbnail
            // colour fixed, whatever filter the scaler uses.
            for (int sy = y * 5 / 4 - 1; sy <= y * 5 / 4 + 3; ++sy) {
                for (int sx = x * 5 / 4 - 1; sx <= x * 5 / 4 + 3; ++sx) {
                    same = same && room.ColourAt(sx, sy) == c;
                }
            }
            if (same) {
                ++uniform;
                ASSERT_EQ(standard.At(x, y), c) << x << "," << y;
            }
        }
    }
    // More than 5000 uniform pixels are required so the check cannot pass on a handful of points.
    EXPECT_GT(uniform, 5000);
}

// A file manager's thumbnailer makes OUT.png, holds it open and reads the PNG back
// through its handle: the PNG is written into that very file, cut to its length. A
// failure leaves the file as it was.
TEST_F(RenderToolTest, ThumbnailIsWrittenIntoTheFileTheCallerHolds) {
    // Both an empty file and a 1 MiB file of filler bytes are tried; any old tail left after the
    // PNG would show in the bytes read back through the handle.
    for (const std::size_t before : {std::size_t{0}, std::size_t{1} << 20}) {
        WriteWholeFile(File("t.png"), Bytes(before, 0x5A));
        // The handle is opened before the tool runs, so reading through it afterwards sees the new
        // PNG only if the tool rewrote this same file rather than putting a new file in its place.
        const FileDescriptor handle(::open(File("t.png").c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_GE(handle.get(), 0);
        ASSERT_EQ(Tool({"thumbnail", File("room.pac"), File("t.png"), "64"}).status, 0);
        const Bytes png = ReadThrough(handle.get());
        // Handle and path must agree byte for byte.
        EXPECT_EQ(png, ReadWholeFile(File("t.png"))) << before;
        const RgbImage thumbnail = PngOf(png);
        EXPECT_EQ(thumbnail.width, 64) << before;
        EXPECT_EQ(thumbnail.height, 48) << before;
    }
    // From here every run must fail and leave these three bytes in t.png.
    const Bytes old{'o', 'l', 'd'};
    WriteWholeFile(File("t.png"), old);
    EXPECT_EQ(Tool({"thumbnail", File("missing.pac"), File("t.png")}).status, 2);
    ::chmod(File("t.png").c_str(), 0444);
    const test::ToolRun readOnly = Tool({"thumbnail", File("room.pac"), File("t.png")});
    EXPECT_EQ(readOnly.status, 2);
    EXPECT_EQ(readOnly.err.rfind("tessaly-pac: " + File("t.png") + ": cannot be written", 0), 0u)
        << readOnly.err;
    ::mkfifo(File("fifo.png").c_str(), 0666);
    EXPECT_EQ(Tool({"thumbnail", File("room.pac"), File("fifo.png")}).status, 2);
    EXPECT_EQ(ReadWholeFile(File("t.png")), old);
}

TEST_F(RenderToolTest, ThumbnailRefusesBadSizesAndWritesNothing) {
    for (const char* size : {"0", "4097", "12px", "-5", ""}) {
        // The -- ends option parsing, so "-5" and the empty string reach the size check as the
        // size; 0 and 4097 fall just outside 1 to 4096, and 12px is no whole number.
        const test::ToolRun run = Tool({"thumbnail", File("room.pac"), File("t.png"), "--", size});
        EXPECT_EQ(run.status, 2) << size;
        EXPECT_NE(run.err.find("the size must be a whole number from 1 to 4096"), std::string::npos)
            << run.err;
    }
    // Without --, -5 is taken as an unknown option and the option parser's own message is printed
    // instead.
    EXPECT_EQ(Tool({"thumbnail", File("room.pac"), File("t.png"), "-5"}).err,
              "tessaly-pac thumbnail: invalid option -- '5'\n"
              "Try 'tessaly-pac thumbnail --help' for more information.\n");
    EXPECT_EQ(Tool({"thumbnail", File("missing.pac"), File("t.png")}).status, 2);
    // t.png was never created by any of these runs.
    EXPECT_FALSE(std::filesystem::exists(File("t.png")));
}

TEST(PreviewStates, FortyEightDistinctNames) {
    std::set<std::string> names;
    for (const PreviewState& state : AllPreviewStates()) {
        names.insert(StateName(state));
    }
    // A set of 48 names from 48 states proves that no two states share a file name.
    EXPECT_EQ(names.size(), 48u);
    EXPECT_TRUE(names.contains("night_door-half_box-open_bed-sleeping_letters"));
}

TEST(ContactSheet, HoldsEveryCellWithItsLabel) {
    // Nine cells: the width check below shows eight per row, so the ninth starts a second row.
    ContactSheet contactSheet(9);
    SlotPicture first = BlankPreview();
    first.Set(0, 0, BlackIndex); // the top-left 2x2 block: black, white, red 238, white
    first.Set(0, 1, 215);
    // The empty braces give a default state, which the ink check at the end expects to be labelled
    // "day, door closed".
    contactSheet.Draw(0, {}, first);
    for (int i = 1; i < 8; ++i) {
        contactSheet.Draw(i, {}, BlankPreview());
    }
    SlotPicture black = BlankPreview();
    std::fill(black.pixels.begin(), black.pixels.end(), BlackIndex);
    contactSheet.Draw(8, {}, black);
    // The sheet is copied row by row into an RgbImage so that pixels can be read with At.
    RgbImage sheet{contactSheet.Width(), contactSheet.Height(), {}};
    for (int y = 0; y < sheet.height; ++y) {
        const std::uint8_t* row = contactSheet.Row(y);
        sheet.rgb.insert(sheet.rgb.end(), row, row + std::size_t{3} * sheet.width);
    }
    // The cell's first pixel is the truncated mean of the marked 2x2 block, channel by channel, as
    // the thumbnail halves the picture.
    EXPECT_EQ(sheet.At(6, 6), (Rgb{(255 + 255 + 238) / 4, 255 / 2, 255 / 2})); // the mean
    // A 6-pixel margin plus eight cells of 166 pixels each.
    EXPECT_EQ(sheet.width, 6 + 8 * 166);
    EXPECT_GT(sheet.height, 2 * 120);
    EXPECT_EQ(sheet.At(6 + 10, 6 + 10), (Rgb{255, 255, 255})); // first thumbnail, white
    // Half the height lands inside the second row's thumbnail, where the all-black ninth picture
    // is.
    const int secondRow = sheet.height / 2 + 10;
    EXPECT_EQ(sheet.At(6 + 10, secondRow), (Rgb{0, 0, 0})) << secondRow; // ninth, black
    int ink = 0;
    // Rows 130 to 138 (6 of margin plus 124) lie just under the first thumbnail, where its label
    // is drawn; pixels in the ink colour 32,32,32 are counted there.
    for (int y = 6 + 124; y < 6 + 124 + 9; ++y) {
        for (int x = 6; x < 166; ++x) {
            ink += sheet.At(x, y) == Rgb{32, 32, 32};
        }
    }
    EXPECT_GT(ink, 50); // "day, door closed"
}

} // namespace
} // namespace tessaly
