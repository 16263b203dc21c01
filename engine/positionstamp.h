#pragma once

#include <cstddef>
#include <cstdint>

class CGame;

// Which position a game is in, to tell whether something worked out for it
// still fits: a hash of the board and the player to move, and the count of
// moves played, which tells apart the same board met again later.
struct PositionStamp {
    std::uint64_t hash = 0;
    std::size_t moves = 0;
    friend bool operator==(const PositionStamp&, const PositionStamp&) = default;
};

PositionStamp StampPosition(const CGame& game);
