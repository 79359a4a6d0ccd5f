#include "ui/shell/recentfiles.h"

#include "core/i18n/languagelines.h"
#include "ui/shell/errorguard.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/settingsstore.h"
#include "ui/shell/tmainform.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace tessaly {

QStringList RecentFiles::Paths() const {
    return settings_.ReadStringList(SettingName).mid(0, Limit);
}

void RecentFiles::Add(const QString& path) {
    QStringList paths = Paths();
    paths.removeAll(path);
    paths.prepend(path);
    settings_.WriteStringList(SettingName, paths.mid(0, Limit));
}

void RecentFiles::Remove(const QString& path) {
    QStringList paths = Paths();
    paths.removeAll(path);
    settings_.WriteStringList(SettingName, paths);
}

// The File menu's list, numbered; disabled while it is empty.
void TMainForm::ShowRecentFiles() {
    RecentMenu->clear();
    const QStringList paths = recent_.Paths();
    RecentMenu->setEnabled(!paths.isEmpty());
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        QAction* item = RecentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path));
        connect(item, &QAction::triggered, this, [this, path] {
            RunGuarded(desktop_, this, [this, path] { OpenRecentFile(path); });
        });
    }
}

// A file that is gone is said so and leaves the list, before any question.
void TMainForm::OpenRecentFile(const QString& path) {
    if (!QFileInfo::exists(path)) {
        recent_.Remove(path);
        ShowAddedMessage(MessageLine::RecentFileMissing, Narrow(path));
        return;
    }
    OpenPackageFile(Narrow(path));
}

} // namespace tessaly
