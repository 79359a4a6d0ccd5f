#include "ui/preview/tliveroom.h"

#include "core/base/platformerror.h"
#include "core/i18n/languagelines.h"
#include "core/preview/roomarea.h"
#include "ui/document/roomdocument.h"
#include "ui/shell/captions.h"
#include "ui/shell/errorguard.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/settingsstore.h"
#include "ui/shell/slotimage.h"
#include "ui/shell/tmainform.h"

#include <QAction>
#include <QCheckBox>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <new>

namespace tessaly {
namespace {

constexpr int ClientWidth = 451;
constexpr int ControlLeft = 336;
constexpr int WindowGap = 8;

// The settings it keeps: shown or not ("1" or "0"), the state (a digit each for the
// time, door, treasure box, bed and letters, as PreviewState counts them), the zoom and
// the window's place ("x,y").
const QString ShownSettingName = QStringLiteral("LIVEROOM");
const QString StateSettingName = QStringLiteral("LIVESTATE");
const QString ZoomSettingName = QStringLiteral("LIVEZOOM");
const QString PlaceSettingName = QStringLiteral("LIVEPOS");

QString StateCode(const PreviewState& state) {
    return QStringLiteral("%1%2%3%4%5")
        .arg(int{state.night})
        .arg(static_cast<int>(state.door))
        .arg(int{state.boxOpen})
        .arg(int{state.bedSleeping})
        .arg(int{state.lettersAndBubble});
}

// The state of a code; nothing for a code that is not one.
std::optional<PreviewState> StateOfCode(const QString& code) {
    const auto digit = [&](int i, int below) {
        const int value = code.size() == 5 ? code[i].digitValue() : -1;
        return value >= 0 && value < below ? value : -1;
    };
    const int digits[] = {digit(0, 2), digit(1, 3), digit(2, 2), digit(3, 2), digit(4, 2)};
    if (std::ranges::find(digits, -1) != std::end(digits)) {
        return std::nullopt;
    }
    return PreviewState{digits[0] == 1, static_cast<DoorState>(digits[1]), digits[2] == 1,
                        digits[3] == 1, digits[4] == 1};
}

// A setting of this window: a value that is not a string counts as none, so that a
// damaged setting never stops the main window.
QString ReadKept(const SettingsStore& settings, const QString& name) {
    try {
        return settings.ReadString(name).value_or(QString());
    } catch (const PlatformError&) {
        return QString();
    }
}

PixelRect ToPixelRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

QRect ToQRect(const PixelRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

} // namespace

void LiveRoomImage::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit Pressed(PixelAt(event->position().toPoint()),
                     event->modifiers().testFlag(Qt::ShiftModifier));
    }
    ZoomedPicture::mousePressEvent(event);
}

TLiveRoom::TLiveRoom(TMainForm& mainForm, QAction& item)
    : QWidget(&mainForm, Qt::Tool), StateChoices(
                                        this, ControlLeft,
                                        [this] {
                                            ComposeWhole();
                                            KeepChoices();
                                        },
                                        [this](int zoom) { SetZoom(zoom); }),
      mainForm_(mainForm), item_(item), settings_(mainForm.Settings()), preview_(BlankPreview()) {
    setObjectName(QStringLiteral("LiveRoom"));
    setFont(DesignFont());
    RoomImage = new LiveRoomImage(this);
    RoomImage->setObjectName(QStringLiteral("RoomImage"));
    RoomImage->move(8, PictureTop);
    RoomImage->SetImage(ToShownImage(preview_));
    KeepColumn(RoomImage);
    AddStateKeys(this, *this);
    connect(RoomImage, &LiveRoomImage::Pressed, this, &TLiveRoom::PartPressed);
    connect(mainForm_.Document, &RoomDocument::SlotChanged, this, &TLiveRoom::FollowSlot);
    connect(mainForm_.Document, &RoomDocument::RoomReplaced, this, &TLiveRoom::FollowRoom);
    mainForm_.installEventFilter(this);
    ReadSettings();
}

void TLiveRoom::ReadSettings() {
    if (const std::optional<PreviewState> state =
            StateOfCode(ReadKept(settings_, StateSettingName))) {
        Choose(*state);
    }
    const int zoom = ReadKept(settings_, ZoomSettingName).toInt();
    RoomImage->SetZoom(std::clamp(zoom, 1, MaxZoom));
    ShowZoom(RoomImage->Zoom());
    PlaceControls();
    const QStringList place = ReadKept(settings_, PlaceSettingName).split(QLatin1Char(','));
    bool xRead = false;
    bool yRead = false;
    if (place.size() == 2) {
        const QPoint at(place[0].toInt(&xRead), place[1].toInt(&yRead));
        if (xRead && yRead) {
            place_ = at;
        }
    }
    item_.setChecked(ReadKept(settings_, ShownSettingName) == QStringLiteral("1"));
}

PreviewState TLiveRoom::ChosenState() const {
    return Chosen();
}

void TLiveRoom::ChooseState(const PreviewState& state) {
    Choose(state);
    ComposeWhole();
    KeepChoices();
}

void TLiveRoom::SetZoom(int zoom) {
    RoomImage->SetZoom(std::clamp(zoom, 1, MaxZoom));
    ShowZoom(RoomImage->Zoom());
    PlaceControls();
    PlaceOnScreen();
    KeepChoices();
}

void TLiveRoom::SetShown(bool shown) {
    settings_.WriteString(ShownSettingName, shown ? QStringLiteral("1") : QStringLiteral("0"));
    item_.setChecked(shown);
    setVisible(shown);
}

void TLiveRoom::PlaceControls() {
    const int zoom = RoomImage->Zoom();
    setFixedSize(ClientWidth + RoomWidth * (zoom - 1), PlaceForZoom(zoom) + 29);
}

void TLiveRoom::ApplyTexts() {
    const TextList& lines = mainForm_.LabelTexts;
    const PreviewState state = ChosenState();
    SetFontFace(this, lines.Line(LabelLine::FontFace));
    setWindowTitle(Wide(AddedLineText(lines, LabelLine::LiveRoomCaption)));
    ApplyChoiceTexts(lines);
    SetFontFace(LaBSetting, lines.Line(LabelLine::FontFace));
    LaBSetting->setText(Wide(lines.Line(LabelLine::CheckLaBSetting)));
    ApplyZoomTexts(lines, RoomImage);
    RoomImage->setToolTip(RoomImage->toolTip() + QLatin1Char('\n') +
                          Wide(AddedLineText(lines, LabelLine::LiveRoomClick)));
    Choose(state);
    FitCaptions(this);
}

// Beside the main window the first time it shows, where it was left afterwards; on the
// screen always.
void TLiveRoom::PlaceOnScreen() {
    if (!isVisible()) {
        return;
    }
    if (!placed_) {
        const QRect main = mainForm_.frameGeometry();
        move(place_.value_or(QPoint(main.right() + 1 + WindowGap, main.top())));
        placed_ = true;
    }
    // Its frame may not be made yet: taken as wide as the main window's.
    KeepOnScreen(this, mainForm_.frameGeometry().size() - mainForm_.size());
}

void TLiveRoom::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    PlaceOnScreen();
    RunGuarded(mainForm_.DesktopSeam(), this, [this] { ApplyTexts(); });
    ComposeWhole();
}

void TLiveRoom::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    KeepPlace();
    slots_.reset(); // no work while hidden: read anew when shown
}

// Closed by its frame: as if View > Live room were unchecked.
void TLiveRoom::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    SetShown(false);
}

// The main window shown for the first time shows the live room when it was shown at the
// end; the main window closing keeps the live room's place.
bool TLiveRoom::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &mainForm_) {
        if (event->type() == QEvent::Show && !placed_ && item_.isChecked()) {
            show();
        } else if (event->type() == QEvent::Close && isVisible()) {
            KeepPlace();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A change the window cannot follow (no memory) leaves the document changed as it is:
// the room is composed whole once the change is done, and a failure then is reported.
void TLiveRoom::Follow(const std::function<void()>& follow) {
    try {
        follow();
    } catch (const std::bad_alloc&) {
        slots_.reset();
        QTimer::singleShot(0, this, [this] {
            RunGuarded(mainForm_.DesktopSeam(), this, [this] { ComposeWhole(); });
        });
    }
}

void TLiveRoom::FollowSlot(PartSlot slot, QRect changed) {
    if (!isVisible()) {
        return; // composed anew when shown
    }
    Follow([this, slot, changed] {
        if (!slots_) {
            ComposeWhole();
            return;
        }
        const PreviewState state = ChosenState();
        const PixelRect area =
            TouchedArea(*slots_, state, slot, slots_->Refresh(slot, ToPixelRect(changed)));
        if (area.Empty()) {
            return;
        }
        ComposeArea(preview_, *slots_, state, area);
        DrawShown(RoomImage->ImageToChange(), preview_, ToQRect(area));
        RoomImage->ShowChanged(ToQRect(area));
    });
}

void TLiveRoom::FollowRoom() {
    slots_.reset();
    Follow([this] { ComposeWhole(); });
}

void TLiveRoom::ComposeWhole() {
    if (!isVisible()) {
        return;
    }
    if (!slots_) {
        slots_.emplace(mainForm_.Room());
    }
    ComposeRoom(preview_, *slots_, ChosenState());
    RoomImage->SetImage(ToShownImage(preview_));
}

void TLiveRoom::PartPressed(QPoint pixel, bool shift) {
    if (!slots_) {
        return;
    }
    if (const std::optional<PartSlot> part =
            TopmostPart(*slots_, ChosenState(), pixel.x(), pixel.y())) {
        mainForm_.WinDayImageMouseDown(mainForm_.SlotImages[shift ? MaskOf(*part) : *part]);
    }
}

void TLiveRoom::KeepChoices() {
    settings_.WriteString(StateSettingName, StateCode(ChosenState()));
    settings_.WriteString(ZoomSettingName, QString::number(RoomImage->Zoom()));
}

void TLiveRoom::KeepPlace() {
    if (placed_) {
        settings_.WriteString(PlaceSettingName, QStringLiteral("%1,%2").arg(x()).arg(y()));
    }
}

} // namespace tessaly
