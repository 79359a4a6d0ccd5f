#pragma once

#include "core/preview/rgbimage.h"
#include "core/preview/roomcomposition.h"
#include "core/preview/sharedpieces.h"

#include <array>
#include <condition_variable>
#include <cstdint>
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
    // The same from the pieces of preview `number` noted in `pieces` while they are
    // shared: each piece is halved once for all the cells that show it. From one thread
    // only, and from one SharedPieces.
    void Draw(int cell, const PreviewState& state, const SharedPieces& pieces, std::size_t number);
    // Counts a cell done that stays empty (its state failed).
    void Skip(int cell);
    // Waits until every cell that reaches into pixel row y is done, or the sheet is
    // given up.
    void WaitForRow(int y) const;
    // Gives the sheet up as it is: no one waits for a cell any longer.
    void GiveUp();
    const RgbImage& Image() const { return sheet_; }

    using LaneColours = std::array<std::uint64_t, 256>;

  private:
    static constexpr int HalfPiece = PieceSize / 2;
    const std::uint8_t* HalfOf(const SharedPieces& pieces, std::uint32_t piece);
    void Label(int cell, const PreviewState& state);
    void CountDone(int cell);

    RgbImage sheet_;
    int cellCount_;
    std::vector<int> doneInRow_; // cells done in each row of cells
    bool givenUp_ = false;
    LaneColours lanes_{};
    std::vector<std::uint8_t> halves_; // the halved pieces, 8x8 RGB each
    std::vector<bool> made_;           // which of them are made
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
};

} // namespace tessaly
