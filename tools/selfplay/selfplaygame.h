#pragma once

#include "engine/cgame.h"

#include <cstdint>
#include <cstdio>

// A game in which the computer plays every player, through the same turn flow
// as on screen, writing each move as it is shown.
class SelfPlayGame : public CGame {
public:
    explicit SelfPlayGame(std::FILE* output);

    // Plays until a win, a player without a move, or the move limit; writes
    // the closing line.
    void Play(std::int32_t maxMoves);

    void ShowCell(CellPos square, std::int32_t kind, std::int32_t value, std::int32_t delay) override;

private:
    std::FILE* out;
    std::int32_t moveCount = 0;
    CellPos emptied;  // the square a move leaves, shown just before its destination
};
