#pragma once

#include "core/preview/roomcomposition.h"
#include "core/slots/slotpicture.h"
#include "ui/preview/statechoices.h"
#include "ui/shell/zoomedpicture.h"

#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QAction;

namespace tessaly {

class SettingsStore;
class TMainForm;

// The live room's picture: a press of the left button tells the pixel and whether Shift
// was held.
class LiveRoomImage : public ZoomedPicture {
    Q_OBJECT

  public:
    using ZoomedPicture::ZoomedPicture;

  signals:
    void Pressed(QPoint pixel, bool shift);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The live room: a tool window beside the main window that shows the room composed in
// the state and zoom the author picks, with the preview's choices and keys, and follows
// every change of the document at once, recomposing only the area a change touches. A
// click makes the topmost part under the pointer the main window's current slot (with
// Shift its mask's). Shown or not, its choices, zoom and place are kept in the settings
// for the next start; it shows at the start when it was shown at the end. It does no work
// while hidden and composes anew when it shows.
class TLiveRoom : public QWidget, public StateChoices, public StateChooser {
    Q_OBJECT

  public:
    // Made hidden, as a child of the main window; `item` is View > Live room, whose check
    // mark follows whether it is shown.
    TLiveRoom(TMainForm& mainForm, QAction& item);

    LiveRoomImage* RoomImage;

    // The picture shown: 320x240, RoomPalette indices.
    const SlotPicture& PreviewPicture() const { return preview_; }

    PreviewState ChosenState() const override;
    void ChooseState(const PreviewState& state) override;
    void SetZoom(int zoom) override;

    // Shows or hides it as the author asked, and keeps that for the next start.
    void SetShown(bool shown);
    // The captions in the main window's language set, when it is shown.
    void ApplyTexts();

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Follow(const std::function<void()>& follow);
    void FollowSlot(PartSlot slot, QRect changed);
    void FollowRoom();
    void ComposeWhole();
    void PartPressed(QPoint pixel, bool shift);
    void PlaceControls();
    void PlaceOnScreen();
    void ReadSettings();
    void KeepChoices();
    void KeepPlace();

    TMainForm& mainForm_;
    QAction& item_;
    SettingsStore& settings_;
    SlotPicture preview_;
    // The slots as the composition reads them, kept up to date slot by slot while shown.
    std::optional<RoomSlots> slots_;
    // The controls of the column beside the picture, at their places at 1x.
    std::vector<std::pair<QWidget*, QPoint>> column_;
    std::optional<QPoint> place_; // where it was last, when known
    bool placed_ = false;         // placed on the screen since it was made
};

} // namespace tessaly
