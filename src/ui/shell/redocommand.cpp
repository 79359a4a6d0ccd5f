/*
 * Registers Edit > Redo, which redoes the document history's next step; the item's caption and
 * enabled state follow the redo side of the history.
 */
#include "ui/document/roomdocument.h"
#include "ui/shell/historycaption.h"
#include "ui/shell/shellcommands.h"
#include "ui/shell/textfieldhistory.h"
#include "ui/shell/tmainform.h"

namespace tessaly {

const MainCommand Command::Redo{
    .name = "Redo",
    .menu = CommandMenu::Edit,
    .caption = MenuLine::Redo,
    .keys = RedoKeys,
    .run = [](TMainForm& form) { form.Document->History().redo(); },
    .setup = [](TMainForm& form, QAction& item) { FollowHistory(form, item, false); },
    .update = [](TMainForm& form, QAction& item) { ShowHistoryStep(form, item, false); },
};

} // namespace tessaly
