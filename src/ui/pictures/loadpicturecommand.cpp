#include "core/bitmap/bmpcodec.h"
#include "core/i18n/languagelines.h"
#include "ui/pictures/picturecommands.h"
#include "ui/pictures/picturefile.h"
#include "ui/shell/errorguard.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/slotimage.h"
#include "ui/shell/tmainform.h"

#include <QAction>
#include <QImageReader>

namespace tessaly {
namespace {

// The open dialog's filters: every picture the image readers read (BMP first), then BMP
// alone. Asking the readers loads every image plug-in, so this is done as the dialog
// opens, not when the window starts.
void ShowPictureFilters(TMainForm& form) {
    QStringList patterns{QStringLiteral("*.bmp")};
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const QString pattern = QStringLiteral("*.") + QString::fromLatin1(format).toLower();
        if (!patterns.contains(pattern)) {
            patterns << pattern;
        }
    }
    const QString all = Wide(AddedLineText(form.LabelTexts, LabelLine::AllPictures));
    form.OpenPictureDialog.SetFilter(all + QLatin1Char('|') + patterns.join(QLatin1Char(' ')) +
                                     QStringLiteral("|*.bmp|*.bmp"));
}

// Loads a BMP file into the current slot under the load tests.
void LoadPictureFile(TMainForm& form, const std::string& path) {
    const PartSlot slot = form.CurrentSlot;
    ConvertedPicture converted;
    switch (CheckPictureFile(form, path, slot, converted, MessageLine::CannotOpenFile)) {
    case PictureCheckResult::Accepted:
        form.ChangeSlotPicture(slot, ReadBmpFile(path), Command::OpenPFile);
        return;
    case PictureCheckResult::Converted:
        TakeConvertedPicture(form, slot, std::move(converted), Command::OpenPFile);
        return;
    default:
        return;
    }
}

void LoadPicture(TMainForm& form) {
    ShowPictureFilters(form);
    if (form.OpenPictureDialog.Execute()) {
        LoadPictureFile(form, Narrow(form.OpenPictureDialog.FileName()));
    }
}

// A file dropped on a slot is loaded into it as by this command.
void AcceptDroppedFiles(TMainForm& form, QAction& /*item*/) {
    for (SlotImage* image : form.SlotImages) {
        QObject::connect(image, &SlotImage::FileDropped, &form, [&form](const QString& path) {
            RunGuarded(form.DesktopSeam(), &form,
                       [&form, path] { LoadPictureFile(form, Narrow(path)); });
        });
    }
}

} // namespace

const MainCommand Command::OpenPFile{
    .name = "OpenPFile",
    .menu = CommandMenu::Slots,
    .caption = {MenuLine::OpenPFile, "Load from bitmapfile"},
    .run = LoadPicture,
    .setup = AcceptDroppedFiles,
};

} // namespace tessaly
