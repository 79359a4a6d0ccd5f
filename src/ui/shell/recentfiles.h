#pragma once

#include <QStringList>

namespace tessaly {

class SettingsStore;

// The packages opened or saved last, newest first, kept in the settings so that they
// outlast the session.
class RecentFiles {
  public:
    static constexpr qsizetype Limit = 8;
    inline static const QString SettingName = QStringLiteral("RECENT");

    explicit RecentFiles(SettingsStore& settings) : settings_(settings) {}

    QStringList Paths() const;
    // Puts the file first; the oldest beyond the limit drop out.
    void Add(const QString& path);
    void Remove(const QString& path);

  private:
    SettingsStore& settings_;
};

} // namespace tessaly
