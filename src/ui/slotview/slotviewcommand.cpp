#include "core/i18n/languagelines.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/slotimage.h"
#include "ui/shell/tmainform.h"
#include "ui/slotview/tslotview.h"

#include <QAction>
#include <QHelpEvent>
#include <QMenu>
#include <QToolTip>

namespace tessaly {
namespace {

// Shows each slot's name, size and depth as its tooltip, made when asked for, so that it
// follows the slot's picture and the language.
class SlotToolTips : public QObject {
  public:
    explicit SlotToolTips(TMainForm& mainForm) : QObject(&mainForm), mainForm_(mainForm) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* image = qobject_cast<SlotImage*>(watched);
        if (!image || event->type() != QEvent::ToolTip) {
            return false;
        }
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                           SlotDescription(mainForm_, image->Tag()), image);
        return true;
    }

  private:
    TMainForm& mainForm_;
};

} // namespace

// The slot view opens from the context menu's item, by double-click and by Enter on the
// slots (in the text fields Enter is refused, as their lines are single).
void TMainForm::CreateSlotViewCommands() {
    ViewSlot = new QAction(QString::fromLatin1(MenuLine::SlotView.fallback), this);
    PopupMenu->insertAction(PopupMenu->actions().value(0), ViewSlot);
    PopupMenu->insertSeparator(PopupMenu->actions().value(1));
    Attach(ViewSlot, &TMainForm::ViewSlotClick);
    auto* toolTips = new SlotToolTips(*this);
    for (SlotImage* image : SlotImages) {
        image->installEventFilter(toolTips);
        connect(image, &SlotImage::ViewRequested, this, [this] { ViewSlotClick(); });
    }
}

void TMainForm::ApplySlotViewTexts() {
    ViewSlot->setText(Wide(AddedLineText(MenuTexts, MenuLine::SlotView)));
}

// A view of the current slot; one already open is brought to the front instead.
void TMainForm::ViewSlotClick() {
    for (TSlotView* view : findChildren<TSlotView*>()) {
        if (view->Slot() == CurrentSlot) {
            view->raise();
            view->activateWindow();
            return;
        }
    }
    auto* view = new TSlotView(*this, CurrentSlot);
    view->show();
}

} // namespace tessaly
