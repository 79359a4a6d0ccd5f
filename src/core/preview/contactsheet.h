#pragma once

#include "core/base/bytes.h"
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
// with its state underneath. Each cell keeps only its half-size copy (or, drawn from
// shared pieces, the numbers of its pieces), so that no preview need be kept; the sheet's
// rows are made when they are read, one row of cells at a time in one buffer, instead of
// holding the whole picture. Cells may be drawn on one thread while another reads the
// rows whose cells are all done.
class ContactSheet {
  public:
    explicit ContactSheet(int cellCount);
    ContactSheet(const ContactSheet&) = delete;

    // Draws a cell (counted from 0, row by row) and counts it done. Previews are 320x240.
    // Several threads may draw different cells.
    void Draw(int cell, const PreviewState& state, const SlotPicture& preview);
    // The same from the pieces of preview `number` noted in `pieces` while they are
    // shared: each piece is halved once for all the cells that show it. From one thread
    // only, and from one SharedPieces.
    void Draw(int cell, const PreviewState& state, const SharedPieces& pieces, std::size_t number);
    // Counts a cell done that stays empty (its state failed).
    void Skip(int cell);
    // Gives the sheet up as it is: no one waits for a cell any longer.
    void GiveUp();

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Pixel row y as RGB, once every cell that reaches into it is done (or the sheet is
    // given up); valid until a row of another row of cells is read. From one thread.
    const std::uint8_t* Row(int y);
    // The sheet compressed as EncodeJpeg compresses a picture, each row as soon as its
    // cells are done.
    Bytes Encode(int quality);

    using LaneColours = std::array<std::uint64_t, 256>;

  private:
    // What a cell shows: its own half-size copy, or the numbers of its pieces.
    struct Cell {
        PreviewState state;
        bool drawn = false;
        std::vector<std::uint8_t> half;
        std::vector<std::uint32_t> pieces;
    };

    void MakeHalves(const SharedPieces& pieces, const std::uint32_t* numbers);
    void CountDone(int cell);
    void WaitForCellRow(int row) const;
    void MakeCellRow(int row);
    void PutCell(const Cell& cell, int left);

    int cellCount_;
    int width_ = 0;
    int height_ = 0;
    std::vector<Cell> cells_;
    std::vector<int> doneInRow_; // cells done in each row of cells
    bool givenUp_ = false;
    // The halved pieces, 8x8 RGB each, made on the drawing thread; room for every piece
    // there may be, whose pages are touched only as they are made.
    LaneColours lanes_{};
    std::unique_ptr<std::uint8_t[]> halves_;
    std::vector<bool> made_;
    // The reading thread's: a background row, and the row of cells made last.
    std::vector<std::uint8_t> margin_;
    RgbImage cellRow_;
    int cellRowMade_ = -1;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
};

} // namespace tessaly
