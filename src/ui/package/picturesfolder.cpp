/*
 * Shared by the commands on all pictures: ChoosePicturesFolder asks for a folder titled with the
 * command's plain caption, and NamedStep runs a step on one file.
 */
#include "ui/package/picturesfolder.h"

#include "core/base/platformerror.h"
#include "ui/shell/desktop.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/tmainform.h"

namespace tessaly {

std::optional<std::string> ChoosePicturesFolder(TMainForm& form, const MainCommand& command) {
    const std::optional<QString> folder =
        form.DesktopSeam().ChooseFolder(&form, form.PlainCommandCaption(command));
    return folder ? std::optional<std::string>(Narrow(*folder)) : std::nullopt;
}

void NamedStep(const std::string& path, const std::function<void()>& action) {
    try {
        action();
    } catch (const PlatformError& error) {
        // Errors of any other kind are rethrown unchanged; only Kind::Other gets the path.
        if (error.TextKind() != PlatformError::Kind::Other) {
            throw;
        }
        throw PlatformError(path + ": " + error.what());
    }
}

} // namespace tessaly
