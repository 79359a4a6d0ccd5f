#include "ui/package/packagecommands.h"
#include "ui/shell/tmainform.h"

namespace tessaly {

// File > Save: Save As while the room has no file.
const MainCommand Command::SaveFile{
    .name = "SaveFile",
    .menu = CommandMenu::File,
    .caption = MenuLine::SaveFile,
    .keys = [] { return KeysOf(Qt::CTRL | Qt::Key_S); },
    .run = [](TMainForm& form) { form.SaveRoom(); },
};

} // namespace tessaly
