/*
 * Shows a slot's picture for editing. Over the zoomed picture it paints, in this order, the mask
 * as a translucent tint, a pixel grid at high zoom, an overlay and a dashed selection. SetPictures
 * rebuilds the picture and the tint, while ShowChange redraws only an edited area of either. Mouse
 * input becomes pixel signals: one held button is followed from its press through drags to its
 * release, and Ctrl with the wheel gives zoom steps.
 */
#include "ui/slotview/slotcanvas.h"

#include "core/preview/roomcomposition.h"
#include "ui/shell/slotimage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>
#include <new>

namespace tessaly {
namespace {

const QRgb Tint = qRgba(255, 0, 160, 120);
const QColor GridColour(128, 128, 128, 110);
constexpr int GridZoom = 4; // the grid shows from this zoom on

// Draws the mask's tint within the area (inside both).
void DrawTint(QImage& tint, const SlotPicture& mask, const QRect& area) {
    // Mask pixels whose colour maps to BlackIndex stay transparent; all others get the tint.
    const IndexMap map = RoomIndexMap(mask.colourTable);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(tint.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            row[x] = map[mask.At(x, y)] == BlackIndex ? qRgba(0, 0, 0, 0) : Tint;
        }
    }
}

QRect WholeOf(const SlotPicture& picture) {
    return {0, 0, picture.width, picture.height};
}

} // namespace

QImage MaskTint(const SlotPicture& mask) {
    QImage tint(mask.width, mask.height, QImage::Format_ARGB32);
    if (tint.isNull()) {
        // A null image means the allocation failed, and it is reported as bad_alloc.
        throw std::bad_alloc();
    }
    DrawTint(tint, mask, tint.rect());
    return tint;
}

SlotCanvas::SlotCanvas(QWidget* parent) : ZoomedPicture(parent) {
    setMouseTracking(true);
}

void SlotCanvas::SetPictures(const SlotPicture& picture, const SlotPicture* mask) {
    // The tint is made first, so a throw from MaskTint leaves the shown picture and tint
    // unchanged.
    QImage tint = mask ? MaskTint(*mask) : QImage();
    SetImage(ToQImage(picture));
    tint_ = std::move(tint);
}

void SlotCanvas::ShowChange(const SlotPicture& picture, const SlotPicture* mask,
                            const QRect& changed, bool inMask) {
    const SlotPicture& shown = inMask ? *mask : picture;
    const QImage& held = inMask ? tint_ : Image();
    // A size mismatch, as after a resize, or a change covering the whole picture rebuilds both
    // images.
    if (held.size() != QSize(shown.width, shown.height) || changed == WholeOf(shown)) {
        SetPictures(picture, mask);
        return;
    }
    const QRect area = changed & WholeOf(shown);
    if (inMask) {
        DrawTint(tint_, *mask, area);
    } else {
        QImage& image = ChangeableImage();
        for (int y = area.top(); y <= area.bottom(); ++y) {
            // Picture rows are width bytes long, and their indices are copied straight into the
            // image's scan line.
            const std::uint8_t* row = &picture.pixels[std::size_t(y) * picture.width];
            std::copy(row + area.left(), row + area.right() + 1, image.scanLine(y) + area.left());
        }
    }
    UpdatePixels(area);
}

void SlotCanvas::SetMaskShown(bool shown) {
    maskShown_ = shown;
    update();
}

void SlotCanvas::SetOverlay(QImage overlay, QPoint at) {
    // The old overlay area is repainted to erase it, and the new one to draw it.
    UpdatePixels(QRect(overlayAt_, overlay_.size()));
    overlay_ = std::move(overlay);
    overlayAt_ = at;
    UpdatePixels(QRect(overlayAt_, overlay_.size()));
}

void SlotCanvas::SetSelection(const QRect& selection) {
    UpdatePixels(selection_.adjusted(-1, -1, 1, 1));
    selection_ = selection;
    UpdatePixels(selection_.adjusted(-1, -1, 1, 1));
}

void SlotCanvas::PaintOver(QPainter& painter, const QRect& source, const QRect& target) {
    // Without a mask the tint is null and nothing is tinted.
    const QRect tinted = source & tint_.rect();
    if (maskShown_ && !tinted.isEmpty()) {
        painter.drawImage(Zoomed(tinted), tint_, tinted);
    }
    if (Zoom() >= GridZoom) {
        PaintGrid(painter, source, target);
    }
    if (!overlay_.isNull()) {
        painter.drawImage(Zoomed(QRect(overlayAt_, overlay_.size())), overlay_);
    }
    if (!selection_.isEmpty()) {
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(Zoomed(selection_).adjusted(0, 0, -1, -1));
        // A dashed black line over a solid white one stays visible on both light and dark pixels.
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.drawRect(Zoomed(selection_).adjusted(0, 0, -1, -1));
    }
}

// Thin lines between the pixels, over the part being painted only.
void SlotCanvas::PaintGrid(QPainter& painter, const QRect& source, const QRect& target) const {
    painter.setPen(QPen(GridColour, 0));
    // Lines start one pixel in, so only inner edges are drawn: source x 2..5 at zoom 4 gives lines
    // at 12, 16 and 20.
    for (int x = source.left() + 1; x <= source.right(); ++x) {
        const int at = x * Zoom();
        painter.drawLine(at, target.top(), at, target.bottom());
    }
    for (int y = source.top() + 1; y <= source.bottom(); ++y) {
        const int at = y * Zoom();
        painter.drawLine(target.left(), at, target.right(), at);
    }
}

QPoint SlotCanvas::PixelUnder(QPointF point) const {
    // Flooring keeps points left of or above the widget outside the picture: x -2 at zoom 4 gives
    // -1, where truncation would give 0.
    return {static_cast<int>(std::floor(point.x() / Zoom())),
            static_cast<int>(std::floor(point.y() / Zoom()))};
}

void SlotCanvas::mousePressEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    if (!(event->buttons() & held_)) {
        held_ = Qt::NoButton; // its release went elsewhere (a message box took it)
    }
    // A second button pressed while one is held, or a middle click, goes to the base class.
    if (held_ != Qt::NoButton || (button != Qt::LeftButton && button != Qt::RightButton)) {
        ZoomedPicture::mousePressEvent(event);
        return;
    }
    held_ = button;
    emit Pressed(PixelUnder(event->position()), button);
}

void SlotCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pixel = PixelUnder(event->position());
    // Dragged is still sent for pixels outside the picture; only the hover report is cleared.
    if (Image().rect().contains(pixel)) {
        emit PixelHovered(pixel);
    } else {
        emit PixelHovered(std::nullopt);
    }
    if (held_ != Qt::NoButton) {
        emit Dragged(pixel);
    }
    ZoomedPicture::mouseMoveEvent(event);
}

void SlotCanvas::mouseReleaseEvent(QMouseEvent* event) {
    // The release of a button other than the held one is passed on.
    if (event->button() != held_ || held_ == Qt::NoButton) {
        ZoomedPicture::mouseReleaseEvent(event);
        return;
    }
    held_ = Qt::NoButton;
    emit Released(PixelUnder(event->position()));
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
    // The remainder keeps its sign: a turn of -200 gives one step back and keeps -80.
    wheelTurned_ %= 120;
    if (steps != 0) {
        emit ZoomStep(steps);
    }
    event->accept();
}

} // namespace tessaly
