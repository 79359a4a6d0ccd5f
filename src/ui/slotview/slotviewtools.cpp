// The drawing side of the slot view: its tool bar, keys, palette and the check box that
// paints the mask too.
#include "core/i18n/languagelines.h"
#include "ui/shell/shellcommands.h"
#include "ui/shell/textfieldhistory.h"
#include "ui/shell/tmainform.h"
#include "ui/slotview/palettepanel.h"
#include "ui/slotview/slotcanvas.h"
#include "ui/slotview/slottools.h"
#include "ui/slotview/tslotview.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QShortcut>
#include <QToolBar>

namespace tessaly {
namespace {

// A tool button and its key: the tool it chooses, its caption line and the key letter.
struct ToolEntry {
    DrawTool tool;
    const AddedLine& caption;
    const char* key; // shown in the tooltip
};

// Rectangle and filled rectangle share U, which switches between them; ToolItems is indexed by the
// tool, not by position here.
const ToolEntry ToolEntries[] = {
    {DrawTool::Pencil, LabelLine::DrawPencil, "B"},
    {DrawTool::Line, LabelLine::DrawLine, "L"},
    {DrawTool::Rectangle, LabelLine::DrawRectangle, "U"},
    {DrawTool::FilledRectangle, LabelLine::DrawFilledRectangle, "U"},
    {DrawTool::Fill, LabelLine::DrawFill, "G"},
    {DrawTool::Eyedropper, LabelLine::DrawEyedropper, "I"},
    {DrawTool::Selection, LabelLine::DrawSelection, "M"},
    {DrawTool::Eraser, LabelLine::DrawEraser, "E"},
};

// E.g. a caption Pencil with key B gives "Pencil (B)".
QString WithKey(const QString& caption, const QString& key) {
    return QStringLiteral("%1 (%2)").arg(caption, key);
}

} // namespace

void TSlotView::AddTools() {
    // The tools are made first, as the tool items, keys and settings below connect to them.
    Tools = new SlotTools(mainForm_, slot_, *Canvas);
    Palette = new PalettePanel(this);
    Palette->setToolTip(Line(LabelLine::DrawPalette));
    Palette->SetColourTips(Line(LabelLine::DrawFirstColour), Line(LabelLine::DrawSecondColour));
    BrushSetting = new QComboBox(this);
    // Item i holds brush size i + 1, which the index handler below relies on.
    for (int brush = 1; brush <= 8; ++brush) {
        BrushSetting->addItem(QString::number(brush));
    }
    BrushSetting->setToolTip(Line(LabelLine::DrawBrush));
    MaskTooSetting = new QCheckBox(Line(LabelLine::DrawMaskToo), this);
    // The check box is disabled for a mask slot, which has no mask to paint.
    MaskTooSetting->setEnabled(!IsMaskSlot(slot_));
    AddToolItems();
    AddToolKeys();
    Canvas->setToolTip(Line(LabelLine::SlotViewKeys) + QLatin1Char('\n') +
                       Line(LabelLine::DrawKeys));
    connect(BrushSetting, &QComboBox::currentIndexChanged, Tools,
            [this](int index) { Tools->SetBrush(index + 1); });
    connect(MaskTooSetting, &QCheckBox::toggled, Tools, &SlotTools::SetMaskToo);
    connect(Palette, &PalettePanel::Chosen, Tools, &SlotTools::SetColour);
    connect(Tools, &SlotTools::ToolChanged, this, &TSlotView::ShowTool);
    connect(Tools, &SlotTools::ColoursChanged, this, &TSlotView::ShowColours);
    // The starting tool is shown checked, since no ToolChanged has been sent yet.
    ShowTool(Tools->Tool());
}

void TSlotView::AddToolItems() {
    ToolBar = new QToolBar(this);
    ToolBar->setOrientation(Qt::Vertical);
    // The group makes the tool buttons exclusive, so checking one unchecks the rest.
    auto* group = new QActionGroup(this);
    for (const ToolEntry& entry : ToolEntries) {
        QAction* item = ToolBar->addAction(Line(entry.caption));
        item->setToolTip(WithKey(Line(entry.caption), QLatin1String(entry.key)));
        item->setCheckable(true);
        group->addAction(item);
        // The entry is captured by value, so each button sets its own tool.
        connect(item, &QAction::triggered, Tools, [this, entry] { Tools->SetTool(entry.tool); });
        // Indexed by the tool's enum value, which ShowTool reads back.
        ToolItems[static_cast<std::size_t>(entry.tool)] = item;
    }
    ToolBar->addSeparator();
    ToolBar->addWidget(new QLabel(Line(LabelLine::DrawBrush), this));
    ToolBar->addWidget(BrushSetting);
    ToolBar->addSeparator();
    FlipLeftRightItem = ToolBar->addAction(Line(LabelLine::DrawFlipLeftRight));
    FlipTopBottomItem = ToolBar->addAction(Line(LabelLine::DrawFlipTopBottom));
    SwapColoursItem = ToolBar->addAction(Line(LabelLine::DrawSwapColours));
    SwapColoursItem->setToolTip(WithKey(Line(LabelLine::DrawSwapColours), QStringLiteral("X")));
    ToolBar->addSeparator();
    ToolBar->addWidget(MaskTooSetting);
    connect(FlipLeftRightItem, &QAction::triggered, Tools, [this] { Tools->Flip(true); });
    connect(FlipTopBottomItem, &QAction::triggered, Tools, [this] { Tools->Flip(false); });
    connect(SwapColoursItem, &QAction::triggered, Tools, &SlotTools::SwapColours);
}

// The keys act while the focus is in this view, not in the main window or another view.
void TSlotView::AddToolKeys() {
    // Each shortcut is owned by the view and acts only while the focus is within it.
    const auto key = [this](QKeySequence sequence, auto act) {
        auto* shortcut = new QShortcut(sequence, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, Tools, act);
    };
    for (const ToolEntry& entry : ToolEntries) {
        // Rectangle and filled rectangle share U, so they get the single switching key below
        // instead.
        if (entry.tool != DrawTool::Rectangle && entry.tool != DrawTool::FilledRectangle) {
            key(QKeySequence(QLatin1String(entry.key)),
                [this, entry] { Tools->SetTool(entry.tool); });
        }
    }
    key(QKeySequence(Qt::Key_U), [this] {
        // U from any other tool picks the rectangle; from the rectangle it picks the filled one.
        Tools->SetTool(Tools->Tool() == DrawTool::Rectangle ? DrawTool::FilledRectangle
                                                            : DrawTool::Rectangle);
    });
    key(QKeySequence(Qt::Key_X), [this] { Tools->SwapColours(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_C), [this] { Tools->Copy(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_X), [this] { Tools->Cut(); });
    // The pasted clip's top-left goes to the first picture pixel in sight.
    key(QKeySequence(Qt::CTRL | Qt::Key_V), [this] { Tools->Paste(VisibleTopLeft()); });
    key(QKeySequence(Qt::Key_Escape), [this] { Tools->DropSelection(); });
    // Undo and Redo as in the main window, so that a stroke is taken back where it was drawn.
    for (const auto& [keys, command] :
         {std::pair{UndoKeys(), &Command::Undo}, std::pair{RedoKeys(), &Command::Redo}}) {
        for (const QKeySequence& sequence : keys) {
            key(sequence, [this, command] {
                // The main window's item is triggered only while it is enabled, so these keys
                // follow its state.
                if (QAction* item = mainForm_.Item(*command); item && item->isEnabled()) {
                    item->trigger();
                }
            });
        }
    }
}

void TSlotView::ShowTool(DrawTool tool) {
    // Checking the item unchecks the others through the action group.
    ToolItems[static_cast<std::size_t>(tool)]->setChecked(true);
}

void TSlotView::ShowColours() {
    // The table is set again too, as a change of the slot may have brought a new one.
    Palette->SetTable(mainForm_.SlotPictureOf(slot_).colourTable);
    Palette->SetColours(Tools->Colour(false), Tools->Colour(true));
}

QPoint TSlotView::VisibleTopLeft() const {
    // The canvas's position is negative once it has been scrolled.
    const QPoint hidden = -Canvas->pos(); // the canvas's part scrolled out of sight
    // Parts not scrolled away are clamped to 0, then divided by the zoom to give picture pixels;
    // e.g. 36 screen pixels scrolled out at zoom 4 gives pixel 9.
    return QPoint(std::max(hidden.x(), 0), std::max(hidden.y(), 0)) / Zoom();
}

} // namespace tessaly
