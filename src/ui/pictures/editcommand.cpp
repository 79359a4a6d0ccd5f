#include "core/base/paths.h"
#include "core/base/platformerror.h"
#include "core/base/wholefile.h"
#include "core/bitmap/bmpcodec.h"
#include "core/i18n/languagelines.h"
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

std::optional<Bytes> TryRead(const std::string& path) {
    try {
        return ReadWholeFile(path);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A fresh file in the user's data folder, where no cleanup touches it, named after the
// slot and the time.
std::string WriteKeptFile(PartSlot slot, const Bytes& bytes) {
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/kept");
    if (!QDir().mkpath(folder)) {
        throw FileCreateError(Narrow(folder));
    }
    const QString stem = folder + QLatin1Char('/') +
                         QString::fromLatin1(SlotCatalogue(slot).component) + QLatin1Char('-') +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = stem + QStringLiteral(".bmp");
    for (int n = 2; QFileInfo::exists(path); ++n) {
        path = stem + QLatin1Char('-') + QString::number(n) + QStringLiteral(".bmp");
    }
    WriteFileAtomically(Narrow(path), bytes);
    return Narrow(path);
}

} // namespace

// Config > Image editor.
void TMainForm::EditorSetClick() {
    TEdSetDlg dialog(*this, desktop_, settings_);
    desktop_.ExecuteDialog(dialog);
}

// Edit: hands the slot's picture to the image editor in a temporary file, waits with the
// window minimised until the editor ends, then takes the file back under the load tests.
void TMainForm::EditClick() {
    const PartSlot slot = CurrentSlot;
    const QString editor = settings_.ReadString(EditorSettingName).value_or(QString());
    if (editor.isEmpty()) {
        ShowMessageText(MessageTexts.Line(MessageLine::NoEditorSet));
        return;
    }
    const std::string path = ScratchFolderPath(PictureScratchPath);
    RemoveFileOnExit temporary = WriteScratchBmpFile(SlotPictureOf(slot), path);
    const Bytes handed = ReadWholeFile(path);
    QElapsedTimer running;
    running.start();
    showMinimized();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const bool ran = desktop_.RunProgramAndWait(editor, Wide(path));
    RestoreAfterEditor();
    if (!ran) {
        throw PlatformError("The image editor " + Narrow(editor) + " cannot be started");
    }
    if (running.elapsed() < QuickReturnMilliseconds && !WaitForEditedFile(path, handed)) {
        return;
    }
    TakeEditedPicture(slot, temporary, handed);
}

// Restored at once, and again once the window manager has had time to apply the
// minimise, should that come after the first restore.
void TMainForm::RestoreAfterEditor() {
    showNormal();
    QTimer::singleShot(RestoreAgainMilliseconds, this, [this] {
        if (isMinimized()) {
            showNormal();
        }
    });
}

// The file still as it was handed over: asks until it changes or the user leaves the slot.
bool TMainForm::WaitForEditedFile(const std::string& temporary, const Bytes& handed) {
    const QStringList buttons{Wide(AddedLineText(LabelTexts, LabelLine::ReadAgainButton)),
                              Wide(AddedLineText(LabelTexts, LabelLine::LeaveSlotButton))};
    const QString text =
        Wide(FillLine(AddedLineText(MessageTexts, MessageLine::EditorReturnedAtOnce), temporary));
    while (TryRead(temporary) == handed) {
        if (desktop_.AskChoice(this, ApplicationTitle(), text, buttons) != 0) {
            return false;
        }
    }
    return true;
}

void TMainForm::TakeEditedPicture(PartSlot slot, RemoveFileOnExit& temporary, const Bytes& handed) {
    const std::string& path = temporary.Path();
    try {
        SlotPicture converted;
        switch (CheckPictureFile(path, slot, converted, MessageLine::ScratchUnopenable)) {
        case PictureCheckResult::Unopenable:
            return;
        case PictureCheckResult::Accepted:
            ChangeSlotPicture(slot, ReadBmpFile(path), *Edit);
            return;
        case PictureCheckResult::Converted:
            ChangeSlotPicture(slot, std::move(converted), *Edit);
            return;
        default:
            KeepEditedFile(slot, temporary, handed);
            return;
        }
    } catch (const std::exception&) {
        KeepEditedFile(slot, temporary, handed);
        throw;
    }
}

// Keeps an edit that did not come into its slot and says where; a file still as it was
// handed over holds no edit. When it cannot be kept there, it stays in the scratch folder.
void TMainForm::KeepEditedFile(PartSlot slot, RemoveFileOnExit& temporary, const Bytes& handed) {
    const std::optional<Bytes> edited = TryRead(temporary.Path());
    if (!edited || *edited == handed) {
        return;
    }
    std::string kept;
    try {
        kept = WriteKeptFile(slot, *edited);
    } catch (const std::exception&) {
        kept = temporary.Path();
        temporary.Keep();
    }
    ShowAddedMessage(MessageLine::EditedPictureKept, kept);
}

} // namespace tessaly
