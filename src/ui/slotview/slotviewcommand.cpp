#include "core/i18n/languagelines.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/slotimage.h"
#include "ui/shell/tmainform.h"
#include "ui/slotview/slotviewcommands.h"
#include "ui/slotview/tslotview.h"

#include <QAction>
#include <QHelpEvent>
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

// A view of the current slot; one already open is brought to the front instead.
void ViewCurrentSlot(TMainForm& form) {
    for (TSlotView* view : form.findChildren<TSlotView*>()) {
        if (view->Slot() == form.CurrentSlot) {
            view->raise();
            view->activateWindow();
            return;
        }
    }
    auto* view = new TSlotView(form, form.CurrentSlot);
    view->show();
}

// The view opens by double-click and by Enter on the slots too (in the text fields Enter
// is refused, as their lines are single); the slots' tooltips describe them.
void OpenOnRequest(TMainForm& form, QAction& item) {
    auto* toolTips = new SlotToolTips(form);
    for (SlotImage* image : form.SlotImages) {
        image->installEventFilter(toolTips);
        QObject::connect(image, &SlotImage::ViewRequested, &item, &QAction::trigger);
    }
}

} // namespace

const MainCommand Command::ViewSlot{
    .name = "ViewSlot",
    .menu = CommandMenu::Slots,
    .caption = MenuLine::SlotView,
    .run = ViewCurrentSlot,
    .setup = OpenOnRequest,
};

} // namespace tessaly
