#include "core/art/builtinpictures.h"
#include "core/base/wholefile.h"
#include "core/bitmap/bmpcodec.h"
#include "core/i18n/languagelines.h"
#include "core/package/roomfolder.h"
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
    void Export(const std::string& folder) {
        desktop.folderAnswers.push_back(QString::fromStdString(folder));
        form->Item(Command::ExportPictures)->trigger();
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
    EXPECT_TRUE(desktop.choices.empty());
    const std::string bed = folder + "/" + SlotFileName(Slot::Bed);
    const Bytes first = ReadWholeFile(bed);
    Change(Slot::Bed, 9);
    for (int answer : {1, 0}) { // No, then Yes
        desktop.choiceAnswers.push_back([answer](const QStringList&) { return answer; });
        Export(folder);
        EXPECT_EQ(ReadWholeFile(bed) == first, answer == 1);
    }
    ASSERT_EQ(desktop.choices.size(), 2u);
    EXPECT_EQ(desktop.choices[0].text.toStdString(),
              FillLine(std::string(MessageLine::ReplaceExportedFiles.fallback), folder));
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

} // namespace
} // namespace tessaly
