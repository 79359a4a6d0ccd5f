/*
 * Help > About: builds the about box with the main form as its parent and runs it through the
 * desktop seam's ExecuteDialog.
 */
#include "ui/i18n/i18ncommands.h"
#include "ui/i18n/taboutbox.h"
#include "ui/shell/desktop.h"
#include "ui/shell/tmainform.h"

namespace tessaly {

const MainCommand Command::About{
    .name = "About",
    .menu = CommandMenu::Help,
    .caption = {MenuLine::About, "&About..."},
    .run =
        [](TMainForm& form) {
            TAboutBox dialog(form, form.DesktopSeam());
            form.DesktopSeam().ExecuteDialog(dialog);
        },
};

} // namespace tessaly
