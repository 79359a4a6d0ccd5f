/*
 * Gives the menu bar's overflow button an icon painted in memory. Every other icon comes from the
 * proxied style unchanged.
 */
#include "ui/shell/shellstyle.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

namespace tessaly {
namespace {

// A double chevron pointing right, in the text colour, 16 pixels square.
QIcon OverflowIcon() {
    QPixmap pixmap(16, 16);
    // Transparent first, so that only the strokes show on any background.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QApplication::palette().color(QPalette::WindowText), 1.5));
    // Two chevrons, at x 4 and 9, each 3.5 pixels wide and spanning y 4 to 12 around the middle
    // row 8.
    for (const qreal left : {4.0, 9.0}) {
        const QPointF chevron[] = {{left, 4.0}, {left + 3.5, 8.0}, {left, 12.0}};
        painter.drawPolyline(chevron, 3);
    }
    return QIcon(pixmap);
}

} // namespace

QIcon ShellStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                               const QWidget* widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton) {
        return OverflowIcon();
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}

} // namespace tessaly
