#include "core/pictures/derivedpictures.h"
#include "ui/pictures/picturecommands.h"
#include "ui/shell/tmainform.h"

#include <QAction>

namespace tessaly {
namespace {

// Copy from roomview: the part cut out of the room picture at its placement.
void CopyFromRoom(TMainForm& form) {
    const PartSlot n = form.CurrentSlot;
    form.ChangeSlotPicture(n,
                           CopyFromRoomView(form.SlotPictureOf(Slot::Room), form.PlacementRects[n],
                                            form.SlotPictureOf(n)),
                           Command::CopyImage);
}

} // namespace

// Every part picture but the room.
const MainCommand Command::CopyImage{
    .name = "CopyImage",
    .menu = CommandMenu::Slots,
    .caption = {MenuLine::CopyImage, "Copy from roomview"},
    .run = CopyFromRoom,
    .update =
        [](TMainForm& form, QAction& item) {
            item.setEnabled(!IsMaskSlot(form.CurrentSlot) && form.CurrentSlot != Slot::Room);
        },
};

} // namespace tessaly
