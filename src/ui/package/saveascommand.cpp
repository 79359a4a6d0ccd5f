/*
 * Registers File > Save As, bound to Ctrl+A, whose run hands the work to the main window's
 * SaveRoomAs.
 */
#include "ui/package/packagecommands.h"
#include "ui/shell/tmainform.h"

namespace tessaly {

const MainCommand Command::SaveRoomFile{
    .name = "SaveRoomFile",
    .menu = CommandMenu::File,
    .caption = {MenuLine::SaveRoomFile, "Save &As..."},
    .keys = [] { return KeysOf(Qt::CTRL | Qt::Key_A); },
    .run = [](TMainForm& form) { form.SaveRoomAs(); },
};

} // namespace tessaly
