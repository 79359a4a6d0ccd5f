#include "core/base/platformerror.h"
#include "core/i18n/languagelines.h"
#include "core/package/roomfolder.h"
#include "ui/document/roomdocument.h"
#include "ui/shell/captions.h"
#include "ui/shell/desktop.h"
#include "ui/shell/errorguard.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/roomtextfield.h"
#include "ui/shell/tmainform.h"

#include <QAction>
#include <QDir>
#include <algorithm>

namespace tessaly {
namespace {

// An error that does not name its file (a refused picture, too many pixels) is told
// with the file's path in front.
void NamedStep(const std::string& path, const std::function<void()>& action) {
    try {
        action();
    } catch (const PlatformError& error) {
        if (error.TextKind() != PlatformError::Kind::Other) {
            throw;
        }
        throw PlatformError(path + ": " + error.what());
    }
}

bool HoldsRoomFiles(const std::string& folder) {
    const QDir dir(Wide(folder));
    for (PartSlot slot = 0; slot < SlotCount; ++slot) {
        if (dir.exists(Wide(SlotFileName(slot)))) {
            return true;
        }
    }
    return std::any_of(std::begin(RoomTextFileNames), std::end(RoomTextFileNames),
                       [&](const char* name) { return dir.exists(QString::fromLatin1(name)); });
}

} // namespace

bool TMainForm::MayReplaceExportedFiles(const std::string& folder) {
    const QStringList buttons{Wide(AddedLineText(LabelTexts, LabelLine::YesButton)),
                              Wide(AddedLineText(LabelTexts, LabelLine::NoButton))};
    const std::string text =
        FillLine(AddedLineText(MessageTexts, MessageLine::ReplaceExportedFiles), folder);
    return desktop_.AskChoice(this, ApplicationTitle(), Wide(text), buttons) == 0;
}

// The folder chosen for the command, its caption the dialog's; none when cancelled.
std::optional<std::string> TMainForm::ChoosePicturesFolder(const QAction& command) {
    const std::optional<QString> folder = desktop_.ChooseFolder(this, PlainCaption(command.text()));
    return folder ? std::optional<std::string>(Narrow(*folder)) : std::nullopt;
}

// File > Export all pictures to a folder: the files of tessaly-pac unpack.
void TMainForm::ExportPicturesClick() {
    const std::optional<std::string> folder = ChoosePicturesFolder(*ExportPictures);
    if (!folder || (HoldsRoomFiles(*folder) && !MayReplaceExportedFiles(*folder))) {
        return;
    }
    WriteRoomFolder(*folder, Document->Room(), NamedStep);
}

// File > Import all pictures from a folder: the files and checks of tessaly-pac pack,
// every file read before the room changes, as one step.
void TMainForm::ImportPicturesClick() {
    if (const std::optional<std::string> folder = ChoosePicturesFolder(*ImportPictures)) {
        ChangeRoom(ReadRoomFolder(*folder, NamedStep), *ImportPictures);
    }
}

} // namespace tessaly
