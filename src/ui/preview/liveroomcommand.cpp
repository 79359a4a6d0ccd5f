/*
 * Defines View > Live room as a checkable command. Setup creates the TLiveRoom, run shows or hides
 * it to match the check mark, and update reapplies its texts while it is visible.
 */
#include "ui/preview/previewcommands.h"
#include "ui/preview/tliveroom.h"
#include "ui/shell/errorguard.h"
#include "ui/shell/tmainform.h"

#include <QAction>

namespace tessaly {
namespace {

TLiveRoom* LiveRoomOf(const TMainForm& form) {
    // The live room is found again by type among the form's direct children, not kept in a field.
    return form.findChild<TLiveRoom*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

// View > Live room: the live room shown or hidden, checked while shown.
const MainCommand Command::ShowLiveRoom{
    .name = "ShowLiveRoom",
    .menu = CommandMenu::View,
    .caption = MenuLine::LiveRoom,
    .run =
        [](TMainForm& form) {
            // The check state is read when the command runs, and SetShown follows it.
            LiveRoomOf(form)->SetShown(form.Item(Command::ShowLiveRoom)->isChecked());
        },
    .setup =
        [](TMainForm& form, QAction& item) {
            item.setCheckable(true);
            new TLiveRoom(form, item);
        },
    .update =
        [](TMainForm& form, QAction&) {
            // Texts are reapplied only while the room is visible.
            if (TLiveRoom* room = LiveRoomOf(form); room->isVisible()) {
                RunGuarded(form.DesktopSeam(), room, [room] { room->ApplyTexts(); });
            }
        },
};

} // namespace tessaly
