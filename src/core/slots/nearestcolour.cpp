#include "core/slots/nearestcolour.h"

#include "core/slots/colourmatch.h"

#include <algorithm>
#include <limits>

namespace tessaly {
namespace {

constexpr int Side = 16; // colours along each side of a cell

// The least and the greatest squared distance of a value to the values low..low+Side-1,
// per channel.
int LeastSquare(int value, int low) {
    const int high = low + Side - 1;
    const int gap = value < low ? low - value : value > high ? value - high : 0;
    return gap * gap;
}

int GreatestSquare(int value, int low) {
    const int gap = std::max(value - low, low + Side - 1 - value);
    return gap * gap;
}

} // namespace

NearestColourSearch::NearestColourSearch(std::span<const Rgb> table)
    : table_(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(
                                                std::min<std::size_t>(table.size(), 256))) {
    for (std::size_t i = 0; i < table_.size(); ++i) {
        if (std::find(table_.begin(), table_.begin() + static_cast<std::ptrdiff_t>(i), table_[i]) ==
            table_.begin() + static_cast<std::ptrdiff_t>(i)) {
            distinct_.push_back(static_cast<std::uint8_t>(i));
        }
    }
}

// An entry can be nearest to a colour of the cell only when its least distance to the
// cell is at most the greatest distance of some entry to all of the cell.
const NearestColourSearch::Cell& NearestColourSearch::Filled(Rgb colour) {
    const int r = colour.red >> CellShift;
    const int g = colour.green >> CellShift;
    const int b = colour.blue >> CellShift;
    Cell& cell = cells_[static_cast<std::size_t>((r * CellsPerSide + g) * CellsPerSide + b)];
    if (cell.filled) {
        return cell;
    }
    const int lowR = r * Side;
    const int lowG = g * Side;
    const int lowB = b * Side;
    int bound = std::numeric_limits<int>::max();
    for (const std::uint8_t i : distinct_) {
        const Rgb& e = table_[i];
        bound = std::min(bound, GreatestSquare(e.red, lowR) + GreatestSquare(e.green, lowG) +
                                    GreatestSquare(e.blue, lowB));
    }
    cell.start = static_cast<std::uint32_t>(candidates_.size());
    for (const std::uint8_t i : distinct_) {
        const Rgb& e = table_[i];
        const int least =
            LeastSquare(e.red, lowR) + LeastSquare(e.green, lowG) + LeastSquare(e.blue, lowB);
        if (least <= bound) {
            candidates_.push_back(static_cast<std::uint32_t>(least) << 8 | i);
        }
    }
    std::sort(candidates_.begin() + cell.start, candidates_.end());
    cell.count = static_cast<std::uint16_t>(candidates_.size() - cell.start);
    cell.filled = true;
    return cell;
}

std::uint8_t NearestColourSearch::operator()(Rgb colour) {
    if (table_.empty()) {
        return 0;
    }
    const Cell& cell = Filled(colour);
    const std::uint32_t* candidate = candidates_.data() + cell.start;
    const std::uint32_t* const end = candidate + cell.count;
    std::uint32_t best = 0;
    auto bestDistance = std::numeric_limits<std::uint32_t>::max();
    for (; candidate != end && (*candidate >> 8) <= bestDistance; ++candidate) {
        const std::uint32_t index = *candidate & 0xFF;
        const auto distance = static_cast<std::uint32_t>(ColourDistance(colour, table_[index]));
        if (distance < bestDistance || (distance == bestDistance && index < best)) {
            best = index;
            bestDistance = distance;
        }
    }
    return static_cast<std::uint8_t>(best);
}

} // namespace tessaly
