/*
 * Shows the room as a modal dialog, composed for the chosen state, and saves or exports it as
 * JPEG. Every choice change ends in LaBSettingClick: it redraws the door chain, adds the letters
 * when checked, shows the picture and stores the state in the main window's CheckSession. The
 * room's slots are read once and kept in slots_ until the document reports a changed slot or a
 * replaced room. Zoom changes clamp, store the zoom and lay the controls out again. The export
 * renders every state under a progress window and writes the files only if all of them succeed.
 */
#include "ui/preview/tcheckform.h"

#include "core/base/outputset.h"
#include "core/base/paths.h"
#include "core/base/wholefile.h"
#include "core/i18n/languagelines.h"
#include "core/preview/allstates.h"
#include "core/preview/jpegencoder.h"
#include "ui/document/roomdocument.h"
#include "ui/shell/captions.h"
#include "ui/shell/desktop.h"
#include "ui/shell/errorguard.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/slotimage.h"
#include "ui/shell/tmainform.h"
#include "ui/shell/zoomedpicture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>

namespace tessaly {
namespace {

// Client size at 1x; PlaceControls widens it by RoomWidth for each zoom step above 1, so zoom 3
// gives 451 + 2 × RoomWidth.
constexpr int ClientWidth = 451;
constexpr int ClientHeight = 264;
constexpr int ControlLeft = 336;

} // namespace

TCheckForm::TCheckForm(TMainForm& mainForm, Desktop& desktop)
    : QDialog(&mainForm),
      StateChoices(
          this, ControlLeft, [this] { LaBSettingClick(); }, [this](int zoom) { SetZoom(zoom); }),
      SaveDlg(desktop, this, FileDialog::Kind::Save, QStringLiteral("*.jpg|*.jpg"),
              QStringLiteral("jpg")),
      mainForm_(mainForm), desktop_(desktop), preview_(BlankPreview()) {
    setObjectName(QStringLiteral("CheckForm"));
    setFont(DesignFont());
    setFixedSize(ClientWidth, ClientHeight);
    CheckImage = new ZoomedPicture(this);
    CheckImage->setObjectName(QStringLiteral("CheckImage"));
    CheckImage->move(8, PictureTop);
    SaveBtn = new QPushButton(QStringLiteral("Save As..."), this);
    SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
    SaveBtn->setGeometry(352, 200, 75, 25);
    OkBtn = new QPushButton(QStringLiteral("OK"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setGeometry(352, 232, 75, 25);
    OkBtn->setFont(DesignFont()); // its own font, whatever face the language sets
    // With autoDefault off, no button becomes the dialog's default just by taking focus.
    OkBtn->setAutoDefault(false);
    SaveBtn->setAutoDefault(false);
    // Each control tabs to the next in this list; AddExportButton continues the chain from the
    // check box to the zoom box and the export button.
    const std::array<QWidget*, 7> keyboardOrder{TimeSetting, DoorSetting, TBoxSetting, OkBtn,
                                                BedSetting,  SaveBtn,     LaBSetting};
    for (std::size_t i = 1; i < keyboardOrder.size(); ++i) {
        setTabOrder(keyboardOrder[i - 1], keyboardOrder[i]);
    }
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(SaveBtn, &QPushButton::clicked, this,
            [this] { RunGuarded(desktop_, this, [this] { SaveBtnClick(); }); });
    // Runs after Save and OK exist, so they move with the column, and before the export button is
    // made, which belongs to the row under the picture.
    KeepColumn(CheckImage);
    AddExportButton();
    AddStateKeys(this, *this);
    // Dropping the kept slots makes the next composition read the document again.
    connect(mainForm_.Document, &RoomDocument::SlotChanged, this, [this] { slots_.reset(); });
    connect(mainForm_.Document, &RoomDocument::RoomReplaced, this, [this] { slots_.reset(); });
    // SetZoom lays out the controls, which needs ExportAllBtn, so it must follow AddExportButton.
    ShowPreview();
    SetZoom(mainForm_.CheckSession.zoom);
}

// The export, in the row under the picture after the zoom.
void TCheckForm::AddExportButton() {
    ExportAllBtn = new QPushButton(QStringLiteral("Export all states..."), this);
    ExportAllBtn->setObjectName(QStringLiteral("ExportAllBtn"));
    ExportAllBtn->setAutoDefault(false);
    connect(ExportAllBtn, &QPushButton::clicked, this,
            [this] { RunGuarded(desktop_, this, [this] { ExportAllBtnClick(); }); });
    setTabOrder(LaBSetting, ZoomSetting);
    setTabOrder(ZoomSetting, ExportAllBtn);
}

// The column beside the picture moves right as the picture grows; the row under it
// moves down.
void TCheckForm::PlaceControls() {
    const int zoom = CheckImage->Zoom();
    const int rowTop = PlaceForZoom(zoom);
    // The button sits 2 pixels above the row's top, and the window ends 31 pixels below that top.
    ExportAllBtn->setGeometry(112, rowTop - 2, 160, 25);
    setFixedSize(ClientWidth + RoomWidth * (zoom - 1), rowTop + 31);
    FitCaptions(this);
    KeepOnScreen(this);
}

void TCheckForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the current screen each time it opens, before FormShow applies texts and
    // composes.
    if (const QScreen* screen = this->screen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    RunGuarded(desktop_, this, [this] { FormShow(); });
}

void TCheckForm::FormShow() {
    labelTexts_ = &mainForm_.LabelTexts;
    ApplyTexts();
    // Reopening offers the last state again; otherwise the state the controls already show is
    // composed.
    if (const std::optional<PreviewState> last = mainForm_.CheckSession.state) {
        ChooseState(*last);
    } else {
        LaBSettingClick();
    }
}

// Font face and text of every control, in order; a choice box gets its text first and
// then its entries, replaced in place.
void TCheckForm::ApplyTexts() {
    // labelTexts_ is set only in FormShow, so this must not run before it.
    const TextList& lines = *labelTexts_;
    const auto face = [&](QWidget* control) {
        SetFontFace(control, lines.Line(LabelLine::FontFace));
    };
    face(this);
    setWindowTitle(Wide(lines.Line(LabelLine::CheckCaption)));
    ApplyChoiceTexts(lines);
    face(SaveBtn);
    SaveBtn->setText(Wide(lines.Line(LabelLine::CheckSaveBtn)));
    face(LaBSetting);
    LaBSetting->setText(Wide(lines.Line(LabelLine::CheckLaBSetting)));
    ApplyZoomTexts(lines, CheckImage);
    face(ExportAllBtn);
    ExportAllBtn->setText(Wide(AddedLineText(lines, LabelLine::CheckExportAllBtn)));
    // Runs last, since new texts and fonts change the caption widths that FitCaptions measures.
    PlaceControls();
}

// Read from the document as it is now; a change of the room drops what was read.
RoomSlots& TCheckForm::Slots() {
    // Read lazily on first use; later compositions reuse it until a document signal resets it.
    if (!slots_) {
        slots_.emplace(mainForm_.Room());
    }
    return *slots_;
}

void TCheckForm::TimeSettingChange() {
    DrawTimeLayers(preview_, Slots(), ChosenState().night);
}

void TCheckForm::TBoxSettingChange() {
    DrawTreasureBox(preview_, Slots(), ChosenState().boxOpen);
}

void TCheckForm::BedSettingChange() {
    DrawBed(preview_, Slots(), ChosenState().bedSleeping);
}

// The door is drawn over the time layers, treasure box and bed, so a door change redraws those
// first, in this order, then the door.
void TCheckForm::DoorSettingChange() {
    TimeSettingChange();
    TBoxSettingChange();
    BedSettingChange();
    DrawDoor(preview_, Slots(), ChosenState().door);
}

// The full composition every choice change runs; the letters and bubble go on top, last.
void TCheckForm::LaBSettingClick() {
    DoorSettingChange();
    if (LaBSetting->isChecked()) {
        DrawLettersAndBubble(preview_, Slots());
    }
    ShowPreview();
    mainForm_.CheckSession.state = ChosenState();
}

PreviewState TCheckForm::ChosenState() const {
    return Chosen();
}

void TCheckForm::ChooseState(const PreviewState& state) {
    Choose(state);
    LaBSettingClick();
}

void TCheckForm::SetZoom(int zoom) {
    // A zoom outside 1 to 3 is pulled in: 0 becomes 1, 5 becomes 3.
    zoom = std::clamp(zoom, 1, MaxZoom);
    CheckImage->SetZoom(zoom);
    ShowZoom(zoom);
    mainForm_.CheckSession.zoom = zoom;
    PlaceControls();
}

void TCheckForm::ShowPreview() {
    CheckImage->SetImage(ToShownImage(preview_));
}

void TCheckForm::SaveBtnClick() {
    // A cancelled file dialog writes nothing.
    if (!SaveDlg.Execute()) {
        return;
    }
    const Bytes jpeg = EncodeJpeg(preview_, PreviewJpegQuality);
    WriteFileAtomically(Narrow(SaveDlg.FileName()), jpeg);
}

void TCheckForm::ExportAllBtnClick() {
    // The folder chooser's caption is the export button's own text.
    const QString caption = Wide(AddedLineText(mainForm_.LabelTexts, LabelLine::CheckExportAllBtn));
    if (const std::optional<QString> folder = desktop_.ChooseFolder(this, caption)) {
        ExportAllStates(Narrow(*folder));
    }
}

// The states are rendered as render-all renders them, then written together.
bool TCheckForm::ExportAllStates(const std::string& folder) {
    const std::vector<PreviewState> states = AllPreviewStates();
    const auto count = static_cast<int>(states.size());
    OutputSet output;
    // Files added below are held until Commit, so a failure or Cancel leaves the folder without
    // them.
    output.CreateFolder(folder); // written as a whole, as render-all writes it
    const std::string sheetFile = JoinPath(folder, ContactSheetFileName);
    // Reserving the sheet's name first makes an unwritable folder fail before any rendering.
    output.Reserve(sheetFile); // a folder that cannot be written fails before any work
    QProgressDialog progress(this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setLabelText(
        Wide(AddedLineText(mainForm_.LabelTexts, LabelLine::CheckExportProgress)));
    progress.setRange(0, count);
    progress.setMinimumDuration(0);
    // Kept as it is at the end, so that a Cancel pressed then still counts.
    progress.setAutoReset(false);
    progress.setValue(0);
    const RenderedStates rendered =
        RenderAllStates(Slots(), true, [&progress](std::size_t finished) {
            progress.setValue(static_cast<int>(finished));
            // The first value shows the dialog; Cancel is seen only once events are handled.
            QCoreApplication::processEvents();
            return !progress.wasCanceled();
        });
    // A cancel returns before Commit, so no file is written.
    if (progress.wasCanceled()) {
        return false;
    }
    // Each rendered state pairs with the state at the same index in AllPreviewStates, which gives
    // its file name; the first error is rethrown before Commit.
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (rendered.states[i].error) {
            std::rethrow_exception(rendered.states[i].error);
        }
        output.Add(JoinPath(folder, StateName(states[i]) + ".jpg"), rendered.states[i].jpeg);
    }
    if (rendered.sheet.error) {
        std::rethrow_exception(rendered.sheet.error);
    }
    output.Add(sheetFile, rendered.sheet.jpeg);
    output.Commit();
    return true;
}

} // namespace tessaly
