#include "ui/preview/previewcommands.h"
#include "ui/preview/tcheckform.h"
#include "ui/shell/desktop.h"
#include "ui/shell/tmainform.h"

namespace tessaly {

// File > Check: a new preview dialog each time, shown modally and destroyed afterwards.
const MainCommand Command::ShowCheck{
    .name = "ShowCheck",
    .menu = CommandMenu::File,
    .caption = {MenuLine::ShowCheck, "&Check"},
    .run =
        [](TMainForm& form) {
            TCheckForm dialog(form, form.DesktopSeam());
            form.DesktopSeam().ExecuteDialog(dialog);
        },
    .separatorBefore = true,
};

} // namespace tessaly
