/*
 * Starts the editor with its style, Qt desktop and settings, ties the session's end to the
 * window's question about changes, and opens a package named as the first argument.
 */
#include "ui/shell/errorguard.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/qtdesktop.h"
#include "ui/shell/settingsstore.h"
#include "ui/shell/shellstyle.h"
#include "ui/shell/startup.h"
#include "ui/shell/tmainform.h"

#include <QApplication>
#include <QSessionManager>

// tessaly [ROOM.pac]: starts the editor, with the package open when one is named.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setStyle(new tessaly::ShellStyle);
    tessaly::QtDesktop desktop;
    tessaly::SettingsStore settings;
    auto form = tessaly::CreateMainForm(desktop, settings, QApplication::applicationFilePath());
    // No window could be made, so the program ends with status 1 before showing anything.
    if (!form) {
        return 1;
    }
    // The session's end asks about changes as the close box does.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, form.get(),
                     [&form](QSessionManager& manager) {
                         // A refusal cancels the session's end, and release is called either way.
                         if (!form->SessionMayEnd(manager.allowsInteraction())) {
                             manager.cancel();
                         }
                         manager.release();
                     });
    form->show();
    const QStringList arguments = QApplication::arguments();
    // arguments[0] is the program itself, so only the next argument is opened.
    if (arguments.size() > 1) {
        tessaly::RunGuarded(desktop, form.get(),
                            [&] { form->OpenPackageFile(tessaly::Narrow(arguments[1])); });
    }
    return QApplication::exec();
}
