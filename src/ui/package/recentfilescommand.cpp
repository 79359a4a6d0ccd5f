#include "core/i18n/languagelines.h"
#include "ui/package/packagecommands.h"
#include "ui/shell/desktop.h"
#include "ui/shell/errorguard.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/tmainform.h"

#include <QFileInfo>
#include <QMenu>

namespace tessaly {
namespace {

// A file that is gone is said so and leaves the list, before any question.
void OpenRecentFile(TMainForm& form, const QString& path) {
    if (!QFileInfo::exists(path)) {
        form.Recent().Remove(path);
        form.ShowAddedMessage(MessageLine::RecentFileMissing, Narrow(path));
        return;
    }
    form.OpenPackageFile(Narrow(path));
}

// The list, numbered, made as the File menu opens; disabled while it is empty.
void ShowRecentFiles(TMainForm& form, QAction& item) {
    QMenu* menu = item.menu();
    menu->clear();
    const QStringList paths = form.Recent().Paths();
    menu->setEnabled(!paths.isEmpty());
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        QAction* file = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path));
        QObject::connect(file, &QAction::triggered, &form, [&form, path] {
            RunGuarded(form.DesktopSeam(), &form, [&form, path] { OpenRecentFile(form, path); });
        });
    }
}

} // namespace

const MainCommand Command::RecentFiles{
    .name = "RecentMenu",
    .menu = CommandMenu::File,
    .caption = MenuLine::RecentFiles,
    .update = ShowRecentFiles,
    .submenu = true,
};

} // namespace tessaly
