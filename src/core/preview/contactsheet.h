#pragma once

#include "core/preview/rgbimage.h"
#include "core/preview/roomcomposition.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace tessaly {

// Every state the preview can show: 2 times x 3 doors x 2 boxes x 2 beds x letters on
// or off, 48 in all, day before night and letters off before on.
std::vector<PreviewState> AllPreviewStates();

// A file name for a state, e.g. "night_door-half_box-open_bed-sleeping_letters".
std::string StateName(const PreviewState& state);

// One picture of many previews: each at half size in a grid of eight columns, labelled
// with its state underneath. The cells are drawn as the previews are made, so that no
// preview need be kept; cells do not overlap, so several threads may draw different ones,
// while another reads the rows whose cells are all done.
class ContactSheet {
  public:
    explicit ContactSheet(int cellCount);

    // Draws a cell (counted from 0, row by row) and counts it done. Previews are 320x240.
    void Draw(int cell, const PreviewState& state, const SlotPicture& preview);
    // Counts a cell done that stays empty (its state failed).
    void Skip(int cell);
    // Waits until every cell that reaches into pixel row y is done, or the sheet is
    // given up.
    void WaitForRow(int y) const;
    // Gives the sheet up as it is: no one waits for a cell any longer.
    void GiveUp();
    const RgbImage& Image() const { return sheet_; }

  private:
    void CountDone(int cell);

    RgbImage sheet_;
    int cellCount_;
    std::vector<int> doneInRow_; // cells done in each row of cells
    bool givenUp_ = false;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
};

} // namespace tessaly
