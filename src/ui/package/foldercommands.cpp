#include "core/base/platformerror.h"
#include "core/package/roomfolder.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/roomtextfield.h"
#include "ui/shell/tmainform.h"

namespace tessaly {
namespace {

// An error that does not name its file (a refused picture, too many pixels) is told
// with the file's path in front.
void NamedStep(const std::string& path, const std::function<void()>& action) {
    try {
        action();
    } catch (const PlatformError& error) {
        if (error.TextKind() != PlatformError::Kind::Other) {
            throw;
        }
        throw PlatformError(path + ": " + error.what());
    }
}

} // namespace

// File > Export all pictures to a folder: the files of tessaly-pac unpack.
void TMainForm::ExportPicturesClick() {
    if (!PicturesFolderDialog.Execute()) {
        return;
    }
    RoomPackage room;
    room.texts = {RoomName->RoomText(), Comment->RoomText(), Copyright->RoomText()};
    for (PartSlot slot = 0; slot < SlotCount; ++slot) {
        room.pictures[slot] = SlotPictureOf(slot);
    }
    WriteRoomFolder(Narrow(PicturesFolderDialog.FileName()), std::move(room), NamedStep);
}

// File > Import all pictures from a folder: the files and checks of tessaly-pac pack,
// every file read before the room changes, as one step.
void TMainForm::ImportPicturesClick() {
    if (PicturesFolderDialog.Execute()) {
        ChangeRoom(ReadRoomFolder(Narrow(PicturesFolderDialog.FileName()), NamedStep),
                   *ImportPictures);
    }
}

} // namespace tessaly
