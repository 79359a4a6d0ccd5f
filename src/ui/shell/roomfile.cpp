#include "core/base/datafiles.h"
#include "core/base/paths.h"
#include "core/base/platformerror.h"
#include "core/base/wholefile.h"
#include "core/i18n/languagelines.h"
#include "core/package/roompackage.h"
#include "core/package/scratchpassage.h"
#include "ui/document/roomdocument.h"
#include "ui/shell/errorguard.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/roomtextfield.h"
#include "ui/shell/settingsstore.h"
#include "ui/shell/slotimage.h"
#include "ui/shell/tmainform.h"

#include <QFileInfo>
#include <functional>
#include <optional>

namespace tessaly {
namespace {

// Runs a command's read of a whole file, reporting a file that cannot be opened (with
// its path and the reason below the line) or memory that cannot be had with the window's
// messages.
std::optional<Bytes> ReadForCommand(TMainForm& form, const std::function<Bytes()>& read) {
    try {
        return read();
    } catch (const FileOpenError& error) {
        form.ShowMessageText(FileReasonText(form.MessageTexts.Line(MessageLine::CannotOpenFile),
                                            error.Subject(), error.Reason()));
    } catch (const std::bad_alloc&) {
        form.ShowMessageText(form.MessageTexts.Line(MessageLine::OutOfMemory));
    }
    return std::nullopt;
}

} // namespace

// Reads the package whole and decodes all forty bitmaps (each through a scratch file)
// and the images that show them before anything in the window changes, so a bad
// package, or one there is no memory for, leaves the window as it was.
void TMainForm::ReadRoomPackage(const std::string& path) {
    const std::string scratch = ScratchFolderPath(PackageScratchPath);
    const std::optional<Bytes> bytes =
        ReadForCommand(*this, [&] { return ReadWholeFile(path, MaxPackageFileBytes); });
    if (!bytes) {
        return;
    }
    if (bytes->size() < MinPackageSize) {
        ShowMessageText(MessageTexts.Line(MessageLine::PackageTooShort));
        return;
    }
    RoomPackage package = DecodeRoomPackage(*bytes, [&](std::span<const std::uint8_t> bitmap) {
        return LoadThroughScratch(bitmap, scratch);
    });
    const TextEncoding encoding =
        EncodingOfTexts({package.texts.name, package.texts.comment, package.texts.copyright},
                        DefaultTextEncoding());
    // Read within a package's limits, the pictures replace the room's all at once.
    Document->Reset(std::move(package), QFileInfo(Wide(path)).absoluteFilePath(), encoding);
    recent_.Add(Document->FilePath());
}

bool TMainForm::SaveRoom() {
    const QString path = Document->FilePath();
    return path.isEmpty() ? SaveRoomAs() : WriteRoomPackage(path);
}

// The dialog starts at the room's own file, when it has one.
bool TMainForm::SaveRoomAs() {
    if (!Document->FilePath().isEmpty()) {
        SaveDialog.SetFileName(Document->FilePath());
    }
    return SaveDialog.Execute() && WriteRoomPackage(SaveDialog.FileName());
}

// Builds the whole package in memory (each picture through a scratch file) and only
// then replaces the file, so a failure never spoils a package that is already there.
bool TMainForm::WriteRoomPackage(const QString& path) {
    const std::string scratch = ScratchFolderPath(PackageScratchPath);
    const std::optional<Bytes> headerTemplate =
        ReadForCommand(*this, [&] { return ReadHeaderTemplate(ProgramDir); });
    if (!headerTemplate) {
        return false;
    }
    const RoomTexts& texts = Document->Room().texts;
    Bytes package;
    try {
        package = EncodeRoomPackage(*headerTemplate, texts, [&](PartSlot slot) {
            return EncodeThroughScratch(SlotPictureOf(slot), scratch);
        });
    } catch (const ScratchReopenError& error) {
        ShowMessageText(FileReasonText(MessageTexts.Line(MessageLine::ScratchUnopenable),
                                       error.Path(), error.Reason()));
        return false;
    }
    try {
        WriteFileAtomically(Narrow(path), package);
    } catch (const PlatformError& error) {
        const std::string line = AddedLineText(MessageTexts, MessageLine::CannotWriteFile);
        ShowMessageText(ReasonedText(FillLine(line, Narrow(path)), error.Reason()));
        return false;
    }
    Document->Saved(QFileInfo(path).absoluteFilePath());
    recent_.Add(Document->FilePath());
    return true;
}

TextEncoding TMainForm::DefaultTextEncoding() const {
    if (const std::optional<QString> stored = settings_.ReadString(TextEncodingSettingName)) {
        if (const std::optional<TextEncoding> named = TextEncodingNamed(Narrow(*stored))) {
            return *named;
        }
    }
    return LanguageCode == "ja" ? TextEncoding::ShiftJis : TextEncoding::Windows1252;
}

} // namespace tessaly
