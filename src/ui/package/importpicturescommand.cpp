#include "core/package/roomfolder.h"
#include "ui/package/packagecommands.h"
#include "ui/package/picturesfolder.h"
#include "ui/shell/tmainform.h"

namespace tessaly {
namespace {

// File > Import all pictures from a folder: the files and checks of tessaly-pac pack, a
// part's PNG with transparency in place of the part and its mask, every file read before
// the room changes, as one step.
void ImportAllPictures(TMainForm& form) {
    const MainCommand& command = Command::ImportPictures;
    if (const std::optional<std::string> folder = ChoosePicturesFolder(form, command)) {
        RoomPackage room = ReadRoomFolder(*folder, NamedStep);
        TakeRoomFolderPngs(*folder, room, NamedStep);
        form.ChangeRoom(std::move(room), command);
    }
}

} // namespace

const MainCommand Command::ImportPictures{
    .name = "ImportPictures",
    .menu = CommandMenu::File,
    .caption = MenuLine::ImportPictures,
    .run = ImportAllPictures,
};

} // namespace tessaly
