/*
 * Shows a colour table as clickable swatches beneath two boxes for the first and the second
 * colour. SetTable and SetColours store the state and repaint. Every paint and hit test places the
 * swatches with SwatchOf, so drawing, clicks and the size hint agree. Clicks become the Chosen
 * signal, which only reports the choice; the new colours show once SetColours is called.
 */
#include "ui/slotview/palettepanel.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace tessaly {
namespace {

constexpr int PerRow = 16;
constexpr int Swatch = 12;
constexpr int ColourBoxSize = 2 * Swatch;
// The swatches start 6 pixels below the colour boxes.
constexpr int SwatchesTop = ColourBoxSize + 6;

QColor ColourOf(const Rgb& rgb) {
    return {rgb.red, rgb.green, rgb.blue};
}

} // namespace

PalettePanel::PalettePanel(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void PalettePanel::SetTable(std::vector<Rgb> table) {
    table_ = std::move(table);
    // The size hint depends on the entry count, so the layout is told to ask for it again.
    updateGeometry();
    update();
}

void PalettePanel::SetColours(std::uint8_t first, std::uint8_t second) {
    first_ = first;
    second_ = second;
    update();
}

void PalettePanel::SetColourTips(const QString& first, const QString& second) {
    firstTip_ = first;
    secondTip_ = second;
}

QRect PalettePanel::SwatchOf(int index) const {
    // Entry 17 lies in row 1, column 1, at (12, 42).
    return {index % PerRow * Swatch, SwatchesTop + index / PerRow * Swatch, Swatch, Swatch};
}

QRect PalettePanel::ColourBox(bool second) const {
    return {second ? ColourBoxSize + 4 : 0, 0, ColourBoxSize, ColourBoxSize};
}

QSize PalettePanel::sizeHint() const {
    // Rows round up. 256 entries give 16 rows and a height of 30 + 192 + 1, where the extra pixel
    // holds the outlines' right and bottom edges.
    const int rows = (Count() + PerRow - 1) / PerRow;
    return {PerRow * Swatch + 1, SwatchesTop + rows * Swatch + 1};
}

void PalettePanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::darkGray);
    for (int index = 0; index < Count(); ++index) {
        painter.setBrush(ColourOf(table_[index]));
        painter.drawRect(SwatchOf(index));
    }
    for (bool second : {false, true}) {
        const std::uint8_t index = second ? second_ : first_;
        // An index past the table, as with an empty one, shows black and marks no swatch.
        painter.setBrush(index < Count() ? ColourOf(table_[index]) : QColor(Qt::black));
        painter.drawRect(ColourBox(second).adjusted(0, 0, -1, -1));
        if (index < Count()) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(second ? Qt::blue : Qt::red, 2));
            painter.drawRect(SwatchOf(index).adjusted(1, 1, -1, -1));
            painter.setPen(Qt::darkGray);
        }
    }
}

void PalettePanel::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    for (int index = 0; index < Count(); ++index) {
        if (SwatchOf(index).contains(at) &&
            (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)) {
            emit Chosen(static_cast<std::uint8_t>(index), event->button() == Qt::RightButton);
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

// The two colours have tooltips of their own; the swatches the panel's.
bool PalettePanel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        for (bool second : {false, true}) {
            if (ColourBox(second).contains(help->pos())) {
                QToolTip::showText(help->globalPos(), second ? secondTip_ : firstTip_, this);
                return true;
            }
        }
    }
    // Everywhere else, the swatches included, the widget's own tooltip applies.
    return QWidget::event(event);
}

} // namespace tessaly
