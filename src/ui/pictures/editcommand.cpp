#include "core/base/keptfile.h"
#include "core/base/paths.h"
#include "core/base/platformerror.h"
#include "core/base/wholefile.h"
#include "core/bitmap/bmpcodec.h"
#include "core/i18n/languagelines.h"
#include "ui/pictures/picturecommands.h"
#include "ui/pictures/picturefile.h"
#include "ui/pictures/tedsetdlg.h"
#include "ui/shell/desktop.h"
#include "ui/shell/errorguard.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/settingsstore.h"
#include "ui/shell/tmainform.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <optional>

namespace tessaly {
namespace {

// An editor that ends sooner than this without changing the file has most likely handed
// it to a copy of itself that is already running.
constexpr qint64 QuickReturnMilliseconds = 3000;
// Time the window manager gets to apply the minimise before the window is restored again.
constexpr int RestoreAgainMilliseconds = 300;

// Moves the edited file to a fresh file in the user's data folder, where no cleanup
// touches it, named after the slot and the time; streamed, so an edit of any size is
// kept. Returns the new path.
std::string KeepInDataFolder(PartSlot slot, const std::string& edited) {
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/kept");
    if (!QDir().mkpath(folder)) {
        throw FileCreateError(Narrow(folder), errno);
    }
    const QString stem = folder + QLatin1Char('/') +
                         QString::fromLatin1(SlotCatalogue(slot).component) + QLatin1Char('-') +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 1;; ++n) {
        const std::string path =
            Narrow(n == 1 ? stem + QStringLiteral(".bmp")
                          : stem + QLatin1Char('-') + QString::number(n) + QStringLiteral(".bmp"));
        try {
            MoveToNewFile(edited, path);
            return path;
        } catch (const PlatformError& error) {
            if (error.Reason() != EEXIST) {
                throw;
            }
        }
    }
}

// Restored at once, and again once the window manager has had time to apply the
// minimise, should that come after the first restore.
void RestoreAfterEditor(TMainForm& form) {
    form.showNormal();
    QTimer::singleShot(RestoreAgainMilliseconds, &form, [&form] {
        if (form.isMinimized()) {
            form.showNormal();
        }
    });
}

// The file still as it was handed over: asks until it changes or the user leaves the slot.
bool WaitForEditedFile(TMainForm& form, const std::string& temporary, const Bytes& handed) {
    const QStringList buttons{Wide(AddedLineText(form.LabelTexts, LabelLine::ReadAgainButton)),
                              Wide(AddedLineText(form.LabelTexts, LabelLine::LeaveSlotButton))};
    const QString text = Wide(
        FillLine(AddedLineText(form.MessageTexts, MessageLine::EditorReturnedAtOnce), temporary));
    while (FileHolds(temporary, handed)) {
        if (form.DesktopSeam().AskChoice(&form, ApplicationTitle(), text, buttons) != 0) {
            return false;
        }
    }
    return true;
}

// Keeps an edit that did not come into its slot and says where; a file still as it was
// handed over, or gone, holds no edit. When it cannot be kept there, the user is told
// so, and it stays in the scratch folder.
void KeepEditedFile(TMainForm& form, PartSlot slot, RemoveFileOnExit& temporary,
                    const Bytes& handed) {
    const std::string edited = temporary.Path(); // Keep() forgets the path
    if (!QFileInfo(Wide(edited)).isFile() || FileHolds(edited, handed)) {
        return;
    }
    try {
        form.ShowAddedMessage(MessageLine::EditedPictureKept, KeepInDataFolder(slot, edited));
    } catch (const PlatformError& error) {
        temporary.Keep();
        const std::string line =
            AddedLineText(form.MessageTexts, MessageLine::EditedPictureNotKept);
        form.ShowMessageText(
            FileReasonText(FillLine(line, edited), error.Subject(), error.Reason()));
    }
}

void TakeEditedPicture(TMainForm& form, PartSlot slot, RemoveFileOnExit& temporary,
                       const Bytes& handed) {
    const std::string& path = temporary.Path();
    try {
        SlotPicture converted;
        switch (CheckPictureFile(form, path, slot, converted, MessageLine::ScratchUnopenable)) {
        case PictureCheckResult::Unopenable:
            return;
        case PictureCheckResult::Accepted:
            form.ChangeSlotPicture(slot, ReadBmpFile(path), Command::Edit);
            return;
        case PictureCheckResult::Converted:
            form.ChangeSlotPicture(slot, std::move(converted), Command::Edit);
            return;
        default:
            KeepEditedFile(form, slot, temporary, handed);
            return;
        }
    } catch (const std::exception&) {
        KeepEditedFile(form, slot, temporary, handed);
        throw;
    }
}

// Edit: hands the slot's picture to the image editor in a temporary file, waits with the
// window minimised until the editor ends, then takes the file back under the load tests.
void EditPicture(TMainForm& form) {
    const PartSlot slot = form.CurrentSlot;
    const QString editor = form.Settings().ReadString(EditorSettingName).value_or(QString());
    if (editor.isEmpty()) {
        form.ShowMessageText(form.MessageTexts.Line(MessageLine::NoEditorSet));
        return;
    }
    const std::string path = form.ScratchFolderPath(PictureScratchPath);
    RemoveFileOnExit temporary = WriteScratchBmpFile(form.SlotPictureOf(slot), path);
    const Bytes handed = ReadWholeFile(path);
    QElapsedTimer running;
    running.start();
    form.showMinimized();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const bool ran = form.DesktopSeam().RunProgramAndWait(editor, Wide(path));
    RestoreAfterEditor(form);
    if (!ran) {
        throw PlatformError("The image editor " + Narrow(editor) + " cannot be started");
    }
    if (running.elapsed() < QuickReturnMilliseconds && !WaitForEditedFile(form, path, handed)) {
        return;
    }
    TakeEditedPicture(form, slot, temporary, handed);
}

} // namespace

const MainCommand Command::Edit{
    .name = "Edit",
    .menu = CommandMenu::Slots,
    .caption = {MenuLine::Edit, "Edit"},
    .run = EditPicture,
    .separatorBefore = true,
};

} // namespace tessaly
