#pragma once

#include <array>
#include <cstdint>

// A set of cells of the search board, by index.
class CellMask {
public:
    static constexpr int CAPACITY = 512;

    void Clear() { words.fill(0); }
    void Add(int cell) { words[std::size_t(cell) >> 6] |= std::uint64_t(1) << (cell & 63); }
    bool Has(int cell) const { return (words[std::size_t(cell) >> 6] >> (cell & 63) & 1) != 0; }

private:
    std::array<std::uint64_t, CAPACITY / 64> words{};
};
