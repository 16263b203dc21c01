#pragma once

#include "strongboard.h"

#include <cstdint>
#include <vector>

// What the strong search learnt about positions it has searched, by hash: the
// score to a depth, whether it is exact or a bound, and the best move found,
// which is tried first when the position comes again. Each search starts
// afresh (a new age makes every older entry a miss), so what a search chooses
// depends only on the position it was given.
class TranspositionTable {
public:
    enum Bound : std::uint8_t { EXACT, LOWER, UPPER };

    struct Entry {
        std::uint64_t key = 0;
        std::int32_t score = 0;
        StrongMove move;
        std::int16_t depth = 0;
        Bound bound = EXACT;
        std::uint8_t age = 0;
    };

    static constexpr int SIZE_BITS = 17;

    TranspositionTable();

    void NewSearch();
    // The entry for the key, or nullptr.
    const Entry* Find(std::uint64_t key) const;
    // Keeps the entry unless its slot holds a deeper one of this search.
    void Store(const Entry& entry);

private:
    Entry& Slot(std::uint64_t key) { return entries[std::size_t(key & MASK)]; }

    static constexpr std::uint64_t MASK = (std::uint64_t(1) << SIZE_BITS) - 1;

    std::vector<Entry> entries;
    std::uint8_t age = 0;
};
