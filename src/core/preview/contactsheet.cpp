#include "core/preview/contactsheet.h"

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
constexpr Rgb Ink{32, 32, 32};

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

// Pixel (x, y) of a cell's thumbnail.
std::uint8_t* CellPixel(RgbImage& sheet, int cell, int x, int y) {
    const int left = Gap + cell % Columns * CellWidth + x;
    const int top = Gap + cell / Columns * CellHeight + y;
    return &sheet.rgb[(static_cast<std::size_t>(top) * sheet.width + left) * 3];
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
    : cellCount_(cellCount),
      doneInRow_(static_cast<std::size_t>((cellCount + Columns - 1) / Columns), 0) {
    const int rows = static_cast<int>(doneInRow_.size());
    const int columns = std::min(Columns, cellCount);
    sheet_ = RgbImage::Filled(Gap + columns * CellWidth, Gap + rows * CellHeight, Background);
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

void ContactSheet::WaitForRow(int y) const {
    if (y < Gap || doneInRow_.empty()) {
        return; // the margin above the first cells
    }
    const int row = std::min((y - Gap) / CellHeight, static_cast<int>(doneInRow_.size()) - 1);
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
    Halve(preview.pixels.data(), static_cast<std::size_t>(preview.width), 2 * ThumbWidth,
          2 * ThumbHeight, LaneColoursOf(preview.colourTable), CellPixel(sheet_, cell, 0, 0),
          static_cast<std::size_t>(sheet_.width) * 3);
    Label(cell, state);
}

void ContactSheet::Draw(int cell, const PreviewState& state, const SharedPieces& pieces,
                        std::size_t number) {
    const std::uint32_t* piece = pieces.PieceNumbersOf(number);
    const std::size_t stride = static_cast<std::size_t>(sheet_.width) * 3;
    for (int y = 0; y < ThumbHeight; y += HalfPiece) {
        for (int x = 0; x < ThumbWidth; x += HalfPiece) {
            const std::uint8_t* half = HalfOf(pieces, *piece++);
            std::uint8_t* out = CellPixel(sheet_, cell, x, y);
            for (int row = 0; row < HalfPiece; ++row, out += stride, half += HalfPiece * 3) {
                std::memcpy(out, half, HalfPiece * 3);
            }
        }
    }
    Label(cell, state);
}

// A piece halved, made when first asked for.
const std::uint8_t* ContactSheet::HalfOf(const SharedPieces& pieces, std::uint32_t piece) {
    constexpr std::size_t HalfBytes = HalfPiece * HalfPiece * 3;
    if (made_.empty()) {
        lanes_ = LaneColoursOf(pieces.ColourTable());
    }
    if (made_.size() <= piece) {
        halves_.resize(pieces.PieceCount() * HalfBytes);
        made_.resize(pieces.PieceCount());
    }
    std::uint8_t* const half = &halves_[piece * HalfBytes];
    if (!made_[piece]) {
        Halve(pieces.PixelsOf(piece), PieceSize, PieceSize, PieceSize, lanes_, half, HalfPiece * 3);
        made_[piece] = true;
    }
    return half;
}

void ContactSheet::Label(int cell, const PreviewState& state) {
    const int left = Gap + cell % Columns * CellWidth;
    const int top = Gap + cell / Columns * CellHeight + ThumbHeight + 4;
    int line = 0;
    for (const std::string& text : LabelOf(state)) {
        DrawSheetText(sheet_, left, top + SheetLineHeight * line++, text, Ink);
    }
    CountDone(cell);
}

} // namespace tessaly
