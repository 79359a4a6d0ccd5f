#pragma once

#include "core/slots/catalogue.h"
#include "core/slots/slotpicture.h"

#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <limits>

class QMenu;
class QMimeData;

namespace tessaly {

// The picture component of one slot: a view of the slot's picture in the room document,
// shown stretched into its box, nearest-neighbour so that pixel art stays crisp, framed
// when it is the current slot. It keeps only the image it paints from. A mouse press of
// any button is reported before the context menu opens. The slots take focus as one
// group: a click gives it to any of them, Tab only to the current one; with focus, the
// arrow keys ask for a neighbour, Enter for the slot view, and the Menu key or Shift+F10
// open the context menu.
class SlotImage : public QWidget {
    Q_OBJECT

  public:
    SlotImage(PartSlot tag, QMenu* popupMenu, QWidget* parent);

    PartSlot Tag() const { return tag_; }
    // Where the view finds the slot's picture when it draws: the document's picture as it
    // is then, which is asked for only at a paint (so that the built-in room is never
    // made when a package replaces it before the window shows).
    using PictureSource = std::function<const SlotPicture&()>;
    void Follow(PictureSource source);
    // Shows the picture anew where it changed (the rectangle in its pixels; AllPixels for
    // the whole), drawn at the next paint. When there is no memory for the image it paints
    // from, it shows the picture as it was and tries again at the next paint (it is drawn
    // again when the view's size changes too).
    void Changed(QRect changed);
    static constexpr QRect AllPixels{0, 0, std::numeric_limits<int>::max(),
                                     std::numeric_limits<int>::max()};
    // The image painted into the box: the picture, reduced to the box's pixels when it is
    // larger, brought up to date first.
    const QImage& ShownImage() const {
        Refresh();
        return shown_;
    }
    // Whether this is the slot the picture commands act on; only that one is reached by
    // Tab.
    bool IsCurrent() const { return current_; }
    void SetCurrent(bool current);

  signals:
    void MouseDown(SlotImage* sender);
    // A picture file was dropped on the component (after MouseDown has chosen its slot).
    void FileDropped(const QString& path);
    // A double click of the left button (after MouseDown has chosen its slot) or Enter.
    void ViewRequested(SlotImage* sender);
    // An arrow key (Qt::Key_Left, _Right, _Up or _Down) pressed while it has focus.
    void StepRequested(SlotImage* sender, Qt::Key arrow);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    QSize ShownSize(const SlotPicture& picture) const;
    void Refresh() const;

    PartSlot tag_;
    PictureSource source_;
    // A cache of what is painted: the picture at the box's size, and the rectangle of the
    // picture's pixels changed since it was drawn.
    mutable QImage shown_;
    mutable QRect stale_;
    QMenu* popupMenu_;
    bool current_ = false;
};

// The slot whose component lies nearest in the arrow's direction from the given one:
// among those whose centre lies that way, the least distance along it plus twice the
// distance across. None when no slot lies that way.
SlotImage* SlotToward(const std::array<SlotImage*, SlotCount>& images, const SlotImage* from,
                      Qt::Key arrow);

// The one local file with the extension (".pac") that dragged data carries, or an empty
// string.
QString DroppedFile(const QMimeData* data, const QString& extension);
// The one local picture file that dragged data carries: a BMP file or any file whose
// extension names a format of the image readers; otherwise an empty string.
QString DroppedPictureFile(const QMimeData* data);

// A slot picture as an 8-bit indexed QImage. Throws std::bad_alloc when Qt cannot get
// the memory for it.
QImage ToQImage(const SlotPicture& picture);
// The same as a 32-bit image, as the screen is painted from: drawn without a conversion
// each time it is painted. Throws std::bad_alloc as ToQImage does.
QImage ToShownImage(const SlotPicture& picture);
// Draws the area (inside both) of the picture into a 32-bit image of its size, as
// ToShownImage made it.
void DrawShown(QImage& image, const SlotPicture& picture, QRect area);

} // namespace tessaly
