#include "windowpictures.h"

#include "ui/preview/tcheckform.h"
#include "ui/shell/slotimage.h"
#include "ui/shell/tmainform.h"

#include <QApplication>
#include <QPainter>

namespace tessaly::pictures {
namespace {

const QColor BadgeFill(0xff, 0xe0, 0x40);
const QColor BadgeLine(0x20, 0x20, 0x20);
constexpr int BadgeHeight = 12;
constexpr int BadgePadding = 2;
// The badge reaches a little out of the picture, to hide less of the small ones.
constexpr int BadgeOutside = 3;

// A window shown on the offscreen screen and painted, without a text cursor, which
// would show in one picture and not in the next.
QImage Shown(QWidget& window) {
    window.show();
    QApplication::processEvents();
    if (QWidget* focused = QApplication::focusWidget()) {
        focused->clearFocus();
    }
    return window.grab().toImage();
}

// A slot's number in a small framed box at the top-left corner of the slot's picture.
void DrawBadge(QPainter& painter, const QRect& slotBox, PartSlot slot) {
    const QString number = QString::number(slot);
    const int width = painter.fontMetrics().horizontalAdvance(number) + 2 * BadgePadding;
    const QRect badge(slotBox.left() - BadgeOutside, slotBox.top() - BadgeOutside, width,
                      BadgeHeight);
    painter.setPen(BadgeLine);
    painter.setBrush(BadgeFill);
    painter.drawRect(badge);
    painter.drawText(badge, Qt::AlignCenter, number);
}

} // namespace

QImage MainWindow(TMainForm& form) {
    return Shown(form);
}

QImage NumberedMainWindow(TMainForm& form) {
    QImage picture = Shown(form);
    QPainter painter(&picture);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    for (PartSlot slot = 0; slot < SlotCount; ++slot) {
        const SlotImage* image = form.SlotImages[slot];
        DrawBadge(painter, QRect(image->mapTo(&form, QPoint()), image->size()), slot);
    }
    return picture;
}

QImage PreviewWindow(TMainForm& form, Desktop& desktop, const PreviewState& state) {
    form.CheckSession.state = state;
    TCheckForm preview(form, desktop);
    return Shown(preview);
}

} // namespace tessaly::pictures
