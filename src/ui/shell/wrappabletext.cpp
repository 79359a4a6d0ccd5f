/*
 * Makes long runs of non-blank characters in a message breakable: each run of 61 characters or
 * more is rebuilt by BreakableRun, and the text between runs is copied unchanged.
 */
#include "ui/shell/wrappabletext.h"

#include <QRegularExpression>

namespace tessaly {
namespace {

constexpr qsizetype LineRun = 60;
constexpr qsizetype KeptEnd = 300;
constexpr QChar BreakHere(0x200B);

QString BreakableRun(QString run) {
    if (run.size() > 2 * KeptEnd) {
        // A run of 700 characters becomes its first 300, the ellipsis and its last 300, which is
        // 601 in all.
        run = run.left(KeptEnd) + QChar(0x2026) + run.right(KeptEnd);
    }
    QString out;
    qsizetype sinceBreak = 0;
    for (const QChar c : run) {
        out += c;
        ++sinceBreak;
        if (c == QLatin1Char('/') || sinceBreak >= LineRun) {
            out += BreakHere;
            sinceBreak = 0;
        }
    }
    return out;
}

} // namespace

QString WrappableText(const QString& text) {
    static const QRegularExpression longRun(QStringLiteral("\\S{%1,}").arg(LineRun + 1));
    QString out;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : longRun.globalMatch(text)) {
        out += text.mid(done, match.capturedStart() - done) + BreakableRun(match.captured());
        done = match.capturedEnd();
    }
    return out + text.mid(done);
}

} // namespace tessaly
