/*
 * Reads and writes the per-user settings through QSettings in the platform's native format. Each
 * call opens its own QSettings for the same organisation and application, so no state is shared
 * between calls. Reads check the stored type and throw PlatformError when it does not match.
 * Writes sync at once.
 */
#include "ui/shell/settingsstore.h"

#include "core/base/platformerror.h"
#include "ui/shell/narrowtext.h"

#include <QSettings>

namespace tessaly {
namespace {

// Returned as a prvalue, which C++17 builds in place, because a QSettings, being a QObject, can be
// neither copied nor moved.
QSettings OpenKey() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Adrenik"),
                     QStringLiteral("Quellkit"));
}

// Writes one value and syncs it to the settings file at once.
void WriteValue(const QString& name, const QVariant& value) {
    QSettings key = OpenKey();
    key.setValue(name, value);
    key.sync();
}

} // namespace

std::optional<QString> SettingsStore::ReadString(const QString& name) const {
    const QVariant value = OpenKey().value(name);
    if (!value.isValid()) {
        return std::nullopt;
    }
    // The check is on the exact stored type, so any value not held as a QString is refused rather
    // than converted.
    if (value.typeId() != QMetaType::QString) {
        throw PlatformError("The setting " + Narrow(name) + " is not a string");
    }
    return value.toString();
}

void SettingsStore::WriteString(const QString& name, const QString& value) {
    WriteValue(name, value);
}

QStringList SettingsStore::ReadStringList(const QString& name) const {
    const QVariant value = OpenKey().value(name);
    if (!value.isValid()) {
        return {};
    }
    const QMetaType::Type type = static_cast<QMetaType::Type>(value.typeId());
    // A single string is accepted as well: a stored "de" reads back as the one-item list {"de"}.
    if (type != QMetaType::QStringList && type != QMetaType::QString) {
        throw PlatformError("The setting " + Narrow(name) + " is not a list of strings");
    }
    return value.toStringList();
}

void SettingsStore::WriteStringList(const QString& name, const QStringList& value) {
    WriteValue(name, value);
}

} // namespace tessaly
