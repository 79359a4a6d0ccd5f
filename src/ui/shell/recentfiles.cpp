/*
 * Keeps the recent files as one string list in the settings, which is read and rewritten whole on
 * each change.
 */
#include "ui/shell/recentfiles.h"

#include "ui/shell/settingsstore.h"

namespace tessaly {

QStringList RecentFiles::Paths() const {
    return settings_.ReadStringList(SettingName).mid(0, Limit);
}

void RecentFiles::Add(const QString& path) {
    QStringList paths = Paths();
    // Removing the path first makes a repeated Add move it to the front instead of listing it
    // twice.
    paths.removeAll(path);
    paths.prepend(path);
    settings_.WriteStringList(SettingName, paths.mid(0, Limit));
}

void RecentFiles::Remove(const QString& path) {
    QStringList paths = Paths();
    paths.removeAll(path);
    settings_.WriteStringList(SettingName, paths);
}

} // namespace tessaly
