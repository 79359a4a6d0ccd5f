/*
 * StateChoices lays out a column on a parent widget: labelled, editable choice boxes for time,
 * door, treasure box and bed, a letters-and-bubble check box, and a zoom box below the picture.
 * Chosen builds a PreviewState by matching each box's typed text against its entries. Choose
 * writes a state back without raising the change callback. KeepColumn records where the column's
 * controls stand, and PlaceForZoom then shifts them right as the zoom grows. The free functions
 * keep a window within its screen, bind keys that edit the state through a StateChooser, and step
 * through AllPreviewStates in a circle.
 */
#include "ui/preview/statechoices.h"

#include "core/i18n/languagelines.h"
#include "core/preview/allstates.h"
#include "ui/shell/captions.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/zoomedpicture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <algorithm>

namespace tessaly {
namespace {

// This is the width of the letters-and-bubble check box; the choice boxes are 105 wide.
constexpr int ColumnWidth = 115;

// The entries of each choice box, in the box's order: a box is read and set by their
// names.
enum class TimeEntry { Daytime, Nighttime };
// Each enumerator's value is the index of its item, so its order must match the item list passed
// to AddChoice in the constructor.
enum class DoorEntry { Closed, HalfOpen, Open };
enum class BoxEntry { Closed, Open };
enum class BedEntry { Default, Sleeping };

template <typename Entry> void SetEntry(QComboBox* box, Entry entry) {
    const auto index = static_cast<int>(entry);
    box->setCurrentIndex(index);
    // An editable box shows its edit text, which may differ from the current item, so both are
    // set.
    box->setEditText(box->itemText(index));
}

template <typename Entry> bool Chosen(const QComboBox* box, Entry entry) {
    // The choice is judged by the shown text, not the current index, so typed text counts.
    return TextIsEntry(box, static_cast<int>(entry));
}

DoorEntry DoorEntryOf(DoorState door) {
    // Every door state other than Open and HalfOpen shows as Closed.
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
    // An index past the box's item count is never chosen. Typed text that equals an item counts as
    // that item: typing "open" in the door box chooses Open.
    return entry < box->count() && box->currentText() == box->itemText(entry);
}

StateChoices::StateChoices(QWidget* parent, int left, const std::function<void()>& changed,
                           const std::function<void(int)>& zoomed)
    : parent_(parent), left_(left), changed_(changed) {
    TimeLabel = AddLabel("TimeLabel", 8, 105, "time");
    TimeSetting = AddChoice("TimeSetting", 24, {"daytime", "nighttime"});
    DoorLabel = AddLabel("DoorLabel", 48, 97, "door");
    DoorSetting = AddChoice("DoorSetting", 64, {"closed", "half open", "open"});
    TBoxLabel = AddLabel("TBoxLabel", 88, 105, "treasure box");
    TBoxSetting = AddChoice("TBoxSetting", 104, {"closed", "open"});
    BedLabel = AddLabel("BedLabel", 128, 105, "bed");
    BedSetting = AddChoice("BedSetting", 144, {"default", "sleeping"});
    LaBSetting = new QCheckBox(QStringLiteral("letter and bubble"), parent);
    LaBSetting->setObjectName(QStringLiteral("LaBSetting"));
    LaBSetting->setGeometry(left, 176, ColumnWidth, 17);
    // clicked fires only on a user's click, not on setChecked, so Choose does not call changed_
    // through this box.
    QObject::connect(LaBSetting, &QCheckBox::clicked, parent, [this] { changed_(); });
    ZoomLabel = new CaptionLabel(QStringLiteral("zoom"), parent);
    ZoomLabel->setObjectName(QStringLiteral("ZoomLabel"));
    ZoomSetting = new QComboBox(parent);
    ZoomSetting->setObjectName(QStringLiteral("ZoomSetting"));
    // Item i stands for zoom i + 1, for example index 2 for 3×, and the callback is given the
    // zoom, not the index.
    for (int zoom = 1; zoom <= MaxZoom; ++zoom) {
        ZoomSetting->addItem(QStringLiteral("%1\u00D7").arg(zoom));
    }
    QObject::connect(ZoomSetting, &QComboBox::currentIndexChanged, parent,
                     [zoomed](int index) { zoomed(index + 1); });
}

CaptionLabel* StateChoices::AddLabel(const char* name, int top, int width, const char* caption) {
    auto* label = new CaptionLabel(QString::fromLatin1(caption), parent_);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(left_, top, width, 14);
    return label;
}

QComboBox* StateChoices::AddChoice(const char* name, int top, const QStringList& entries) {
    auto* box = new QComboBox(parent_);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(left_, top, 105, 21);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert); // the entry counts stay fixed
    box->setCompleter(nullptr);                // the typed text is taken as typed
    box->addItems(entries);
    // Every change to the edit text calls changed_, including each keystroke in typed text.
    QObject::connect(box, &QComboBox::editTextChanged, parent_, [this] { changed_(); });
    return box;
}

PreviewState StateChoices::Chosen() const {
    PreviewState state;
    state.night = tessaly::Chosen(TimeSetting, TimeEntry::Nighttime);
    // Open is tested before HalfOpen. Text matching no entry, such as "ajar", gives Closed.
    state.door = tessaly::Chosen(DoorSetting, DoorEntry::Open)       ? DoorState::Open
                 : tessaly::Chosen(DoorSetting, DoorEntry::HalfOpen) ? DoorState::HalfOpen
                                                                     : DoorState::Closed;
    state.boxOpen = tessaly::Chosen(TBoxSetting, BoxEntry::Open);
    state.bedSleeping = tessaly::Chosen(BedSetting, BedEntry::Sleeping);
    state.lettersAndBubble = LaBSetting->isChecked();
    return state;
}

void StateChoices::Choose(const PreviewState& state) {
    // The blockers keep the four SetEntry calls from calling changed_, and they are released on
    // return.
    const QSignalBlocker quietTime(TimeSetting);
    const QSignalBlocker quietDoor(DoorSetting);
    const QSignalBlocker quietBox(TBoxSetting);
    const QSignalBlocker quietBed(BedSetting);
    SetEntry(TimeSetting, state.night ? TimeEntry::Nighttime : TimeEntry::Daytime);
    SetEntry(DoorSetting, DoorEntryOf(state.door));
    SetEntry(TBoxSetting, state.boxOpen ? BoxEntry::Open : BoxEntry::Closed);
    SetEntry(BedSetting, state.bedSleeping ? BedEntry::Sleeping : BedEntry::Default);
    // The check box needs no blocker, because setChecked does not emit the clicked signal
    // connected above.
    LaBSetting->setChecked(state.lettersAndBubble);
}

void StateChoices::ShowZoom(int zoom) {
    const QSignalBlocker quiet(ZoomSetting);
    // The box is blocked so that showing a zoom does not call zoomed back; zoom 1 is index 0.
    ZoomSetting->setCurrentIndex(zoom - 1);
}

void StateChoices::ApplyChoiceTexts(const TextList& lines) {
    const auto face = [&](QWidget* control) {
        SetFontFace(control, lines.Line(LabelLine::FontFace));
    };
    const auto text = [&](long line) { return Wide(lines.Line(line)); };
    // Signals are blocked throughout, so renaming entries never calls changed_.
    const auto choice = [&](QComboBox* box, long shown,
                            std::initializer_list<EntryCaption> entries) {
        const QSignalBlocker quiet(box);
        face(box);
        box->setEditText(text(shown));
        for (const EntryCaption& entry : entries) {
            box->setItemText(entry.entry, text(entry.line));
        }
        // Renaming an entry can change the edit text, so the shown caption is set again
        // afterwards. Each box then shows its first entry's caption, whatever was chosen before.
        box->setEditText(text(shown));
    };
    using namespace LabelLine;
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
    // The door box and the treasure box share the Closed and Open caption lines.
    choice(TBoxSetting, Closed, {Caption(BoxEntry::Closed, Closed), Caption(BoxEntry::Open, Open)});
    face(BedLabel);
    SetLabelCaption(BedLabel, lines.Line(CheckBedLabel));
    choice(BedSetting, BedDefault,
           {Caption(BedEntry::Default, BedDefault), Caption(BedEntry::Sleeping, Sleeping)});
}

void StateChoices::ApplyZoomTexts(const TextList& lines, ZoomedPicture* picture) {
    SetFontFace(ZoomLabel, lines.Line(LabelLine::FontFace));
    SetLabelCaption(ZoomLabel, AddedLineText(lines, LabelLine::CheckZoomLabel));
    SetFontFace(ZoomSetting, lines.Line(LabelLine::FontFace));
    picture->setToolTip(Wide(AddedLineText(lines, LabelLine::CheckKeys)));
}

void StateChoices::KeepColumn(const QWidget* picture) {
    // Every direct child of the parent is recorded with its present position, except the picture
    // and the zoom controls, which PlaceForZoom places on their own.
    for (QWidget* control : parent_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control != picture && control != ZoomLabel && control != ZoomSetting) {
            column_.emplace_back(control, control->pos());
        }
    }
}

int StateChoices::PlaceForZoom(int zoom) {
    // Zoom 1 keeps the recorded places, and zoom 3 moves the column 2 × RoomWidth to the right of
    // them.
    const int shift = RoomWidth * (zoom - 1);
    for (const auto& [control, place] : column_) {
        control->move(place + QPoint(shift, 0));
    }
    // The zoom controls sit 8 pixels below a picture that is zoom × RoomHeight tall. The top is
    // returned to the caller.
    const int top = PictureTop + RoomHeight * zoom + 8;
    ZoomLabel->setGeometry(8, top + 4, 40, 14);
    ZoomSetting->setGeometry(50, top, 50, 21);
    return top;
}

void KeepOnScreen(QWidget* window, QSize frameMargins) {
    // A hidden window, or one with no screen, is left where it is.
    if (const QScreen* screen = window->screen(); screen && window->isVisible()) {
        const QRect area = screen->availableGeometry();
        // The frame is taken as the larger of the actual frame and the size plus frameMargins, in
        // case the frame is not yet known.
        const QSize frame =
            window->frameGeometry().size().expandedTo(window->size() + frameMargins);
        // Each axis is clamped so the frame stays inside the available area. For an area 1920
        // wide, a frame 400 wide at x 1700 moves to x 1520, and one at x −50 moves to 0.
        window->move(
            std::max(area.left(), std::min(window->x(), area.right() + 1 - frame.width())),
            std::max(area.top(), std::min(window->y(), area.bottom() + 1 - frame.height())));
    }
}

void AddStateKeys(QWidget* owner, StateChooser& chooser) {
    const auto key = [owner](QKeySequence sequence, auto action) {
        QObject::connect(new QShortcut(sequence, owner), &QShortcut::activated, owner, action);
    };
    // Each key edits a copy of the chosen state and hands it back through ChooseState.
    const auto change = [&chooser](void (*edit)(PreviewState&)) {
        return [&chooser, edit] {
            PreviewState state = chooser.ChosenState();
            edit(state);
            chooser.ChooseState(state);
        };
    };
    key(Qt::ALT | Qt::Key_N, change([](PreviewState& s) { s.night = !s.night; }));
    key(Qt::ALT | Qt::Key_D, change([](PreviewState& s) {
            // The door cycles through DoorState's first three values in their enum order, wrapping
            // from the third back to the first.
            s.door = static_cast<DoorState>((static_cast<int>(s.door) + 1) % 3);
        }));
    key(Qt::ALT | Qt::Key_B, change([](PreviewState& s) { s.boxOpen = !s.boxOpen; }));
    key(Qt::ALT | Qt::Key_S, change([](PreviewState& s) { s.bedSleeping = !s.bedSleeping; }));
    key(Qt::ALT | Qt::Key_L,
        change([](PreviewState& s) { s.lettersAndBubble = !s.lettersAndBubble; }));
    // PageDown and PageUp step forward and back through the list of all preview states.
    key(Qt::Key_PageDown,
        [&chooser] { chooser.ChooseState(SteppedState(chooser.ChosenState(), 1)); });
    key(Qt::Key_PageUp,
        [&chooser] { chooser.ChooseState(SteppedState(chooser.ChosenState(), -1)); });
    // Ctrl with a digit key chooses the zoom: Ctrl+1 for 1×, up to MaxZoom.
    for (int zoom = 1; zoom <= MaxZoom; ++zoom) {
        key(QKeyCombination(Qt::CTRL, static_cast<Qt::Key>(Qt::Key_0 + zoom)),
            [&chooser, zoom] { chooser.SetZoom(zoom); });
    }
}

PreviewState SteppedState(const PreviewState& from, int step) {
    const std::vector<PreviewState> states = AllPreviewStates();
    const auto count = static_cast<int>(states.size());
    // A state missing from the list is found at count, so a step of 1 gives the second state and a
    // step of −1 gives the last.
    const auto at = static_cast<int>(std::ranges::find(states, from) - states.begin());
    // Adding count keeps the index from going negative: with 4 states, stepping −1 from index 0
    // gives (0 − 1 + 4) % 4 = 3, the last state.
    return states[static_cast<std::size_t>((at + step + count) % count)];
}

} // namespace tessaly
