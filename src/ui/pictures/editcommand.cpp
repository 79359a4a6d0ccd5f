#include "core/base/keptfile.h"
#include "core/base/paths.h"
#include "core/base/platformerror.h"
#include "core/base/wholefile.h"
#include "core/bitmap/bmpcodec.h"
#include "core/i18n/languagelines.h"
#include "core/pictures/partwithmask.h"
#include "ui/document/roomdocument.h"
#include "ui/pictures/editorcommandline.h"
#include "ui/pictures/imageconversion.h"
#include "ui/pictures/picturecommands.h"
#include "ui/pictures/picturefile.h"
#include "ui/pictures/tedsetdlg.h"
#include "ui/shell/desktop.h"
#include "ui/shell/errorguard.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/programwait.h"
#include "ui/shell/settingsstore.h"
#include "ui/shell/tmainform.h"

#include <QApplication>
#include <QCoreApplication>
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
// touches it, named after the slot and the time, with the extension it was handed over
// with; streamed, so an edit of any size is kept. Returns the new path.
std::string KeepInDataFolder(PartSlot slot, const std::string& edited) {
    const QString extension = QLatin1Char('.') + QFileInfo(Wide(edited)).suffix();
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/kept");
    if (!QDir().mkpath(folder)) {
        throw FileCreateError(Narrow(folder), errno);
    }
    const QString stem = folder + QLatin1Char('/') +
                         QString::fromLatin1(SlotCatalogue(slot).component) + QLatin1Char('-') +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 1;; ++n) {
        const std::string path = Narrow(
            n == 1 ? stem + extension : stem + QLatin1Char('-') + QString::number(n) + extension);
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

// The part's slot target as Load converts for it, the window kept painting while a large
// picture converts.
ConversionTarget PartTarget(const TMainForm& form, PartSlot slot,
                            const std::optional<Bytes>& palette) {
    ConversionTarget target = ConversionTargetFor(form, slot, palette);
    target.progress = [](int, int) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    };
    return target;
}

// A part handed over as PNG with its mask: the picture that comes back sets the part and
// its mask as one step. A BMP that comes back goes into the part alone under the load
// tests; a file still as it was handed over changes nothing.
void TakeEditedPartWithMask(TMainForm& form, PartSlot slot, RemoveFileOnExit& temporary,
                            const Bytes& handed) {
    const std::string& path = temporary.Path();
    Bytes file;
    try {
        file = ReadWholeFile(path);
    } catch (const FileOpenError& error) {
        form.ShowMessageText(FileReasonText(form.MessageTexts.Line(MessageLine::ScratchUnopenable),
                                            error.Subject(), error.Reason()));
        return;
    }
    if (file == handed) {
        return;
    }
    if (LooksLikeBmp(file)) {
        TakeEditedPicture(form, slot, temporary, handed);
        return;
    }
    try {
        RgbaPicture picture;
        try {
            picture = DecodeImageFile(file);
        } catch (const PlatformError&) {
            form.ShowAddedMessage(MessageLine::NotABitmap, path);
            KeepEditedFile(form, slot, temporary, handed);
            return;
        }
        file = Bytes();
        PartAndMask taken = ConvertWithMask(picture, PartTarget(form, slot, PaletteFile(form)));
        RoomPackage room = form.Document->Room();
        room.pictures[slot] = std::move(taken.part);
        room.pictures[MaskOf(slot)] = std::move(taken.mask);
        form.ChangeRoom(std::move(room), Command::Edit);
    } catch (const std::exception&) {
        KeepEditedFile(form, slot, temporary, handed);
        throw;
    }
}

// The part with its mask as a PNG with transparency, or the slot's picture as a BMP,
// written to a fresh scratch file of the matching extension.
RemoveFileOnExit HandOver(TMainForm& form, PartSlot slot, bool asPng) {
    std::string path = form.ScratchFolderPath(PictureScratchPath);
    if (!asPng) {
        return WriteScratchBmpFile(form.SlotPictureOf(slot), path);
    }
    path.replace(path.size() - 3, 3, "png");
    return WriteScratchFile(path, EncodePngWithAlpha(PartWithMaskPicture(
                                      form.SlotPictureOf(slot), form.SlotPictureOf(MaskOf(slot)))));
}

// Runs the editor on the file in the wait window; true when it ran to its end. Stop
// waiting leaves the file where the editor has it, and says where.
bool RunEditor(TMainForm& form, const EditorCall& call, RemoveFileOnExit& temporary) {
    ProgramWait wait(form, Wide(AddedLineText(form.LabelTexts, LabelLine::EditorWaiting)),
                     Wide(AddedLineText(form.LabelTexts, LabelLine::StopWaitingButton)));
    wait.onCloseRefused = [&form] {
        form.ShowMessageText(AddedLineText(form.MessageTexts, MessageLine::StillWaitingForEditor));
    };
    form.showMinimized();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const ProgramWaitEnd end = form.DesktopSeam().RunProgramAndWait(
        wait, call.program, call.arguments + QStringList{Wide(temporary.Path())});
    RestoreAfterEditor(form);
    if (end == ProgramWaitEnd::NotStarted) {
        throw PlatformError("The image editor " + Narrow(call.program) + " cannot be started");
    }
    if (end == ProgramWaitEnd::Stopped) {
        const std::string path = temporary.Path(); // Keep() forgets the path
        temporary.Keep();
        form.ShowAddedMessage(MessageLine::StoppedWaiting, path);
        return false;
    }
    return true;
}

// Edit: hands the slot's picture to the image editor in a temporary file (a part with its
// mask as one PNG when the setting asks for it), waits with the window minimised until
// the editor ends, then takes the file back under the load tests.
void EditPicture(TMainForm& form) {
    const PartSlot slot = form.CurrentSlot;
    const QString editor = form.Settings().ReadString(EditorSettingName).value_or(QString());
    if (editor.isEmpty()) {
        form.ShowMessageText(form.MessageTexts.Line(MessageLine::NoEditorSet));
        return;
    }
    const std::optional<EditorCall> call = EditorCallOf(editor);
    if (!call) {
        form.ShowAddedMessage(MessageLine::EditorCommandUnreadable, Narrow(editor));
        return;
    }
    const bool asPng = !IsMaskSlot(slot) &&
                       form.Settings().ReadString(EditorPngSettingName) == QStringLiteral("1");
    RemoveFileOnExit temporary = HandOver(form, slot, asPng);
    const std::string& path = temporary.Path();
    const Bytes handed = ReadWholeFile(path);
    QElapsedTimer running;
    running.start();
    if (!RunEditor(form, *call, temporary)) {
        return;
    }
    if (running.elapsed() < QuickReturnMilliseconds && !WaitForEditedFile(form, path, handed)) {
        return;
    }
    if (asPng) {
        TakeEditedPartWithMask(form, slot, temporary, handed);
    } else {
        TakeEditedPicture(form, slot, temporary, handed);
    }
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
