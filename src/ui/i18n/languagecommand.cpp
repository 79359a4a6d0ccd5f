#include "ui/i18n/i18ncommands.h"
#include "ui/i18n/tlangsetdlg.h"
#include "ui/shell/desktop.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/settingsstore.h"
#include "ui/shell/tmainform.h"

namespace tessaly {
namespace {

// Whether the dialog ended by OK or by its close box, the code is stored and the language
// set loaded again.
void ChooseLanguage(TMainForm& form) {
    {
        TLangSetDlg dialog(form, form.DesktopSeam());
        form.DesktopSeam().ExecuteDialog(dialog);
    }
    form.Settings().WriteString(LanguageSettingName, Wide(form.LanguageCode));
    form.LoadLanguageTexts();
}

} // namespace

// Config > Language.
const MainCommand Command::LanguageSet{
    .name = "LanguageSet",
    .menu = CommandMenu::Config,
    .caption = {MenuLine::LanguageSet, "&Language"},
    .run = ChooseLanguage,
};

} // namespace tessaly
