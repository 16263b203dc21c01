#pragma once

#include "engine/cgame.h"

#include <cstdint>
#include <cstdio>

// How one game ended.
struct GameResult {
    enum class End { WON, STUCK, LIMIT };

    End end = End::LIMIT;
    std::int8_t player = 0;  // the winner, or the player left without a move
    std::int32_t moves = 0;

    bool operator==(const GameResult&) const = default;
};

// A game in which the computer plays every player, through the same turn flow
// as on screen, writing each move as it is shown when it has somewhere to
// write to.
class SelfPlayGame : public CGame {
public:
    explicit SelfPlayGame(std::FILE* output = nullptr);

    // Plays until a win, a player without a move, or the move limit; writes
    // the opening and closing lines with the moves.
    GameResult Play(std::int32_t maxMoves);

    void ShowCell(CellPos square, std::int32_t kind, std::int32_t value, std::int32_t delay) override;

private:
    std::FILE* out;
    std::int32_t moveCount = 0;
    CellPos emptied;  // the square a move leaves, shown just before its destination
};
