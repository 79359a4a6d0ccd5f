#include "core/i18n/languagelines.h"
#include "core/package/roomfolder.h"
#include "ui/document/roomdocument.h"
#include "ui/package/packagecommands.h"
#include "ui/package/picturesfolder.h"
#include "ui/shell/desktop.h"
#include "ui/shell/errorguard.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/tmainform.h"

#include <QDir>
#include <algorithm>

namespace tessaly {
namespace {

bool HoldsRoomFiles(const std::string& folder) {
    const QDir dir(Wide(folder));
    for (PartSlot slot = 0; slot < SlotCount; ++slot) {
        if (dir.exists(Wide(SlotFileName(slot))) ||
            (slot < PictureSlotCount && dir.exists(Wide(SlotPngFileName(slot))))) {
            return true;
        }
    }
    return std::any_of(std::begin(RoomTextFileNames), std::end(RoomTextFileNames),
                       [&](const char* name) { return dir.exists(QString::fromLatin1(name)); });
}

// Asked before files in the folder are replaced; true to go on.
bool MayReplaceExportedFiles(TMainForm& form, const std::string& folder) {
    const QStringList buttons{Wide(AddedLineText(form.LabelTexts, LabelLine::YesButton)),
                              Wide(AddedLineText(form.LabelTexts, LabelLine::NoButton))};
    const std::string text =
        FillLine(AddedLineText(form.MessageTexts, MessageLine::ReplaceExportedFiles), folder);
    return form.DesktopSeam().AskChoice(&form, ApplicationTitle(), Wide(text), buttons) == 0;
}

// Whether the parts go out as PNG pictures with transparency too, BMP only the default;
// none when the user cancels.
std::optional<bool> AskForPngs(TMainForm& form) {
    const QStringList buttons{Wide(AddedLineText(form.LabelTexts, LabelLine::BmpOnlyButton)),
                              Wide(AddedLineText(form.LabelTexts, LabelLine::BmpAndPngButton)),
                              Wide(AddedLineText(form.LabelTexts, LabelLine::CancelButton))};
    const std::string text = AddedLineText(form.MessageTexts, MessageLine::ExportWithTransparency);
    switch (form.DesktopSeam().AskChoice(&form, ApplicationTitle(), Wide(text), buttons)) {
    case 0:
        return false;
    case 1:
        return true;
    default:
        return std::nullopt;
    }
}

// File > Export all pictures to a folder: the files of tessaly-pac unpack, with --png when
// the user asks for the parts as PNG pictures with transparency too.
void ExportAllPictures(TMainForm& form) {
    const std::optional<std::string> folder = ChoosePicturesFolder(form, Command::ExportPictures);
    if (!folder) {
        return;
    }
    const std::optional<bool> pngs = AskForPngs(form);
    if (!pngs || (HoldsRoomFiles(*folder) && !MayReplaceExportedFiles(form, *folder))) {
        return;
    }
    WriteRoomFolder(*folder, form.Document->Room(), NamedStep, *pngs);
}

} // namespace

const MainCommand Command::ExportPictures{
    .name = "ExportPictures",
    .menu = CommandMenu::File,
    .caption = MenuLine::ExportPictures,
    .run = ExportAllPictures,
};

} // namespace tessaly
