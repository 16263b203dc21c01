#pragma once

#include <cstdint>

// How a game stands: in play, won by `player`, or over because `player`,
// whose turn it is, has no move. The rules decide it, and whoever needs to
// know asks the game.
struct GameStanding {
    enum class End : std::int8_t { NONE, WON, STUCK };

    End end = End::NONE;
    std::int8_t player = 0;

    bool Over() const { return end != End::NONE; }
    friend bool operator==(const GameStanding&, const GameStanding&) = default;
};
