#pragma once

#include "engine/cellgrid.h"
#include "engine/gamesettings.h"

#include <cstdint>

// A board copied with a border of cells of no square all round, wide enough
// that steps and jumps from any square read without bounds checks. Its cells
// are numbered row by row across the padded width, the stride. The searches'
// boards are laid out so.
class PaddedBoard {
public:
    static constexpr int BORDER = 2;
    // The cells of the largest board a map gives, border included.
    static constexpr int MAX_CELLS = (MAX_BOARD_WIDTH + 2 * BORDER) * (MAX_BOARD_HEIGHT + 2 * BORDER);

    int Index(std::int32_t x, std::int32_t y) const { return (y + BORDER) * stride + x + BORDER; }
    CellPos Square(int cell) const { return {cell % stride - BORDER, cell / stride - BORDER}; }

protected:
    // Lays the cells out for a board this wide.
    void SetWidth(std::int32_t width) { stride = width + 2 * BORDER; }

    int stride = 0;
};
