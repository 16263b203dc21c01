/*
 * Keeps a bit matrix of cells by pieces in one vector, with each cell's words side by side. Resize
 * must come first, as it sets the words per cell that the indexing uses, and it empties every set.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// For every cell of the search board, a set of the player's pieces by index,
// as words of bits.
class PieceSets {
public:
    static constexpr std::int32_t WORD_BITS = 64;

    void Resize(int cells, std::int32_t pieces)
    {
        // Rounds up: 64 pieces need one word, 65 need two, none need none.
        words = (pieces + WORD_BITS - 1) / WORD_BITS;
        bits.assign(std::size_t(cells) * std::size_t(words), 0);
    }
    int Words() const { return words; }
    void Add(int cell, std::int32_t piece) { bits[Slot(cell, piece)] |= Bit(piece); }
    void Remove(int cell, std::int32_t piece) { bits[Slot(cell, piece)] &= ~Bit(piece); }
    std::uint64_t Word(int cell, int word) const
    {
        return bits[std::size_t(cell) * std::size_t(words) + std::size_t(word)];
    }

    static std::uint64_t Bit(std::int32_t piece) { return std::uint64_t(1) << (piece % WORD_BITS); }

private:
    std::size_t Slot(int cell, std::int32_t piece) const
    {
        // With two words per cell, piece 70 of cell 5 is in bits[11].
        return std::size_t(cell) * std::size_t(words) + std::size_t(piece / WORD_BITS);
    }

    int words = 0;
    std::vector<std::uint64_t> bits;
};
