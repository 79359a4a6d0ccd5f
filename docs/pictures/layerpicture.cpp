/*
 * Builds the help's picture of how a mask works. It puts three panels side by side at three times
 * their size: a part's built-in picture, its mask's, and the room composed for a state and cut to
 * the part's placement rectangle. PlaceInRoom composes the whole room from the built-in pictures
 * before it cuts. SideBySide sizes the canvas from the panels first, then paints each framed panel
 * with a "+" or "=" between them.
 */
#include "layerpicture.h"

#include "core/art/builtinpictures.h"
#include "ui/shell/slotimage.h"

#include <QFont>
#include <QPainter>

namespace tessaly::pictures {
namespace {

// Each picture pixel becomes a 3 x 3 block.
constexpr int Zoom = 3;
constexpr int Margin = 8;
// The width of the gap between two panels that holds a sign.
constexpr int SignWidth = 28;
const QColor Background(0xf3, 0xf3, 0xf3);
const QColor Frame(0x88, 0x88, 0x88);

// The composed room, cut to the place of the slot.
QImage PlaceInRoom(PartSlot slot, const PreviewState& state) {
    RoomSlots parts = RoomSlots::Taking(BuiltInPicture, BuiltInPlacementRects());
    SlotPicture room = BlankPreview();
    ComposeRoom(room, parts, state);
    const PlacementRect& place = BuiltInPlacementRects()[slot];
    // The placement rectangle's right and bottom are inclusive, hence the +1: left 10 and right 19
    // give a width of 10.
    return ToQImage(room).copy(place.left, place.top, place.right - place.left + 1,
                               place.bottom - place.top + 1);
}

// The panels, each enlarged and framed, with a sign between two of them.
QImage SideBySide(const std::array<QImage, 3>& panels, const std::array<QString, 2>& signs) {
    // The loop adds a sign gap after every panel, one more than there are; the size below takes
    // that one back and adds the right margin.
    int width = Margin;
    int height = 0;
    for (const QImage& panel : panels) {
        width += panel.width() * Zoom + SignWidth;
        height = std::max(height, panel.height() * Zoom);
    }
    // Panels 20, 20 and 30 wide: the loop gives 8+88+88+118 = 302, then 302-28+8 = 282 =
    // 8+60+28+60+28+90+8.
    QImage picture(width - SignWidth + Margin, height + 2 * Margin, QImage::Format_RGB32);
    picture.fill(Background);
    QPainter painter(&picture);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(24);
    font.setBold(true);
    painter.setFont(font);
    int left = Margin;
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const QRect box(left, Margin, panels[i].width() * Zoom, panels[i].height() * Zoom);
        // Scales the panel into the zoomed box.
        painter.drawImage(box, panels[i]);
        painter.setPen(Frame);
        // Moved out by one at the top and left so the frame surrounds the panel's pixels instead
        // of covering its first row and column.
        painter.drawRect(box.adjusted(-1, -1, 0, 0));
        // QRect's right() is its last column, so the next item starts just after it.
        left = box.right() + 1;
        // Two signs for three panels: none after the last.
        if (i < signs.size()) {
            painter.setPen(Qt::black);
            painter.drawText(QRect(left, Margin, SignWidth, height), Qt::AlignCenter, signs[i]);
            left += SignWidth;
        }
    }
    return picture;
}

} // namespace

QImage LayerPicture(PartSlot slot, const PreviewState& state) {
    // The mask panel is the built-in picture of MaskOf(slot); the order is part, mask, result.
    return SideBySide({ToQImage(BuiltInPicture(slot)), ToQImage(BuiltInPicture(MaskOf(slot))),
                       PlaceInRoom(slot, state)},
                      {QStringLiteral("+"), QStringLiteral("=")});
}

} // namespace tessaly::pictures
