#include "core/pictures/derivedpictures.h"
#include "ui/pictures/picturecommands.h"
#include "ui/pictures/picturefile.h"
#include "ui/shell/tmainform.h"

#include <QAction>

namespace tessaly {

// Copy from image: a mask made from its part's picture; the masks only.
const MainCommand Command::CopyData{
    .name = "CopyData",
    .menu = CommandMenu::Slots,
    .caption = {MenuLine::CopyData, "Copy from image"},
    .run =
        [](TMainForm& form) {
            DeriveMask(form, PictureOf(form.CurrentSlot), form.CurrentSlot, CopyAsMask,
                       Command::CopyData);
        },
    .update = [](TMainForm& form, QAction& item) { item.setEnabled(IsMaskSlot(form.CurrentSlot)); },
};

} // namespace tessaly
