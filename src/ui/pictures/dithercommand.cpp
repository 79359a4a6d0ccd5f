/*
 * Declares the Config menu's dither command: setup restores the check mark from the stored
 * setting, and each run writes the mark's current state back.
 */
#include "ui/pictures/picturecommands.h"
#include "ui/pictures/picturefile.h"
#include "ui/shell/settingsstore.h"
#include "ui/shell/tmainform.h"

#include <QAction>

namespace tessaly {

// Config > Dither converted pictures: a check mark kept for the next start.
const MainCommand Command::DitherConverted{
    .name = "DitherConverted",
    .menu = CommandMenu::Config,
    .caption = MenuLine::DitherConversion,
    .run =
        [](TMainForm& form) {
            const bool on = form.Item(Command::DitherConverted)->isChecked();
            // The setting holds "1" or "0".
            form.Settings().WriteString(DitherSettingName,
                                        on ? QStringLiteral("1") : QStringLiteral("0"));
        },
    .setup =
        [](TMainForm& form, QAction& item) {
            item.setCheckable(true);
            // A missing setting, or any text but "1", leaves the mark off.
            item.setChecked(form.Settings().ReadString(DitherSettingName) == QStringLiteral("1"));
        },
};

} // namespace tessaly
