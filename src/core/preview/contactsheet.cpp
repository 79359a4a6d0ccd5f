#include "core/preview/contactsheet.h"

#include "core/preview/sheetfont.h"

#include <algorithm>
#include <array>
#include <cstdint>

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

// A half-size copy: each pixel the mean colour of a 2x2 block.
// Red, green and blue of each index in the low, middle and high of three 16-bit lanes,
// so that four colours add up in one sum without carrying into each other.
using LaneColours = std::array<std::uint64_t, 256>;

LaneColours LaneColoursOf(const std::vector<Rgb>& colourTable) {
    const IndexColours colours = ColoursOf(colourTable);
    LaneColours lanes{};
    for (std::size_t index = 0; index < colours.size(); ++index) {
        lanes[index] = colours[index].red | std::uint64_t{colours[index].green} << 16 |
                       std::uint64_t{colours[index].blue} << 32;
    }
    return lanes;
}

void DrawThumbnail(RgbImage& sheet, int left, int top, const SlotPicture& preview) {
    const LaneColours lanes = LaneColoursOf(preview.colourTable);
    const auto width = static_cast<std::size_t>(preview.width);
    for (int y = 0; y < ThumbHeight; ++y) {
        const std::uint8_t* upper = &preview.pixels[2 * static_cast<std::size_t>(y) * width];
        const std::uint8_t* lower = upper + width;
        std::uint8_t* out =
            &sheet.rgb[(static_cast<std::size_t>(top + y) * sheet.width + left) * 3];
        for (int x = 0; x < 2 * ThumbWidth; x += 2) {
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
    const int left = Gap + cell % Columns * CellWidth;
    const int top = Gap + cell / Columns * CellHeight;
    DrawThumbnail(sheet_, left, top, preview);
    int line = 0;
    for (const std::string& text : LabelOf(state)) {
        DrawSheetText(sheet_, left, top + ThumbHeight + 4 + SheetLineHeight * line++, text, Ink);
    }
    CountDone(cell);
}

} // namespace tessaly
