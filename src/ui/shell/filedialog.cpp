/*
 * Holds a file dialog's settings for Desktop, which runs it and stores the chosen path. The filter
 * uses the form "description|pattern|description|pattern", split here into Qt's name filters and
 * into the extension that a chosen filter implies.
 */
#include "ui/shell/filedialog.h"

#include "ui/shell/desktop.h"

#include <QRegularExpression>

namespace tessaly {

FileDialog::FileDialog(Desktop& desktop, QWidget* owner, Kind kind, QString filter,
                       QString defaultExt, bool picturePreview)
    : desktop_(desktop), owner_(owner), kind_(kind), filter_(std::move(filter)),
      defaultExt_(std::move(defaultExt)), picturePreview_(picturePreview) {}

bool FileDialog::Execute() {
    return desktop_.ExecuteFileDialog(*this, owner_);
}

QStringList FileDialog::NameFilters() const {
    const QStringList parts = filter_.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are read in pairs; a last part without its pattern is dropped. "Bitmaps|*.bmp" gives
    // "Bitmaps (*.bmp)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const bool bare = parts[i] == parts[i + 1]; // "*.bmp|*.bmp" shows as "*.bmp"
        filters << (bare ? parts[i] : QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]));
    }
    return filters;
}

QString FileDialog::ExtensionOf(int filterIndex) const {
    static const QRegularExpression oneExtension(QStringLiteral("^\\*\\.(\\w+)$"));
    const QStringList parts = filter_.split(QLatin1Char('|'));
    // The pattern of filter n is part 2n+1, so index 1 reads part 3.
    const qsizetype pattern = qsizetype{filterIndex} * 2 + 1;
    const QRegularExpressionMatch match =
        pattern < parts.size() ? oneExtension.match(parts[pattern]) : QRegularExpressionMatch();
    // Only a pattern of exactly one "*.ext" gives its extension; "*.bmp;*.dib" or an index past
    // the end gives the default extension.
    return match.hasMatch() ? match.captured(1) : defaultExt_;
}

} // namespace tessaly
