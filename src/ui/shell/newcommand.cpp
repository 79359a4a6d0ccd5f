/*
 * Registers File > New, which replaces the document with the built-in pictures, no file path and
 * the default text encoding.
 */
#include "core/art/builtinpictures.h"
#include "ui/document/roomdocument.h"
#include "ui/shell/shellcommands.h"
#include "ui/shell/tmainform.h"

namespace tessaly {
namespace {

// File > New: the built-in room, with no file.
void NewRoom(TMainForm& form) {
    // When the user keeps the unsaved changes, nothing is touched.
    if (!form.MayDropChanges()) {
        return;
    }
    RoomPackage builtIn;
    builtIn.pictures = BuiltInPictures();
    form.Document->Reset(std::move(builtIn), QString(), form.DefaultTextEncoding());
}

} // namespace

const MainCommand Command::NewRoomFile{
    .name = "NewRoomFile",
    .menu = CommandMenu::File,
    .caption = MenuLine::NewRoomFile,
    .keys = [] { return KeysOf(Qt::CTRL | Qt::Key_N); },
    .run = NewRoom,
};

} // namespace tessaly
