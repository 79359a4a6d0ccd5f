/*
 * Sets the application title, then builds the main window inside an error guard.
 */
#include "ui/app/startup.h"

#include "ui/app/maincommands.h"
#include "ui/shell/errorguard.h"
#include "ui/shell/tmainform.h"

namespace tessaly {

std::unique_ptr<TMainForm> CreateMainForm(Desktop& desktop, SettingsStore& settings,
                                          const QString& programFile) {
    SetApplicationTitle(QStringLiteral("Tessaly"));
    // Stays null when the construction inside the guard does not finish, which the caller takes as
    // failure.
    std::unique_ptr<TMainForm> form;
    RunGuarded(desktop, nullptr, [&] {
        form = std::make_unique<TMainForm>(desktop, settings, programFile, MainCommands());
    });
    return form;
}

} // namespace tessaly
