/*
 * Defines the Edit menu's Undo command: running it calls undo on the open document's history, and
 * the shared history helpers set up and refresh its menu item.
 */
#include "ui/document/roomdocument.h"
#include "ui/shell/historycaption.h"
#include "ui/shell/shellcommands.h"
#include "ui/shell/textfieldhistory.h"
#include "ui/shell/tmainform.h"

namespace tessaly {

const MainCommand Command::Undo{
    .name = "Undo",
    .menu = CommandMenu::Edit,
    .caption = MenuLine::Undo,
    .keys = UndoKeys,
    .run = [](TMainForm& form) { form.Document->History().undo(); },
    .setup = [](TMainForm& form, QAction& item) { FollowHistory(form, item, true); },
    .update = [](TMainForm& form, QAction& item) { ShowHistoryStep(form, item, true); },
};

} // namespace tessaly
