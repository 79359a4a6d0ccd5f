#include "core/art/builtinpictures.h"
#include "core/base/wholefile.h"
#include "core/bitmap/bmpcodec.h"
#include "core/i18n/languagelines.h"
#include "core/package/roomfolder.h"
#include "core/pictures/partwithmask.h"
#include "core/pictures/picturereaders.h"
#include "support/bytepatch.h"
#include "ui/document/roomdocument.h"
#include "ui/shell/roomtextfield.h"
#include "ui/support/mainformfixture.h"

#include <QAction>
#include <filesystem>

namespace tessaly {
namespace {

class FolderCommandTest : public test::ScratchMainFormTest {
  protected:
    // Exports with the answer to the question of PNG pictures (0: BMP only, 1: with PNG),
    // then the one to the question before files are replaced, if asked.
    void Export(const std::string& folder, int format = 0, int replace = 0) {
        desktop.folderAnswers.push_back(QString::fromStdString(folder));
        desktop.choiceAnswers.push_back([format](const QStringList&) { return format; });
        desktop.choiceAnswers.push_back([replace](const QStringList&) { return replace; });
        form->Item(Command::ExportPictures)->trigger();
        desktop.choiceAnswers.clear();
    }
    void Import(const std::string& folder) {
        desktop.folderAnswers.push_back(QString::fromStdString(folder));
        form->Item(Command::ImportPictures)->trigger();
    }
    // The three texts and the forty pictures the window shows.
    std::pair<std::vector<std::string>, std::vector<SlotPicture>> Room() const {
        std::vector<SlotPicture> pictures;
        for (PartSlot slot = 0; slot < SlotCount; ++slot) {
            pictures.push_back(form->SlotPictureOf(slot));
        }
        return {
            {form->RoomName->RoomText(), form->Comment->RoomText(), form->Copyright->RoomText()},
            pictures};
    }
    void Change(PartSlot slot, std::uint8_t index) {
        SlotPicture picture = form->SlotPictureOf(slot);
        picture.Set(0, 0, index);
        SetPicture(slot, picture);
    }

    test::ScratchFolder files;
};

// Export writes the files of unpack; importing them back is one step that undo takes
// back whole, texts and pictures.
TEST_F(FolderCommandTest, ExportThenImportIsOneUndoableStep) {
    ASSERT_TRUE(form);
    form->RoomName->SetRoomText("Garden room");
    Change(Slot::Bed, 7);
    const auto exported = Room();
    const std::string folder = files.File("parts");
    Export(folder);
    EXPECT_EQ(ReadWholeFile(folder + "/" + SlotFileName(Slot::Bed)),
              EncodeBmp(form->SlotPictureOf(Slot::Bed)));
    EXPECT_EQ(ReadWholeFile(folder + "/name.txt"),
              Bytes({'G', 'a', 'r', 'd', 'e', 'n', ' ', 'r', 'o', 'o', 'm'}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), SlotCount + 3);

    form->RoomName->SetRoomText("Other");
    Change(Slot::Bed, 9);
    Change(MaskOf(Slot::Room), 1);
    const auto changed = Room();
    const int steps = form->Document->History().count();
    Import(folder);
    EXPECT_EQ(Room(), exported);
    EXPECT_EQ(form->Document->History().count(), steps + 1);
    form->Item(Command::Undo)->trigger();
    EXPECT_EQ(Room(), changed);
    form->Item(Command::Redo)->trigger();
    EXPECT_EQ(Room(), exported);
    EXPECT_TRUE(desktop.boxes.empty());
}

// Exporting into a folder that holds such files asks first; No leaves them.
TEST_F(FolderCommandTest, ExportAsksBeforeReplacingFiles) {
    ASSERT_TRUE(form);
    const std::string folder = files.File("parts");
    Export(folder);
    ASSERT_EQ(desktop.choices.size(), 1u); // only whether to write PNG pictures too
    EXPECT_EQ(desktop.choiceButtons[0], (QStringList{"&BMP only", "BMP and &PNG", "Cancel"}));
    EXPECT_EQ(desktop.choiceDefaults[0], 0);
    const std::string bed = folder + "/" + SlotFileName(Slot::Bed);
    const Bytes first = ReadWholeFile(bed);
    Change(Slot::Bed, 9);
    for (int answer : {1, 0}) { // No, then Yes
        Export(folder, 0, answer);
        EXPECT_EQ(ReadWholeFile(bed) == first, answer == 1);
    }
    ASSERT_EQ(desktop.choices.size(), 5u);
    EXPECT_EQ(desktop.choices[2].text.toStdString(),
              FillLine(std::string(MessageLine::ReplaceExportedFiles.fallback), folder));
    const Bytes last = ReadWholeFile(bed);
    Change(Slot::Bed, 7);
    Export(folder, 2); // Cancel: nothing more asked, nothing written
    EXPECT_EQ(desktop.choices.size(), 6u);
    EXPECT_EQ(ReadWholeFile(bed), last);
}

// A file missing or refused (as pack refuses it) is named, and the room stays as it was.
TEST_F(FolderCommandTest, MissingOrRefusedFileLeavesTheRoom) {
    ASSERT_TRUE(form);
    const std::string folder = files.File("parts");
    Export(folder);
    const std::string bed = folder + "/" + SlotFileName(Slot::Bed);
    const std::string table = folder + "/" + SlotFileName(Slot::Table);
    WriteWholeFile(table, test::Patched(ReadWholeFile(table), 28, {24, 0}));
    std::filesystem::remove(bed);
    Change(Slot::Bath, 3);
    const auto before = Room();
    const int steps = form->Document->History().count();
    for (const std::string& fault : {bed, table}) {
        desktop.boxes.clear();
        Import(folder);
        ASSERT_EQ(desktop.boxes.size(), 1u) << fault;
        EXPECT_EQ(desktop.boxes[0].kind, QStringLiteral("error"));
        EXPECT_TRUE(desktop.boxes[0].text.contains(QString::fromStdString(fault)))
            << desktop.boxes[0].text.toStdString();
        EXPECT_EQ(Room(), before);
        EXPECT_EQ(form->Document->History().count(), steps);
        WriteWholeFile(bed, EncodeBmp(BuiltInPicture(Slot::Bed)));
    }
}

// With PNG pictures chosen, each part goes out with its mask as one PNG with
// transparency beside its BMP files; a PNG changed elsewhere comes back into its part and
// mask in place of their BMPs, in the import's one step.
TEST_F(FolderCommandTest, PartsGoOutAndComeBackAsPngWithTransparency) {
    ASSERT_TRUE(form);
    const std::string folder = files.File("parts");
    Export(folder, 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}),
              SlotCount + 3 + PictureSlotCount);
    const std::string png = folder + "/" + SlotPngFileName(Slot::Bed);
    RgbaPicture drawn = DecodePng(ReadWholeFile(png));
    EXPECT_EQ(drawn.rgba, PartWithMaskPicture(form->SlotPictureOf(Slot::Bed),
                                              form->SlotPictureOf(MaskOf(Slot::Bed)))
                              .rgba);
    drawn.Set(0, 0, Rgb{}, 255);              // black, opaque: covered
    drawn.Set(1, 0, RoomPalette()[200], 0);   // a colour, see-through
    drawn.Set(2, 0, RoomPalette()[200], 255); // that colour, opaque
    WriteWholeFile(png, EncodePngWithAlpha(drawn));
    const auto before = Room();
    Import(folder);
    const SlotPicture& bed = form->SlotPictureOf(Slot::Bed);
    const SlotPicture& mask = form->SlotPictureOf(MaskOf(Slot::Bed));
    const Rgb black{};
    const Rgb white{255, 255, 255};
    EXPECT_EQ(bed.ColourAt(0, 0), black);
    EXPECT_EQ(mask.ColourAt(0, 0), black);
    EXPECT_EQ(bed.ColourAt(1, 0), black);
    EXPECT_EQ(mask.ColourAt(1, 0), white);
    EXPECT_EQ(bed.ColourAt(2, 0), RoomPalette()[200]);
    EXPECT_EQ(mask.ColourAt(2, 0), black);
    form->Item(Command::Undo)->trigger();
    EXPECT_EQ(Room(), before);
}

} // namespace
} // namespace tessaly
