#pragma once

#include <QImage>
#include <QWidget>

namespace tessaly {

// A picture shown at a whole-number zoom, each pixel a square of zoom x zoom screen
// pixels (nearest neighbour). It paints only the part the window asks for, straight from
// the picture: no enlarged copy is ever made. Its size is the picture's times the zoom.
class ZoomedPicture : public QWidget {
    Q_OBJECT

  public:
    explicit ZoomedPicture(QWidget* parent);

    void SetImage(QImage image);
    const QImage& Image() const { return image_; }
    // The image to change in place, then ShowChanged with the area changed (in its
    // pixels), which is all that is painted again.
    QImage& ImageToChange() { return image_; }
    void ShowChanged(const QRect& area) {
        update(QRect(area.topLeft() * zoom_, area.size() * zoom_));
    }
    void SetZoom(int zoom);
    int Zoom() const { return zoom_; }
    // The picture's pixel under a point of the widget.
    QPoint PixelAt(QPoint point) const { return {point.x() / zoom_, point.y() / zoom_}; }
    // The widget's area of the picture's pixels.
    QRect Zoomed(const QRect& pixels) const {
        return {pixels.topLeft() * zoom_, pixels.size() * zoom_};
    }

  protected:
    // The picture for a change in place of a few pixels; UpdatePixels repaints them.
    QImage& ChangeableImage() { return image_; }
    void UpdatePixels(const QRect& pixels) { update(Zoomed(pixels)); }
    void paintEvent(QPaintEvent* event) override;
    // Paints over the part of the picture just drawn: the pixels source, at target.
    virtual void PaintOver(QPainter& painter, const QRect& source, const QRect& target);

  private:
    QImage image_;
    int zoom_ = 1;
};

} // namespace tessaly
