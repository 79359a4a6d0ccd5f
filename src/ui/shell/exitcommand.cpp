#include "ui/shell/shellcommands.h"
#include "ui/shell/tmainform.h"

namespace tessaly {

// Exit: closes the window as its close box does, with the question about changes.
const MainCommand Command::Exit{
    .name = "Exit",
    .menu = CommandMenu::File,
    .caption = {MenuLine::Exit, "E&xit"},
    .keys = [] { return KeysOf(Qt::CTRL | Qt::Key_X); },
    .run = [](TMainForm& form) { form.close(); },
    .separatorBefore = true,
};

} // namespace tessaly
