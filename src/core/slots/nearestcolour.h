#pragma once

#include "core/slots/slotpicture.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace tessaly {

// NearestColourIndex for many colours against one table, with the same answer for every
// colour, in bounded memory whatever the colours asked. Colour space is cut into 16x16x16
// cells; the first colour asked in a cell gives the cell the entries that can be nearest
// to some colour in it (each distinct colour once, at its first index; none that is
// farther from all of the cell than another entry), ordered by their least distance to
// the cell, and a colour is then searched among those only until that least distance
// passes the best distance found. At most 4096 cells of 256 entries: 4 MB, far less for
// any usual table.
class NearestColourSearch {
  public:
    // Uses the table's first 256 entries, as NearestColourIndex does; keeps a copy.
    explicit NearestColourSearch(std::span<const Rgb> table);

    std::uint8_t operator()(Rgb colour);

  private:
    static constexpr int CellShift = 4;
    static constexpr int CellsPerSide = 256 >> CellShift;

    struct Cell {
        std::uint32_t start = 0;
        std::uint16_t count = 0;
        bool filled = false;
    };

    const Cell& Filled(Rgb colour);

    std::vector<Rgb> table_;
    // The index of the first entry of each distinct colour, in table order.
    std::vector<std::uint8_t> distinct_;
    std::array<Cell, CellsPerSide * CellsPerSide * CellsPerSide> cells_{};
    // Each cell's entries: the least distance to the cell above the low 8 bits, the index
    // in them, so that they sort by that distance.
    std::vector<std::uint32_t> candidates_;
};

} // namespace tessaly
