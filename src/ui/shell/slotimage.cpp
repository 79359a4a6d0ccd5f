#include "ui/shell/slotimage.h"

#include "core/preview/rgbimage.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QtMath>
#include <array>
#include <cstdlib>
#include <new>

namespace tessaly {

namespace {

// The colour of each index; indices past the end of a short table show as black.
std::array<QRgb, 256> ShadesOf(const SlotPicture& picture) {
    const IndexColours colours = ColoursOf(picture.colourTable);
    std::array<QRgb, 256> shades;
    for (std::size_t index = 0; index < shades.size(); ++index) {
        shades[index] = qRgb(colours[index].red, colours[index].green, colours[index].blue);
    }
    return shades;
}

// An image of the picture's size; Qt gives a null image, with null scan lines, when it
// cannot get the memory.
QImage ImageFor(const SlotPicture& picture, QImage::Format format) {
    QImage image(picture.width, picture.height, format);
    if (image.isNull()) {
        throw std::bad_alloc();
    }
    return image;
}

const std::uint8_t* RowOf(const SlotPicture& picture, int y) {
    return &picture.pixels[static_cast<std::size_t>(y) * picture.width];
}

// The first shown pixel, of count, whose nearest picture pixel (of size) lies at or past
// the picture pixel at.
int ShownFrom(int at, int size, int count) {
    return static_cast<int>((std::int64_t{at} * count + size - 1) / size);
}

// The picture reduced to the image's smaller size, each shown pixel the picture's pixel
// nearest its place, where the area (in the picture's pixels) changed.
void DrawReduced(QImage& image, const SlotPicture& picture, QRect area) {
    const std::array<QRgb, 256> shades = ShadesOf(picture);
    const int w = image.width();
    const int h = image.height();
    const int top = ShownFrom(area.top(), picture.height, h);
    const int bottom = ShownFrom(area.bottom() + 1, picture.height, h);
    const int left = ShownFrom(area.left(), picture.width, w);
    const int right = ShownFrom(area.right() + 1, picture.width, w);
    for (int y = top; y < bottom; ++y) {
        const std::uint8_t* row =
            RowOf(picture, static_cast<int>(std::int64_t{y} * picture.height / h));
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = left; x < right; ++x) {
            out[x] = shades[row[std::int64_t{x} * picture.width / w]];
        }
    }
}

} // namespace

void DrawShown(QImage& image, const SlotPicture& picture, QRect area) {
    const std::array<QRgb, 256> shades = ShadesOf(picture);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const std::uint8_t* row = RowOf(picture, y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            out[x] = shades[row[x]];
        }
    }
}

QImage ToQImage(const SlotPicture& picture) {
    QImage image = ImageFor(picture, QImage::Format_Indexed8);
    const std::array<QRgb, 256> shades = ShadesOf(picture);
    image.setColorTable(QList<QRgb>(shades.begin(), shades.end()));
    for (int y = 0; y < picture.height; ++y) {
        std::copy(RowOf(picture, y), RowOf(picture, y) + picture.width, image.scanLine(y));
    }
    return image;
}

QImage ToShownImage(const SlotPicture& picture) {
    QImage image = ImageFor(picture, QImage::Format_RGB32);
    DrawShown(image, picture, image.rect());
    return image;
}

QString DroppedFile(const QMimeData* data, const QString& extension) {
    const QList<QUrl> urls = data->urls();
    const bool one = urls.size() == 1 && urls[0].isLocalFile();
    const QString path = one ? urls[0].toLocalFile() : QString();
    return path.endsWith(extension, Qt::CaseInsensitive) ? path : QString();
}

QString DroppedPictureFile(const QMimeData* data) {
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls[0].isLocalFile()) {
        return QString();
    }
    const QString path = urls[0].toLocalFile();
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    const bool picture = suffix == "bmp" || QImageReader::supportedImageFormats().contains(suffix);
    return picture ? path : QString();
}

SlotImage::SlotImage(PartSlot tag, QMenu* popupMenu, QWidget* parent)
    : QWidget(parent), tag_(tag), popupMenu_(popupMenu) {
    setAcceptDrops(true);
    setFocusPolicy(Qt::ClickFocus);
}

// The image is no larger than the box shows: a picture larger than its box costs the
// box's pixels, not its own four bytes a pixel.
QSize SlotImage::ShownSize(const SlotPicture& picture) const {
    const qreal ratio = devicePixelRatioF();
    return QSize(picture.width, picture.height)
        .boundedTo(QSize(qCeil(width() * ratio), qCeil(height() * ratio)));
}

void SlotImage::Follow(PictureSource source) {
    source_ = std::move(source);
}

void SlotImage::Changed(QRect changed) {
    stale_ = stale_.united(changed);
    update();
}

// Drawn when asked for, so that a picture replaced before the window shows (the built-in
// room when a package is opened at start) or a box resized by the layout costs nothing.
void SlotImage::Refresh() const {
    if (!source_) {
        return;
    }
    const SlotPicture& picture = source_();
    const QRect whole(0, 0, picture.width, picture.height);
    try {
        const QSize size = ShownSize(picture);
        if (shown_.size() != size || shown_.isNull()) {
            shown_ = QImage(size, QImage::Format_RGB32);
            if (shown_.isNull() && !size.isEmpty()) {
                throw std::bad_alloc();
            }
            stale_ = whole;
        }
        if (size == whole.size()) {
            DrawShown(shown_, picture, stale_.intersected(whole));
        } else {
            DrawReduced(shown_, picture, stale_.intersected(whole));
        }
        stale_ = QRect();
    } catch (const std::bad_alloc&) {
        // The picture stays the document's; this view tries again at the next paint.
    }
}

void SlotImage::SetCurrent(bool current) {
    current_ = current;
    setFocusPolicy(current ? Qt::StrongFocus : Qt::ClickFocus);
    update();
}

void SlotImage::paintEvent(QPaintEvent*) {
    Refresh();
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), shown_);
    if (current_) {
        // A frame in the selection colour, with a white line inside it so that it shows
        // on dark pictures too.
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

void SlotImage::mousePressEvent(QMouseEvent* event) {
    emit MouseDown(this);
    QWidget::mousePressEvent(event);
}

void SlotImage::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit MouseDown(this);
        emit ViewRequested(this);
    }
    QWidget::mouseDoubleClickEvent(event);
}

void SlotImage::contextMenuEvent(QContextMenuEvent* event) {
    const bool byKey = event->reason() == QContextMenuEvent::Keyboard;
    popupMenu_->exec(byKey ? mapToGlobal(rect().center()) : event->globalPos());
}

void SlotImage::keyPressEvent(QKeyEvent* event) {
    const auto key = static_cast<Qt::Key>(event->key());
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier &&
        (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down)) {
        emit StepRequested(this, key);
    } else if (modifiers == Qt::NoModifier && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        emit ViewRequested(this);
    } else if ((modifiers == Qt::NoModifier && key == Qt::Key_Menu) ||
               (modifiers == Qt::ShiftModifier && key == Qt::Key_F10)) {
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, rect().center(),
                               mapToGlobal(rect().center()));
        contextMenuEvent(&menu);
    } else {
        QWidget::keyPressEvent(event);
    }
}

SlotImage* SlotToward(const std::array<SlotImage*, SlotCount>& images, const SlotImage* from,
                      Qt::Key arrow) {
    const QPoint start = from->geometry().center();
    SlotImage* nearest = nullptr;
    long best = 0;
    for (SlotImage* slot : images) {
        const QPoint offset = slot->geometry().center() - start;
        const bool across = arrow == Qt::Key_Up || arrow == Qt::Key_Down;
        const int sign = arrow == Qt::Key_Left || arrow == Qt::Key_Up ? -1 : 1;
        const long along = sign * (across ? offset.y() : offset.x());
        const long aside = std::abs(across ? offset.x() : offset.y());
        if (along > 0 && (!nearest || along + 2 * aside < best)) {
            nearest = slot;
            best = along + 2 * aside;
        }
    }
    return nearest;
}

void SlotImage::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedPictureFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void SlotImage::dropEvent(QDropEvent* event) {
    const QString path = DroppedPictureFile(event->mimeData());
    if (path.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    emit MouseDown(this);
    emit FileDropped(path);
}

} // namespace tessaly
