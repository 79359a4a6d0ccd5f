#include "core/base/platformerror.h"
#include "core/base/wholefile.h"
#include "core/bitmap/bmpcodec.h"
#include "core/i18n/languagelines.h"
#include "core/pictures/partwithmask.h"
#include "ui/pictures/picturecommands.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/slotimage.h"
#include "ui/shell/tmainform.h"

#include <QBuffer>

namespace tessaly {
namespace {

// The save dialog's filters: BMP, PNG, and for a part the PNG with transparency.
enum SaveFilter { BmpFilter, PngFilter, PngWithTransparencyFilter };

void ShowSaveFilters(TMainForm& form, PartSlot slot) {
    QString filter = QStringLiteral("*.bmp|*.bmp|*.png|*.png");
    if (IsMaskSlot(slot)) {
        // A mask has no mask of its own to be the transparency.
        if (form.SavePictureDialog.FilterIndex() == PngWithTransparencyFilter) {
            form.SavePictureDialog.SetFilterIndex(BmpFilter);
        }
    } else {
        filter += QLatin1Char('|') +
                  Wide(AddedLineText(form.LabelTexts, LabelLine::PngWithTransparency)) +
                  QStringLiteral("|*.png");
    }
    form.SavePictureDialog.SetFilter(filter);
}

Bytes PngWithColourTable(const SlotPicture& picture, const std::string& path) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!ToQImage(picture).save(&buffer, "PNG")) {
        throw FileCreateError(path);
    }
    return {png.begin(), png.end()};
}

// The format follows the filter chosen: BMP (the first), PNG with the slot's colour
// table, or the part with its mask as one PNG with transparency.
void SavePicture(TMainForm& form) {
    const PartSlot slot = form.CurrentSlot;
    ShowSaveFilters(form, slot);
    if (!form.SavePictureDialog.Execute()) {
        return;
    }
    const std::string path = Narrow(form.SavePictureDialog.FileName());
    const SlotPicture& picture = form.SlotPictureOf(slot);
    switch (form.SavePictureDialog.FilterIndex()) {
    case PngFilter:
        WriteFileAtomically(path, PngWithColourTable(picture, path));
        return;
    case PngWithTransparencyFilter:
        WriteFileAtomically(path, EncodePngWithAlpha(PartWithMaskPicture(
                                      picture, form.SlotPictureOf(MaskOf(slot)))));
        return;
    default:
        WriteBmpFile(picture, path);
        return;
    }
}

} // namespace

const MainCommand Command::SavePFile{
    .name = "SavePFile",
    .menu = CommandMenu::Slots,
    .caption = {MenuLine::SavePFile, "Save to bitmapfile"},
    .run = SavePicture,
};

} // namespace tessaly
