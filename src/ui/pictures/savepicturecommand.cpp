#include "core/base/platformerror.h"
#include "core/base/wholefile.h"
#include "core/bitmap/bmpcodec.h"
#include "ui/pictures/imageconversion.h"
#include "ui/pictures/picturecommands.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/slotimage.h"
#include "ui/shell/tmainform.h"

#include <QBuffer>

namespace tessaly {
namespace {

// The save dialog's filters: BMP, then PNG.
constexpr int PngFilterIndex = 1;

// The format follows the filter chosen: BMP (the first), or PNG with the slot's colour
// table.
void SavePicture(TMainForm& form) {
    if (!form.SavePictureDialog.Execute()) {
        return;
    }
    const std::string path = Narrow(form.SavePictureDialog.FileName());
    if (form.SavePictureDialog.FilterIndex() != PngFilterIndex) {
        WriteBmpFile(form.SlotPictureOf(form.CurrentSlot), path);
        return;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!ToQImage(form.SlotPictureOf(form.CurrentSlot)).save(&buffer, "PNG")) {
        throw FileCreateError(path);
    }
    WriteFileAtomically(path, Bytes(png.begin(), png.end()));
}

} // namespace

const MainCommand Command::SavePFile{
    .name = "SavePFile",
    .menu = CommandMenu::Slots,
    .caption = {MenuLine::SavePFile, "Save to bitmapfile"},
    .run = SavePicture,
};

} // namespace tessaly
