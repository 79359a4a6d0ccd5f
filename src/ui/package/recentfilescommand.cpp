#include "core/i18n/languagelines.h"
#include "ui/package/packagecommands.h"
#include "ui/shell/desktop.h"
#include "ui/shell/errorguard.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/tmainform.h"

#include <QFileInfo>
#include <QFontMetrics>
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

// A path as a menu item shows it: a long one shortened in the middle to about sixty
// characters of the menu's font, each "&" doubled so that it shows and marks no key.
QString PathCaption(const QMenu& menu, const QString& path) {
    const QFontMetrics metrics(menu.font());
    return metrics.elidedText(path, Qt::ElideMiddle, 60 * metrics.averageCharWidth())
        .replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The list, numbered, made as the File menu opens; disabled while it is empty.
void ShowRecentFiles(TMainForm& form, QAction& item) {
    QMenu* menu = item.menu();
    menu->clear();
    const QStringList paths = form.Recent().Paths();
    menu->setEnabled(!paths.isEmpty());
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        QAction* file =
            menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(PathCaption(*menu, path)));
        file->setToolTip(path);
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
