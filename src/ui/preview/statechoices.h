#pragma once

#include "core/preview/roomcomposition.h"

#include <QPoint>
#include <QSize>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QWidget;

namespace tessaly {

class CaptionLabel;
class TextList;
class ZoomedPicture;

inline constexpr int MaxZoom = 3;
// The top of the picture in the windows that show the room beside their choices.
inline constexpr int PictureTop = 16;

// What the state keys act on: a window that shows the room in a chosen state and zoom.
class StateChooser {
  public:
    // The state the choices give, by the composition's rules.
    virtual PreviewState ChosenState() const = 0;
    // Sets every choice to the state's entry and recomposes once.
    virtual void ChooseState(const PreviewState& state) = 0;
    virtual void SetZoom(int zoom) = 0;

  protected:
    ~StateChooser() = default;
};

// The choices of the room's state as the preview lays them out, in a column beside the
// picture: a caption and an editable choice box each for the time, the door, the
// treasure box and the bed (typed text is taken as typed and read by the composition's
// rules: a text equal to no entry gives the first state), the letters and bubble check
// box; and the zoom, a caption and a box of 1x to 3x. Every change of a choice runs
// `changed`, a change of the zoom `zoomed`.
class StateChoices {
  public:
    StateChoices(QWidget* parent, int left, const std::function<void()>& changed,
                 const std::function<void(int)>& zoomed);

    CaptionLabel* TimeLabel;
    QComboBox* TimeSetting;
    CaptionLabel* DoorLabel;
    QComboBox* DoorSetting;
    CaptionLabel* TBoxLabel;
    QComboBox* TBoxSetting;
    CaptionLabel* BedLabel;
    QComboBox* BedSetting;
    QCheckBox* LaBSetting;
    CaptionLabel* ZoomLabel;
    QComboBox* ZoomSetting;

    PreviewState Chosen() const;
    // Sets every choice to the state's entry without running `changed`.
    void Choose(const PreviewState& state);
    // Shows the zoom chosen without running `zoomed`.
    void ShowZoom(int zoom);
    // The captions and entries of the four choices in the language set, each control's
    // font face first; a choice box gets its text first and then its entries, replaced in
    // place (label lines 18 to 28, in order).
    void ApplyChoiceTexts(const TextList& lines);
    // The zoom's caption and the picture's tooltip, which names the keys.
    void ApplyZoomTexts(const TextList& lines, ZoomedPicture* picture);
    // Takes the places at 1x of the controls of the column beside the picture: every
    // control made so far but the picture and the zoom row. Once, when they are all made.
    void KeepColumn(const QWidget* picture);
    // The column moved right as the picture grows to the zoom, and the zoom row under the
    // picture, from the left edge; returns the row's top.
    int PlaceForZoom(int zoom);

  private:
    QComboBox* AddChoice(const char* name, int top, const QStringList& entries);
    CaptionLabel* AddLabel(const char* name, int top, int width, const char* caption);

    QWidget* parent_;
    int left_;
    std::function<void()> changed_;
    std::vector<std::pair<QWidget*, QPoint>> column_;
};

// Moves a window that reaches past its screen's available area back into it, its frame
// at least frameMargins wider and higher than the window (a frame not made yet has none).
void KeepOnScreen(QWidget* window, QSize frameMargins = {});

// The keys that change the state and the zoom, for a window that has them all: modified
// keys only, since the choice boxes take typed text, bare letters included. Alt+N, D, B,
// S and L change one choice; Page Down and Page Up step through every state; Ctrl+1 to
// Ctrl+3 zoom.
void AddStateKeys(QWidget* owner, StateChooser& chooser);

// The next (+1) or previous (-1) of every state, in AllPreviewStates order.
PreviewState SteppedState(const PreviewState& from, int step);

// Whether a choice box's text equals the text of its entry n, exactly.
bool TextIsEntry(const QComboBox* box, int entry);

} // namespace tessaly
