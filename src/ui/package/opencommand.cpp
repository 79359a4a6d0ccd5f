/*
 * File > Open (Ctrl+O): only once MayDropChanges lets the current changes go does the open dialog
 * ask for a package file, whose path is passed narrowed to ReadRoomPackage.
 */
#include "ui/package/packagecommands.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/tmainform.h"

namespace tessaly {
namespace {

void OpenRoom(TMainForm& form) {
    if (form.MayDropChanges() && form.OpenDialog.Execute()) {
        form.ReadRoomPackage(Narrow(form.OpenDialog.FileName()));
    }
}

} // namespace

const MainCommand Command::OpenRoomFile{
    .name = "OpenRoomFile",
    .menu = CommandMenu::File,
    .caption = {MenuLine::OpenRoomFile, "&Open"},
    .keys = [] { return KeysOf(Qt::CTRL | Qt::Key_O); },
    .run = OpenRoom,
};

} // namespace tessaly
