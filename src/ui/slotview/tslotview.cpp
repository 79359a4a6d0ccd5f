/*
 * Shows one slot's picture in its own window, with a zoom, a mask tint, a readout of the pixel
 * under the pointer and the drawing tools placed around a scrolled canvas. The constructor builds
 * the widgets and connects the zoom box, the mask box, the canvas's signals and the document's
 * change signals. It then shows the pictures and picks a starting zoom and window size from the
 * screen. Every zoom change, whether from the box, the canvas or a key, goes through SetZoom.
 * Follow redraws either the whole picture or one changed rectangle.
 */
#include "ui/slotview/tslotview.h"

#include "core/i18n/languagelines.h"
#include "ui/document/roomdocument.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/slotimage.h"
#include "ui/shell/tmainform.h"
#include "ui/slotview/palettepanel.h"
#include "ui/slotview/slotcanvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QToolBar>
#include <QVBoxLayout>
#include <new>

namespace tessaly {
namespace {

// The zoom box holds one item per zoom from 1 to MaxZoom, so an item's index is always zoom - 1.
constexpr int MaxZoom = 8;

// The largest zoom at which the picture fits a window of the given size, 1 at least.
int FittingZoom(QSize picture, QSize room) {
    int zoom = MaxZoom;
    // Counts down from MaxZoom to the first zoom at which both sides fit. For example, a 100×50
    // picture in a 500×400 room fails at 8, 7 and 6 (800, 700 and 600 are wider than 500) and
    // stops at 5. A picture larger than the room still gets 1.
    while (zoom > 1 &&
           (picture.width() * zoom > room.width() || picture.height() * zoom > room.height())) {
        --zoom;
    }
    return zoom;
}

} // namespace

QString SlotDescription(const TMainForm& mainForm, PartSlot slot) {
    const SlotPicture& picture = mainForm.SlotPictureOf(slot);
    return QStringLiteral("%1 \u00B7 %2 \u00D7 %3 \u00B7 %4 %5")
        .arg(QString::fromLatin1(SlotCatalogue(slot).component))
        .arg(picture.width)
        .arg(picture.height)
        .arg(picture.bitsPerPixel)
        .arg(Wide(AddedLineText(mainForm.LabelTexts, LabelLine::SlotViewDepth)));
}

TSlotView::TSlotView(TMainForm& mainForm, PartSlot slot)
    : QWidget(&mainForm, Qt::Window), mainForm_(mainForm), slot_(slot) {
    setObjectName(QStringLiteral("SlotView"));
    // Closing deletes the view, so the close() in Follow also frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    InfoLabel = new QLabel(this);
    ZoomSetting = new QComboBox(this);
    for (int zoom = 1; zoom <= MaxZoom; ++zoom) {
        ZoomSetting->addItem(QStringLiteral("%1\u00D7").arg(zoom));
    }
    MaskSetting = new QCheckBox(Line(LabelLine::SlotViewMask), this);
    // A mask slot has no mask of its own (ShowPictures passes it none), so the tint cannot be
    // turned on for it.
    MaskSetting->setEnabled(!IsMaskSlot(slot));
    Canvas = new SlotCanvas(this);
    Canvas->setToolTip(Line(LabelLine::SlotViewKeys));
    Scroller = new QScrollArea(this);
    Scroller->setWidget(Canvas);
    Scroller->setAlignment(Qt::AlignCenter);
    PixelLabel = new QLabel(this);
    // AddTools must run before the layout below, which places ToolBar and Palette.
    AddTools();
    auto* controls = new QHBoxLayout;
    controls->addWidget(InfoLabel, 1);
    controls->addWidget(ZoomSetting);
    controls->addWidget(MaskSetting);
    // The tools down the left side, as pixel editors have them, so that the picture keeps
    // the width of the window.
    auto* drawing = new QHBoxLayout;
    drawing->addWidget(ToolBar, 0, Qt::AlignTop);
    drawing->addWidget(Scroller, 1);
    drawing->addWidget(Palette, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addLayout(drawing, 1);
    layout->addWidget(PixelLabel);

    connect(ZoomSetting, &QComboBox::currentIndexChanged, this,
            [this](int index) { SetZoom(index + 1); });
    connect(MaskSetting, &QCheckBox::toggled, Canvas, &SlotCanvas::SetMaskShown);
    connect(Canvas, &SlotCanvas::PixelHovered, this, &TSlotView::ShowPixel);
    connect(Canvas, &SlotCanvas::ZoomStep, this, [this](int step) { SetZoom(Zoom() + step); });
    // Every slot's changes arrive here; Follow drops those that are not for this slot or its mask.
    connect(mainForm.Document, &RoomDocument::SlotChanged, this, &TSlotView::Follow);
    connect(mainForm.Document, &RoomDocument::RoomReplaced, this,
            [this] { Follow(slot_, QRect()); });
    AddZoomKeys();
    // This comes before the zoom is chosen, because FittingZoom needs the size of the canvas's
    // image.
    ShowPictures();
    const QSize available =
        screen() ? screen()->availableGeometry().size() * 3 / 4 : QSize(800, 600);
    const QSize tools = ToolBar->sizeHint();
    // The space the window needs beside and around the canvas: 80 pixels plus the widths of the
    // tool bar and palette across, and 120 down.
    const QSize around(80 + tools.width() + Palette->sizeHint().width(), 120);
    const QSize least(around.width() + 160, tools.height() + 80); // the whole tool bar
    // The picture gets the largest zoom that fits in what is left of the screen once the
    // surroundings are taken off.
    SetZoom(FittingZoom(Canvas->Image().size(), available - around));
    // Starts with the pixel readout blank, since nothing is under the pointer yet.
    ShowPixel(std::nullopt);
    // The canvas plus its surroundings, grown to at least the size that shows the whole tool bar,
    // and shrunk to no more than the available area.
    resize((Canvas->size() + around).expandedTo(least).boundedTo(available));
}

QString TSlotView::Line(const AddedLine& line) const {
    return Wide(AddedLineText(mainForm_.LabelTexts, line));
}

int TSlotView::Zoom() const {
    return Canvas->Zoom();
}

void TSlotView::SetZoom(int zoom) {
    // Clamping lets key and canvas steps go past either end harmlessly: 8 + 1 stays 8, and 1 - 1
    // stays 1.
    zoom = std::clamp(zoom, 1, MaxZoom);
    Canvas->SetZoom(zoom);
    // Without the blocker, setting the index would emit currentIndexChanged and call SetZoom
    // again.
    const QSignalBlocker quiet(ZoomSetting);
    ZoomSetting->setCurrentIndex(zoom - 1);
}

// Runs inside whatever changed the slot, which must not fail for the view's sake: a view
// that cannot get the memory to show the new picture closes instead. A change of pixels
// draws only those again; a new picture (a null rectangle: a new room) all of it.
void TSlotView::Follow(PartSlot changed, const QRect& rect) {
    // Only a picture slot has a mask, so a change to a mask slot's own picture is never treated as
    // a change in the mask.
    const bool inMask = !IsMaskSlot(slot_) && changed == MaskOf(slot_);
    if (changed != slot_ && !inMask) {
        return;
    }
    const SlotPicture& picture = mainForm_.SlotPictureOf(slot_);
    try {
        // A change that is null or covers the whole picture redraws everything and updates the
        // header. A mask change always goes to ShowChange with inMask set, even when it covers the
        // whole mask.
        if (!inMask && (rect.isNull() || rect == QRect(0, 0, picture.width, picture.height))) {
            ShowPictures();
        } else {
            const SlotPicture* mask =
                IsMaskSlot(slot_) ? nullptr : &mainForm_.SlotPictureOf(MaskOf(slot_));
            Canvas->ShowChange(picture, mask, rect, inMask);
        }
    } catch (const std::bad_alloc&) {
        close();
    }
}

void TSlotView::ShowPictures() {
    const SlotPicture& picture = mainForm_.SlotPictureOf(slot_);
    const SlotPicture* mask = IsMaskSlot(slot_) ? nullptr : &mainForm_.SlotPictureOf(MaskOf(slot_));
    Canvas->SetPictures(picture, mask);
    const QString description = SlotDescription(mainForm_, slot_);
    InfoLabel->setText(description);
    setWindowTitle(description);
    ShowColours();
}

void TSlotView::ShowPixel(std::optional<QPoint> pixel) {
    const SlotPicture& picture = mainForm_.SlotPictureOf(slot_);
    // A pointer off the canvas (nullopt), or past the picture's right or bottom edge, sets the
    // label to a single space.
    if (!pixel || pixel->x() >= picture.width || pixel->y() >= picture.height) {
        PixelLabel->setText(QStringLiteral(" "));
        return;
    }
    const int index = picture.At(pixel->x(), pixel->y());
    const Rgb colour = picture.ColourAt(pixel->x(), pixel->y());
    PixelLabel->setText(QStringLiteral("%1 %2, %3 \u00B7 %4 %5 (%6, %7, %8)")
                            .arg(Line(LabelLine::SlotViewPixel))
                            .arg(pixel->x())
                            .arg(pixel->y())
                            .arg(Line(LabelLine::SlotViewIndex))
                            .arg(index)
                            .arg(colour.red)
                            .arg(colour.green)
                            .arg(colour.blue));
}

void TSlotView::AddZoomKeys() {
    // Each shortcut is a child of the view and steps the zoom through SetZoom, so it is clamped
    // like the other steps.
    const auto key = [this](QKeySequence sequence, int step) {
        connect(new QShortcut(sequence, this), &QShortcut::activated, this,
                [this, step] { SetZoom(Zoom() + step); });
    };
    // Plus, Equal and the platform's ZoomIn sequence each zoom in by one.
    for (QKeySequence in : {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal),
                            QKeySequence(QKeySequence::ZoomIn)}) {
        key(in, 1);
    }
    for (QKeySequence out : {QKeySequence(Qt::Key_Minus), QKeySequence(QKeySequence::ZoomOut)}) {
        key(out, -1);
    }
}

} // namespace tessaly
