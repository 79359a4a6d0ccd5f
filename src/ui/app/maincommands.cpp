/*
 * Gathers the main window's commands from the file, edit, view, configuration, help and slot
 * context-menu areas into one fixed table of pointers, which start-up hands to the main window
 * when creating it.
 */
#include "ui/app/maincommands.h"

#include "ui/i18n/i18ncommands.h"
#include "ui/package/packagecommands.h"
#include "ui/pictures/picturecommands.h"
#include "ui/preview/previewcommands.h"
#include "ui/shell/shellcommands.h"
#include "ui/slotview/slotviewcommands.h"

namespace tessaly {

std::span<const MainCommand* const> MainCommands() {
    // A function-local static array, so the returned span stays valid for the whole run; the
    // entries are grouped by menu, File first and the slots' context menu last.
    static const MainCommand* const commands[] = {
        // File
        &Command::NewRoomFile,
        &Command::OpenRoomFile,
        &Command::RecentFiles,
        &Command::SaveFile,
        &Command::SaveRoomFile,
        &Command::ExportPictures,
        &Command::ImportPictures,
        &Command::ShowCheck,
        &Command::Exit,
        // Edit
        &Command::Undo,
        &Command::Redo,
        // View
        &Command::ShowLiveRoom,
        // Config
        &Command::EditorSet,
        &Command::LanguageSet,
        &Command::TextEncodingSet,
        &Command::DitherConverted,
        // Help
        &Command::Contents,
        &Command::About,
        // The slots' context menu
        &Command::ViewSlot,
        &Command::Edit,
        &Command::OpenPFile,
        &Command::SavePFile,
        &Command::CopyImage,
        &Command::CreateMask,
        &Command::CopyData,
    };
    return commands;
}

} // namespace tessaly
