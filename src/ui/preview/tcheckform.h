#pragma once

#include "core/preview/roomcomposition.h"
#include "core/slots/slotpicture.h"
#include "ui/preview/statechoices.h"
#include "ui/shell/filedialog.h"

#include <QDialog>
#include <optional>
#include <utility>
#include <vector>

class QPushButton;

namespace tessaly {

class Desktop;
class TextList;
class TMainForm;
class ZoomedPicture;

// The preview dialog: the room composed for the chosen time, door, treasure box, bed and
// letters, recomposed from the white fill on every change, and saved as JPEG on request.
// Beyond that it shows the room at 1x, 2x or 3x, steps through the states with modified
// keys (the choice boxes take typed text, so bare letters are theirs), offers the state
// and zoom of its last opening again, and exports every state with the contact sheet.
class TCheckForm : public QDialog, public StateChoices, public StateChooser {
    Q_OBJECT

  public:
    TCheckForm(TMainForm& mainForm, Desktop& desktop);

    ZoomedPicture* CheckImage;
    QPushButton* SaveBtn;
    QPushButton* OkBtn;
    QPushButton* ExportAllBtn;
    FileDialog SaveDlg;

    // The picture shown: 320x240, RoomPalette indices.
    const SlotPicture& PreviewPicture() const { return preview_; }

    // Handlers and the composition steps, each reading its own control.
    void FormShow();
    void TimeSettingChange();
    void TBoxSettingChange();
    void BedSettingChange();
    void DoorSettingChange();
    void LaBSettingClick();
    void SaveBtnClick();
    void ExportAllBtnClick();

    // The state the choice boxes and the check box give, by the composition's rules.
    PreviewState ChosenState() const override;
    // Sets every choice to the state's entry and recomposes once.
    void ChooseState(const PreviewState& state) override;
    void SetZoom(int zoom) override;
    // Writes every state's JPEG and the contact sheet into the folder, all together or
    // nothing; false when the progress window's Cancel stopped it.
    bool ExportAllStates(const std::string& folder);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void AddExportButton();
    void PlaceControls();
    void ApplyTexts();
    void ShowPreview();
    RoomSlots& Slots();

    TMainForm& mainForm_;
    Desktop& desktop_;
    const TextList* labelTexts_ = nullptr;
    SlotPicture preview_;
    // The slots as the composition reads them, kept from the first composition on: the
    // dialog is modal, so the main window's pictures cannot change while it is open.
    std::optional<RoomSlots> slots_;
};

// The contact sheet's name among the exported states.
inline constexpr char ContactSheetFileName[] = "contact-sheet.jpg";

} // namespace tessaly
