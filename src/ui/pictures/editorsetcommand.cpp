/*
 * Registers Config > Image editor, whose run builds the editor settings dialog on the window's
 * desktop seam and settings store and executes it through that seam.
 */
#include "ui/pictures/picturecommands.h"
#include "ui/pictures/tedsetdlg.h"
#include "ui/shell/desktop.h"
#include "ui/shell/tmainform.h"

namespace tessaly {

// Config > Image editor.
const MainCommand Command::EditorSet{
    .name = "EditorSet",
    .menu = CommandMenu::Config,
    .caption = {MenuLine::EditorSet, "&Image editor"},
    .run =
        [](TMainForm& form) {
            TEdSetDlg dialog(form, form.DesktopSeam(), form.Settings());
            form.DesktopSeam().ExecuteDialog(dialog);
        },
};

} // namespace tessaly
