#pragma once

#include "cellmask.h"

#include <algorithm>
#include <array>
#include <cstdint>

// A set of cells that all lie near one cell: three words of a CellMask,
// enough for every cell up to 63 indices either side of it.
class CellWindow {
public:
    static constexpr int WORDS = 3;
    static constexpr int REACH = 63;

    void Centre(int cell)
    {
        first = std::min(std::max(cell - REACH, 0) >> 6, CellMask::WORDS - WORDS);
        bits.fill(0);
    }
    // Adds the cell only when the flag says so, without a branch.
    void AddIf(int cell, bool present)
    {
        bits[std::size_t((cell >> 6) - first)] |= std::uint64_t(present) << (cell & 63);
    }
    bool Meets(const CellMask& mask) const
    {
        return ((mask.Word(first) & bits[0]) | (mask.Word(first + 1) & bits[1]) | (mask.Word(first + 2) & bits[2])) !=
               0;
    }

private:
    int first = 0;
    std::array<std::uint64_t, WORDS> bits{};
};
