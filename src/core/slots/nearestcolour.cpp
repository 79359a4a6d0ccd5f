#include "core/slots/nearestcolour.h"

#include "core/slots/colourmatch.h"

#include <algorithm>
#include <limits>

namespace tessaly {
namespace {

constexpr int Side = 16;      // colours along each side of a cell
constexpr int References = 8; // entries that may shadow the others in a cell

using Corner = std::array<int, 3>; // the lowest red, green and blue of a cell

std::array<int, 3> Channels(const Rgb& c) {
    return {c.red, c.green, c.blue};
}

// The least and the greatest squared distance of an entry to the colours of the cell.
int LeastDistance(const Rgb& entry, const Corner& low) {
    int sum = 0;
    for (int k = 0; const int value : Channels(entry)) {
        const int gap = std::max({low[k] - value, value - (low[k] + Side - 1), 0});
        sum += gap * gap;
        ++k;
    }
    return sum;
}

int GreatestDistance(const Rgb& entry, const Corner& low) {
    int sum = 0;
    for (int k = 0; const int value : Channels(entry)) {
        const int gap = std::max(value - low[k], low[k] + Side - 1 - value);
        sum += gap * gap;
        ++k;
    }
    return sum;
}

// The distinct entries nearest to the middle of the cell, at most References of them.
std::vector<std::uint8_t> NearestToMiddle(std::vector<std::uint8_t> distinct,
                                          std::span<const Rgb> table, const Corner& low) {
    const auto fromMiddle = [&](std::uint8_t i) {
        int sum = 0;
        for (int k = 0; const int value : Channels(table[i])) {
            const int twice = 2 * (value - low[k]) - (Side - 1);
            sum += twice * twice;
            ++k;
        }
        return sum;
    };
    const auto count = std::min<std::ptrdiff_t>(References, std::ssize(distinct));
    std::partial_sort(
        distinct.begin(), distinct.begin() + count, distinct.end(),
        [&](std::uint8_t a, std::uint8_t b) { return fromMiddle(a) < fromMiddle(b); });
    distinct.resize(static_cast<std::size_t>(count));
    return distinct;
}

// Some reference entry is nearer than the entry (or as near and first in the table) to
// every colour of the cell. The difference of the two squared distances is linear in the
// colour, so its least value over the cell is at a corner.
bool Shadowed(std::uint8_t entry, std::span<const std::uint8_t> references,
              std::span<const Rgb> table, const Corner& low) {
    const std::array<int, 3> e = Channels(table[entry]);
    for (const std::uint8_t reference : references) {
        const std::array<int, 3> o = Channels(table[reference]);
        int least = 0; // of |colour - entry|^2 - |colour - reference|^2
        for (int k = 0; k < 3; ++k) {
            const int towards = o[k] - e[k];
            const int at = towards > 0 ? low[k] : low[k] + Side - 1;
            least += e[k] * e[k] - o[k] * o[k] + 2 * at * towards;
        }
        if (least > 0 || (least == 0 && reference < entry)) {
            return true;
        }
    }
    return false;
}

} // namespace

NearestColourSearch::NearestColourSearch(std::span<const Rgb> table)
    : table_(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(
                                                std::min<std::size_t>(table.size(), 256))) {
    for (std::size_t i = 0; i < table_.size(); ++i) {
        const auto before = table_.begin() + static_cast<std::ptrdiff_t>(i);
        if (std::find(table_.begin(), before, table_[i]) == before) {
            distinct_.push_back(static_cast<std::uint8_t>(i));
        }
    }
}

// An entry can be nearest to a colour of the cell only when its least distance to the
// cell is at most the greatest distance of every entry to the cell, and when no entry
// near the cell's middle shadows it.
const NearestColourSearch::Cell& NearestColourSearch::Filled(Rgb colour) {
    const int r = colour.red >> CellShift;
    const int g = colour.green >> CellShift;
    const int b = colour.blue >> CellShift;
    Cell& cell = cells_[static_cast<std::size_t>((r * CellsPerSide + g) * CellsPerSide + b)];
    if (cell.filled) {
        return cell;
    }
    const Corner low{r * Side, g * Side, b * Side};
    int bound = std::numeric_limits<int>::max();
    for (const std::uint8_t i : distinct_) {
        bound = std::min(bound, GreatestDistance(table_[i], low));
    }
    const std::vector<std::uint8_t> references = NearestToMiddle(distinct_, table_, low);
    cell.start = static_cast<std::uint32_t>(candidates_.size());
    for (const std::uint8_t i : distinct_) {
        const int least = LeastDistance(table_[i], low);
        if (least <= bound && !Shadowed(i, references, table_, low)) {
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
