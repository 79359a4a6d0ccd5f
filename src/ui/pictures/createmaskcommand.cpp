#include "core/pictures/derivedpictures.h"
#include "ui/pictures/picturecommands.h"
#include "ui/pictures/picturefile.h"
#include "ui/shell/tmainform.h"

#include <QAction>

namespace tessaly {

// Make maskimage: the room and the objects (the slots from the room to the last letter),
// not the views.
const MainCommand Command::CreateMask{
    .name = "CreateMask",
    .menu = CommandMenu::Slots,
    .caption = {MenuLine::CreateMask, "Make maskimage"},
    .run =
        [](TMainForm& form) {
            DeriveMask(form, form.CurrentSlot, MaskOf(form.CurrentSlot), MakeMask,
                       Command::CreateMask);
        },
    .update =
        [](TMainForm& form, QAction& item) {
            item.setEnabled(form.CurrentSlot >= Slot::Room && form.CurrentSlot <= Slot::Letter3);
        },
};

} // namespace tessaly
