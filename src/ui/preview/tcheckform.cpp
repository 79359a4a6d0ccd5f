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
#include <QShortcut>
#include <QSignalBlocker>

namespace tessaly {
namespace {

constexpr int ClientWidth = 451;
constexpr int ClientHeight = 264;
constexpr int ControlLeft = 336;
constexpr int MaxZoom = 3;

// The entries of each choice box, in the box's order: a box is read and set by their
// names.
enum class TimeEntry { Daytime, Nighttime };
enum class DoorEntry { Closed, HalfOpen, Open };
enum class BoxEntry { Closed, Open };
enum class BedEntry { Default, Sleeping };

template <typename Entry> void SetEntry(QComboBox* box, Entry entry) {
    const auto index = static_cast<int>(entry);
    box->setCurrentIndex(index);
    box->setEditText(box->itemText(index));
}

template <typename Entry> bool Chosen(const QComboBox* box, Entry entry) {
    return TextIsEntry(box, static_cast<int>(entry));
}

DoorEntry DoorEntryOf(DoorState door) {
    return door == DoorState::Open       ? DoorEntry::Open
           : door == DoorState::HalfOpen ? DoorEntry::HalfOpen
                                         : DoorEntry::Closed;
}

// A choice box entry and the caption line of its text.
struct EntryCaption {
    int entry;
    long line;
};

template <typename Entry> EntryCaption Caption(Entry entry, long line) {
    return {static_cast<int>(entry), line};
}

} // namespace

bool TextIsEntry(const QComboBox* box, int entry) {
    return entry < box->count() && box->currentText() == box->itemText(entry);
}

TCheckForm::TCheckForm(TMainForm& mainForm, Desktop& desktop)
    : QDialog(&mainForm), SaveDlg(desktop, this, FileDialog::Kind::Save,
                                  QStringLiteral("*.jpg|*.jpg"), QStringLiteral("jpg")),
      mainForm_(mainForm), desktop_(desktop), preview_(BlankPreview()) {
    setObjectName(QStringLiteral("CheckForm"));
    setFont(DesignFont());
    setFixedSize(ClientWidth, ClientHeight);
    CheckImage = new ZoomedPicture(this);
    CheckImage->setObjectName(QStringLiteral("CheckImage"));
    CheckImage->move(8, 16);
    TimeLabel = AddLabel("TimeLabel", 8, 105, "time");
    TimeSetting = AddChoice("TimeSetting", 24, {"daytime", "nighttime"});
    DoorLabel = AddLabel("DoorLabel", 48, 97, "door");
    DoorSetting = AddChoice("DoorSetting", 64, {"closed", "half open", "open"});
    TBoxLabel = AddLabel("TBoxLabel", 88, 105, "treasure box");
    TBoxSetting = AddChoice("TBoxSetting", 104, {"closed", "open"});
    BedLabel = AddLabel("BedLabel", 128, 105, "bed");
    BedSetting = AddChoice("BedSetting", 144, {"default", "sleeping"});
    LaBSetting = new QCheckBox(QStringLiteral("letter and bubble"), this);
    LaBSetting->setObjectName(QStringLiteral("LaBSetting"));
    LaBSetting->setGeometry(ControlLeft, 176, ClientWidth - ControlLeft, 17);
    SaveBtn = new QPushButton(QStringLiteral("Save As..."), this);
    SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
    SaveBtn->setGeometry(352, 200, 75, 25);
    OkBtn = new QPushButton(QStringLiteral("OK"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setGeometry(352, 232, 75, 25);
    OkBtn->setFont(DesignFont()); // its own font, whatever face the language sets
    OkBtn->setAutoDefault(false);
    SaveBtn->setAutoDefault(false);
    const std::array<QWidget*, 7> keyboardOrder{TimeSetting, DoorSetting, TBoxSetting, OkBtn,
                                                BedSetting,  SaveBtn,     LaBSetting};
    for (std::size_t i = 1; i < keyboardOrder.size(); ++i) {
        setTabOrder(keyboardOrder[i - 1], keyboardOrder[i]);
    }
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(LaBSetting, &QCheckBox::clicked, this, [this] { LaBSettingClick(); });
    connect(SaveBtn, &QPushButton::clicked, this,
            [this] { RunGuarded(desktop_, this, [this] { SaveBtnClick(); }); });
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control != CheckImage) {
            column_.emplace_back(control, control->pos());
        }
    }
    AddAuthorControls();
    AddStepKeys();
    connect(mainForm_.Document, &RoomDocument::SlotChanged, this, [this] { slots_.reset(); });
    connect(mainForm_.Document, &RoomDocument::RoomReplaced, this, [this] { slots_.reset(); });
    ShowPreview();
    SetZoom(mainForm_.CheckSession.zoom);
}

// The zoom and the export, in a row under the picture.
void TCheckForm::AddAuthorControls() {
    ZoomLabel = new CaptionLabel(QStringLiteral("zoom"), this);
    ZoomLabel->setObjectName(QStringLiteral("ZoomLabel"));
    ZoomSetting = new QComboBox(this);
    ZoomSetting->setObjectName(QStringLiteral("ZoomSetting"));
    for (int zoom = 1; zoom <= MaxZoom; ++zoom) {
        ZoomSetting->addItem(QStringLiteral("%1\u00D7").arg(zoom));
    }
    connect(ZoomSetting, &QComboBox::currentIndexChanged, this,
            [this](int index) { SetZoom(index + 1); });
    ExportAllBtn = new QPushButton(QStringLiteral("Export all states..."), this);
    ExportAllBtn->setObjectName(QStringLiteral("ExportAllBtn"));
    ExportAllBtn->setAutoDefault(false);
    connect(ExportAllBtn, &QPushButton::clicked, this,
            [this] { RunGuarded(desktop_, this, [this] { ExportAllBtnClick(); }); });
    setTabOrder(LaBSetting, ZoomSetting);
    setTabOrder(ZoomSetting, ExportAllBtn);
}

// Modified keys only: the choice boxes take typed text, bare letters included.
void TCheckForm::AddStepKeys() {
    const auto key = [this](QKeySequence sequence, auto action) {
        connect(new QShortcut(sequence, this), &QShortcut::activated, this, action);
    };
    const auto change = [this](void (*edit)(PreviewState&)) {
        return [this, edit] {
            PreviewState state = ChosenState();
            edit(state);
            ChooseState(state);
        };
    };
    key(Qt::ALT | Qt::Key_N, change([](PreviewState& s) { s.night = !s.night; }));
    key(Qt::ALT | Qt::Key_D, change([](PreviewState& s) {
            s.door = static_cast<DoorState>((static_cast<int>(s.door) + 1) % 3);
        }));
    key(Qt::ALT | Qt::Key_B, change([](PreviewState& s) { s.boxOpen = !s.boxOpen; }));
    key(Qt::ALT | Qt::Key_S, change([](PreviewState& s) { s.bedSleeping = !s.bedSleeping; }));
    key(Qt::ALT | Qt::Key_L,
        change([](PreviewState& s) { s.lettersAndBubble = !s.lettersAndBubble; }));
    key(Qt::Key_PageDown, [this] { StepState(1); });
    key(Qt::Key_PageUp, [this] { StepState(-1); });
    for (int zoom = 1; zoom <= MaxZoom; ++zoom) {
        key(QKeyCombination(Qt::CTRL, static_cast<Qt::Key>(Qt::Key_0 + zoom)),
            [this, zoom] { SetZoom(zoom); });
    }
}

// The column beside the picture moves right as the picture grows; the row under it
// moves down.
void TCheckForm::PlaceControls() {
    const int zoom = CheckImage->Zoom();
    const int shift = RoomWidth * (zoom - 1);
    for (const auto& [control, place] : column_) {
        control->move(place + QPoint(shift, 0));
    }
    const int rowTop = 16 + RoomHeight * zoom + 8;
    ZoomLabel->setGeometry(8, rowTop + 4, 40, 14);
    ZoomSetting->setGeometry(50, rowTop, 50, 21);
    ExportAllBtn->setGeometry(112, rowTop - 2, 160, 25);
    setFixedSize(ClientWidth + shift, rowTop + 31);
    FitCaptions(this);
    if (const QScreen* screen = this->screen(); screen && isVisible()) {
        const QRect area = screen->availableGeometry();
        const QSize frame = frameGeometry().size();
        move(std::max(area.left(), std::min(x(), area.right() + 1 - frame.width())),
             std::max(area.top(), std::min(y(), area.bottom() + 1 - frame.height())));
    }
}

CaptionLabel* TCheckForm::AddLabel(const char* name, int top, int width, const char* caption) {
    auto* label = new CaptionLabel(QString::fromLatin1(caption), this);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(ControlLeft, top, width, 14);
    return label;
}

QComboBox* TCheckForm::AddChoice(const char* name, int top, const QStringList& entries) {
    auto* box = new QComboBox(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(ControlLeft, top, 105, 21);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert); // the entry counts stay fixed
    box->setCompleter(nullptr);                // the typed text is taken as typed
    box->addItems(entries);
    connect(box, &QComboBox::editTextChanged, this, [this] { LaBSettingClick(); });
    return box;
}

void TCheckForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* screen = this->screen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    RunGuarded(desktop_, this, [this] { FormShow(); });
}

void TCheckForm::FormShow() {
    labelTexts_ = &mainForm_.LabelTexts;
    ApplyTexts();
    if (const std::optional<PreviewState> last = mainForm_.CheckSession.state) {
        ChooseState(*last);
    } else {
        LaBSettingClick();
    }
}

// Font face and text of every control, in order; a choice box gets its text first and
// then its entries, replaced in place.
void TCheckForm::ApplyTexts() {
    const TextList& lines = *labelTexts_;
    const auto face = [&](QWidget* control) {
        SetFontFace(control, lines.Line(LabelLine::FontFace));
    };
    const auto text = [&](long line) { return Wide(lines.Line(line)); };
    const auto choice = [&](QComboBox* box, long shown,
                            std::initializer_list<EntryCaption> entries) {
        const QSignalBlocker quiet(box);
        face(box);
        box->setEditText(text(shown));
        for (const EntryCaption& entry : entries) {
            box->setItemText(entry.entry, text(entry.line));
        }
        box->setEditText(text(shown));
    };
    using namespace LabelLine;
    face(this);
    setWindowTitle(text(CheckCaption));
    face(TimeLabel);
    SetLabelCaption(TimeLabel, lines.Line(CheckTimeLabel));
    choice(TimeSetting, Daytime,
           {Caption(TimeEntry::Daytime, Daytime), Caption(TimeEntry::Nighttime, Nighttime)});
    face(DoorLabel);
    SetLabelCaption(DoorLabel, lines.Line(CheckDoorLabel));
    choice(DoorSetting, Closed,
           {Caption(DoorEntry::Closed, Closed), Caption(DoorEntry::HalfOpen, HalfOpen),
            Caption(DoorEntry::Open, Open)});
    face(TBoxLabel);
    SetLabelCaption(TBoxLabel, lines.Line(CheckTBoxLabel));
    choice(TBoxSetting, Closed, {Caption(BoxEntry::Closed, Closed), Caption(BoxEntry::Open, Open)});
    face(BedLabel);
    SetLabelCaption(BedLabel, lines.Line(CheckBedLabel));
    choice(BedSetting, BedDefault,
           {Caption(BedEntry::Default, BedDefault), Caption(BedEntry::Sleeping, Sleeping)});
    face(SaveBtn);
    SaveBtn->setText(text(CheckSaveBtn));
    face(LaBSetting);
    LaBSetting->setText(text(CheckLaBSetting));
    const auto added = [&](const AddedLine& line) { return AddedLineText(lines, line); };
    face(ZoomLabel);
    SetLabelCaption(ZoomLabel, added(CheckZoomLabel));
    face(ZoomSetting);
    face(ExportAllBtn);
    ExportAllBtn->setText(Wide(added(CheckExportAllBtn)));
    CheckImage->setToolTip(Wide(added(CheckKeys)));
    PlaceControls();
}

// Read from the document as it is now; a change of the room drops what was read.
RoomSlots& TCheckForm::Slots() {
    if (!slots_) {
        slots_.emplace(mainForm_.Room());
    }
    return *slots_;
}

void TCheckForm::TimeSettingChange() {
    DrawTimeLayers(preview_, Slots(), Chosen(TimeSetting, TimeEntry::Nighttime));
}

void TCheckForm::TBoxSettingChange() {
    DrawTreasureBox(preview_, Slots(), Chosen(TBoxSetting, BoxEntry::Open));
}

void TCheckForm::BedSettingChange() {
    DrawBed(preview_, Slots(), Chosen(BedSetting, BedEntry::Sleeping));
}

void TCheckForm::DoorSettingChange() {
    TimeSettingChange();
    TBoxSettingChange();
    BedSettingChange();
    DrawDoor(preview_, Slots(), ChosenState().door);
}

void TCheckForm::LaBSettingClick() {
    DoorSettingChange();
    if (LaBSetting->isChecked()) {
        DrawLettersAndBubble(preview_, Slots());
    }
    ShowPreview();
    mainForm_.CheckSession.state = ChosenState();
}

PreviewState TCheckForm::ChosenState() const {
    PreviewState state;
    state.night = Chosen(TimeSetting, TimeEntry::Nighttime);
    state.door = Chosen(DoorSetting, DoorEntry::Open)       ? DoorState::Open
                 : Chosen(DoorSetting, DoorEntry::HalfOpen) ? DoorState::HalfOpen
                                                            : DoorState::Closed;
    state.boxOpen = Chosen(TBoxSetting, BoxEntry::Open);
    state.bedSleeping = Chosen(BedSetting, BedEntry::Sleeping);
    state.lettersAndBubble = LaBSetting->isChecked();
    return state;
}

void TCheckForm::ChooseState(const PreviewState& state) {
    {
        const QSignalBlocker quietTime(TimeSetting);
        const QSignalBlocker quietDoor(DoorSetting);
        const QSignalBlocker quietBox(TBoxSetting);
        const QSignalBlocker quietBed(BedSetting);
        SetEntry(TimeSetting, state.night ? TimeEntry::Nighttime : TimeEntry::Daytime);
        SetEntry(DoorSetting, DoorEntryOf(state.door));
        SetEntry(TBoxSetting, state.boxOpen ? BoxEntry::Open : BoxEntry::Closed);
        SetEntry(BedSetting, state.bedSleeping ? BedEntry::Sleeping : BedEntry::Default);
        LaBSetting->setChecked(state.lettersAndBubble);
    }
    LaBSettingClick();
}

void TCheckForm::StepState(int step) {
    const std::vector<PreviewState> states = AllPreviewStates();
    const auto count = static_cast<int>(states.size());
    const auto at = static_cast<int>(std::ranges::find(states, ChosenState()) - states.begin());
    ChooseState(states[static_cast<std::size_t>((at + step + count) % count)]);
}

void TCheckForm::SetZoom(int zoom) {
    zoom = std::clamp(zoom, 1, MaxZoom);
    CheckImage->SetZoom(zoom);
    const QSignalBlocker quiet(ZoomSetting);
    ZoomSetting->setCurrentIndex(zoom - 1);
    mainForm_.CheckSession.zoom = zoom;
    PlaceControls();
}

void TCheckForm::ShowPreview() {
    CheckImage->SetImage(ToShownImage(preview_));
}

void TCheckForm::SaveBtnClick() {
    if (!SaveDlg.Execute()) {
        return;
    }
    const Bytes jpeg = EncodeJpeg(preview_, PreviewJpegQuality);
    WriteFileAtomically(Narrow(SaveDlg.FileName()), jpeg);
}

void TCheckForm::ExportAllBtnClick() {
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
    output.CreateFolder(folder); // written as a whole, as render-all writes it
    const std::string sheetFile = JoinPath(folder, ContactSheetFileName);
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
    if (progress.wasCanceled()) {
        return false;
    }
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
