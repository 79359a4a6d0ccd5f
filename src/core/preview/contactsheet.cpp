#include "core/preview/contactsheet.h"

#include "core/preview/jpegencoder.h"
#include "core/preview/sheetfont.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace tessaly {
namespace {

constexpr int Columns = 8;
constexpr int ThumbWidth = RoomWidth / 2;
constexpr int ThumbHeight = RoomHeight / 2;
constexpr int Gap = 6;
constexpr int LabelLines = 3;
constexpr int CellWidth = ThumbWidth + Gap;
constexpr int CellHeight = ThumbHeight + 4 + LabelLines * SheetLineHeight + Gap;
constexpr Rgb Background{236, 236, 236};
// A grey is one byte throughout: the sheet's rows are filled byte by byte.
static_assert(Background.red == Background.green && Background.green == Background.blue);
constexpr Rgb Ink{32, 32, 32};
// A piece at half size, and how many pieces make a cell.
constexpr int HalfPiece = PieceSize / 2;
constexpr std::size_t HalfBytes = HalfPiece * HalfPiece * 3;
constexpr std::size_t PiecesInCell = (ThumbWidth / HalfPiece) * (ThumbHeight / HalfPiece);

const char* DoorWord(DoorState door) {
    return door == DoorState::Open ? "open" : door == DoorState::HalfOpen ? "half" : "closed";
}

std::vector<std::string> LabelOf(const PreviewState& s) {
    return {std::string(s.night ? "night" : "day") + ", door " + DoorWord(s.door),
            std::string("box ") + (s.boxOpen ? "open" : "closed") + ", bed " +
                (s.bedSleeping ? "sleeping" : "default"),
            s.lettersAndBubble ? "+ letters and bubble" : ""};
}

// A half-size copy: each pixel the mean colour of a 2x2 block. Red, green and blue of
// each index in the low, middle and high of three 16-bit lanes (ContactSheet::LaneColours),
// so that four colours add up in one sum without carrying into each other.
using LaneColours = ContactSheet::LaneColours;

LaneColours LaneColoursOf(const std::vector<Rgb>& colourTable) {
    const IndexColours colours = ColoursOf(colourTable);
    LaneColours lanes{};
    for (std::size_t index = 0; index < colours.size(); ++index) {
        lanes[index] = colours[index].red | std::uint64_t{colours[index].green} << 16 |
                       std::uint64_t{colours[index].blue} << 32;
    }
    return lanes;
}

// Halves width x height pixels (both even) of indices, rows `stride` apart, into RGB rows
// `toStride` bytes apart.
void Halve(const std::uint8_t* from, std::size_t stride, int width, int height,
           const LaneColours& lanes, std::uint8_t* to, std::size_t toStride) {
    for (int y = 0; y < height; y += 2, from += 2 * stride, to += toStride) {
        const std::uint8_t* upper = from;
        const std::uint8_t* lower = from + stride;
        std::uint8_t* out = to;
        for (int x = 0; x < width; x += 2) {
            // Each lane's sum is at most 4 x 255; a quarter of it fits the lane's low byte.
            const std::uint64_t mean =
                (lanes[upper[x]] + lanes[upper[x + 1]] + lanes[lower[x]] + lanes[lower[x + 1]]) >>
                2;
            *out++ = static_cast<std::uint8_t>(mean);
            *out++ = static_cast<std::uint8_t>(mean >> 16);
            *out++ = static_cast<std::uint8_t>(mean >> 32);
        }
    }
}

} // namespace

std::vector<PreviewState> AllPreviewStates() {
    std::vector<PreviewState> states;
    for (bool night : {false, true}) {
        for (bool letters : {false, true}) {
            for (DoorState door : {DoorState::Closed, DoorState::HalfOpen, DoorState::Open}) {
                for (bool box : {false, true}) {
                    for (bool bed : {false, true}) {
                        states.push_back({night, door, box, bed, letters});
                    }
                }
            }
        }
    }
    return states;
}

std::string StateName(const PreviewState& s) {
    return std::string(s.night ? "night" : "day") + "_door-" + DoorWord(s.door) + "_box-" +
           (s.boxOpen ? "open" : "closed") + "_bed-" + (s.bedSleeping ? "sleeping" : "default") +
           (s.lettersAndBubble ? "_letters" : "");
}

ContactSheet::ContactSheet(int cellCount)
    : cellCount_(cellCount), cells_(static_cast<std::size_t>(std::max(cellCount, 0))),
      doneInRow_(static_cast<std::size_t>((cellCount + Columns - 1) / Columns), 0) {
    const int rows = static_cast<int>(doneInRow_.size());
    width_ = Gap + std::min(Columns, cellCount) * CellWidth;
    height_ = Gap + rows * CellHeight;
    // Made here, not while the library asks for rows: the row source must not throw.
    margin_.assign(static_cast<std::size_t>(width_) * 3, Background.red);
    cellRow_ = RgbImage::Filled(width_, CellHeight, Background);
}

void ContactSheet::Skip(int cell) {
    CountDone(cell);
}

void ContactSheet::CountDone(int cell) {
    {
        const std::lock_guard lock(mutex_);
        ++doneInRow_[static_cast<std::size_t>(cell / Columns)];
    }
    changed_.notify_all();
}

void ContactSheet::WaitForCellRow(int row) const {
    const int cells = std::min(Columns, cellCount_ - row * Columns);
    std::unique_lock lock(mutex_);
    changed_.wait(lock,
                  [&] { return givenUp_ || doneInRow_[static_cast<std::size_t>(row)] >= cells; });
}

void ContactSheet::GiveUp() {
    {
        const std::lock_guard lock(mutex_);
        givenUp_ = true;
    }
    changed_.notify_all();
}

void ContactSheet::Draw(int cell, const PreviewState& state, const SlotPicture& preview) {
    Cell& drawn = cells_[static_cast<std::size_t>(cell)];
    drawn.half.resize(std::size_t{ThumbWidth} * ThumbHeight * 3);
    Halve(preview.pixels.data(), static_cast<std::size_t>(preview.width), 2 * ThumbWidth,
          2 * ThumbHeight, LaneColoursOf(preview.colourTable), drawn.half.data(),
          std::size_t{ThumbWidth} * 3);
    drawn.state = state;
    drawn.drawn = true;
    CountDone(cell);
}

void ContactSheet::Draw(int cell, const PreviewState& state, const SharedPieces& pieces,
                        std::size_t number) {
    Cell& drawn = cells_[static_cast<std::size_t>(cell)];
    const std::uint32_t* numbers = pieces.PieceNumbersOf(number);
    drawn.pieces.assign(numbers, numbers + PiecesInCell); // kept should sharing stop later
    MakeHalves(pieces, numbers);
    drawn.state = state;
    drawn.drawn = true;
    CountDone(cell);
}

// Halves the pieces not halved yet.
void ContactSheet::MakeHalves(const SharedPieces& pieces, const std::uint32_t* numbers) {
    if (!halves_) {
        made_.resize(pieces.MostPieces()); // first: halves_ is set only once made_ fits it
        halves_.reset(new std::uint8_t[pieces.MostPieces() * HalfBytes]);
        lanes_ = LaneColoursOf(pieces.ColourTable());
    }
    for (const std::uint32_t* piece = numbers; piece != numbers + PiecesInCell; ++piece) {
        if (!made_[*piece]) {
            Halve(pieces.PixelsOf(*piece), PieceSize, PieceSize, PieceSize, lanes_,
                  &halves_[*piece * HalfBytes], HalfPiece * 3);
            made_[*piece] = true;
        }
    }
}

const std::uint8_t* ContactSheet::Row(int y) {
    if (y < Gap || cells_.empty()) {
        return margin_.data(); // the margin above the first cells
    }
    const int row = std::min((y - Gap) / CellHeight, static_cast<int>(doneInRow_.size()) - 1);
    if (row != cellRowMade_) {
        WaitForCellRow(row);
        MakeCellRow(row);
    }
    return &cellRow_.rgb[static_cast<std::size_t>(y - Gap - row * CellHeight) * width_ * 3];
}

// Draws a row of cells, with the gap below it, into the one buffer.
void ContactSheet::MakeCellRow(int row) {
    std::fill(cellRow_.rgb.begin(), cellRow_.rgb.end(), Background.red);
    for (int column = 0; column < Columns; ++column) {
        const int cell = row * Columns + column;
        if (cell < cellCount_ && cells_[static_cast<std::size_t>(cell)].drawn) {
            PutCell(cells_[static_cast<std::size_t>(cell)], Gap + column * CellWidth);
        }
    }
    cellRowMade_ = row;
}

void ContactSheet::PutCell(const Cell& cell, int left) {
    const std::size_t stride = static_cast<std::size_t>(width_) * 3;
    std::uint8_t* const corner = &cellRow_.rgb[static_cast<std::size_t>(left) * 3];
    for (int y = 0; y < ThumbHeight; ++y) {
        std::uint8_t* out = corner + static_cast<std::size_t>(y) * stride;
        if (cell.pieces.empty()) {
            std::memcpy(out, &cell.half[static_cast<std::size_t>(y) * ThumbWidth * 3],
                        ThumbWidth * 3);
            continue;
        }
        const std::uint32_t* piece =
            &cell.pieces[static_cast<std::size_t>(y / HalfPiece) * (ThumbWidth / HalfPiece)];
        const std::size_t within = static_cast<std::size_t>(y % HalfPiece) * HalfPiece * 3;
        for (int x = 0; x < ThumbWidth; x += HalfPiece, out += HalfPiece * 3) {
            std::memcpy(out, &halves_[*piece++ * HalfBytes + within], HalfPiece * 3);
        }
    }
    int line = 0;
    for (const std::string& text : LabelOf(cell.state)) {
        DrawSheetText(cellRow_, left, ThumbHeight + 4 + SheetLineHeight * line++, text, Ink);
    }
}

Bytes ContactSheet::Encode(int quality) {
    return EncodeJpeg(width_, height_, quality, [this](int y) { return Row(y); });
}

} // namespace tessaly
