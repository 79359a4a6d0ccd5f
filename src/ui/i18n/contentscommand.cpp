#include "core/base/datafiles.h"
#include "core/base/paths.h"
#include "core/i18n/languagelines.h"
#include "ui/i18n/i18ncommands.h"
#include "ui/shell/desktop.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/tmainform.h"

#include <filesystem>

namespace tessaly {
namespace {

// Help > Contents: the language's index page when the language has a help folder (a
// file of that name counts too), else the common one. When no program can show it, the
// user is told which page could not be shown.
void ShowHelp(TMainForm& form) {
    const std::string help = DataFilePath(form.ProgramDir, HelpFolderName);
    const std::string folder = JoinPath(help, form.LanguageCode);
    std::error_code error;
    const bool languageHelp = std::filesystem::exists(folder, error);
    const std::string page = JoinPath(languageHelp ? folder : help, "zkindex.htm");
    if (!form.DesktopSeam().OpenInShell(Wide(page))) {
        form.ShowAddedMessage(MessageLine::HelpViewerMissing, page);
    }
}

} // namespace

const MainCommand Command::Contents{
    .name = "Contents",
    .menu = CommandMenu::Help,
    .caption = {MenuLine::Contents, "&Contents"},
    .run = ShowHelp,
};

} // namespace tessaly
