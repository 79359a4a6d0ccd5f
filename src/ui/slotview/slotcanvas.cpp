#include "ui/slotview/slotcanvas.h"

#include "core/preview/roomcomposition.h"
#include "ui/shell/slotimage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <new>

namespace tessaly {
namespace {

const QRgb Tint = qRgba(255, 0, 160, 120);

} // namespace

QImage MaskTint(const SlotPicture& mask) {
    QImage tint(mask.width, mask.height, QImage::Format_ARGB32);
    if (tint.isNull()) {
        throw std::bad_alloc();
    }
    const IndexMap map = RoomIndexMap(mask.colourTable);
    for (int y = 0; y < mask.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(tint.scanLine(y));
        for (int x = 0; x < mask.width; ++x) {
            row[x] = map[mask.At(x, y)] == BlackIndex ? qRgba(0, 0, 0, 0) : Tint;
        }
    }
    return tint;
}

SlotCanvas::SlotCanvas(QWidget* parent) : ZoomedPicture(parent) {
    setMouseTracking(true);
}

void SlotCanvas::SetPictures(const SlotPicture& picture, const SlotPicture* mask) {
    QImage tint = mask ? MaskTint(*mask) : QImage();
    SetImage(ToQImage(picture));
    tint_ = std::move(tint);
}

void SlotCanvas::SetMaskShown(bool shown) {
    maskShown_ = shown;
    update();
}

void SlotCanvas::PaintOver(QPainter& painter, const QRect& source, const QRect& target) {
    const QRect tinted = source & tint_.rect();
    if (!maskShown_ || tinted.isEmpty()) {
        return;
    }
    const QRect where(target.topLeft() + (tinted.topLeft() - source.topLeft()) * Zoom(),
                      tinted.size() * Zoom());
    painter.drawImage(where, tint_, tinted);
}

void SlotCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pixel = PixelAt(event->position().toPoint());
    if (Image().rect().contains(pixel)) {
        emit PixelHovered(pixel);
    } else {
        emit PixelHovered(std::nullopt);
    }
    ZoomedPicture::mouseMoveEvent(event);
}

void SlotCanvas::leaveEvent(QEvent* event) {
    emit PixelHovered(std::nullopt);
    ZoomedPicture::leaveEvent(event);
}

void SlotCanvas::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        event->ignore(); // the scroll area scrolls
        return;
    }
    wheelTurned_ += event->angleDelta().y(); // a notch is 120; touchpads send less
    const int steps = wheelTurned_ / 120;
    wheelTurned_ %= 120;
    if (steps != 0) {
        emit ZoomStep(steps);
    }
    event->accept();
}

} // namespace tessaly
