/*
 * Paints a picture at a whole-number zoom, drawing only the picture pixels under the exposed area,
 * then lets subclasses paint over that same area.
 */
#include "ui/shell/zoomedpicture.h"

#include <QPaintEvent>
#include <QPainter>

namespace tessaly {

ZoomedPicture::ZoomedPicture(QWidget* parent) : QWidget(parent) {}

void ZoomedPicture::SetImage(QImage image) {
    const bool resized = image.size() != image_.size();
    image_ = std::move(image);
    if (resized) {
        setFixedSize(image_.size() * zoom_);
    }
    update();
}

void ZoomedPicture::SetZoom(int zoom) {
    // A zoom below 1 is raised to 1, which keeps PixelAt from dividing by zero.
    zoom_ = std::max(1, zoom);
    setFixedSize(image_.size() * zoom_);
    update();
}

void ZoomedPicture::paintEvent(QPaintEvent* event) {
    const QRect exposed = event->rect();
    // At zoom 4 an exposed area of 0..23 becomes pixels 0..5; clipping to the image skips any area
    // past the picture.
    const QRect source =
        QRect(PixelAt(exposed.topLeft()), PixelAt(exposed.bottomRight())) & image_.rect();
    if (source.isEmpty()) {
        return;
    }
    const QRect target(source.topLeft() * zoom_, source.size() * zoom_);
    QPainter painter(this);
    painter.drawImage(target, image_, source);
    PaintOver(painter, source, target);
}

void ZoomedPicture::PaintOver(QPainter&, const QRect&, const QRect&) {}

} // namespace tessaly
