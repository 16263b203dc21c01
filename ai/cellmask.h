/*
 * Packs one bit per cell into 64-bit words, so callers can intersect sets a whole word at a time.
 */
#pragma once

#include <array>
#include <cstdint>

// A set of cells of the search board, by index.
class CellMask {
public:
    static constexpr int CAPACITY = 512;
    static constexpr int WORDS = CAPACITY / 64;

    void Clear() { words.fill(0); }
    // Cell 70 is bit 6 of word 1; the index is not checked against CAPACITY.
    void Add(int cell) { words[std::size_t(cell) >> 6] |= std::uint64_t(1) << (cell & 63); }
    bool Has(int cell) const { return (words[std::size_t(cell) >> 6] >> (cell & 63) & 1) != 0; }
    std::uint64_t Word(int index) const { return words[std::size_t(index)]; }

private:
    std::array<std::uint64_t, WORDS> words{};
};
