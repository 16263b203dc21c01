#pragma once

#include "engine/player.h"

#include <cstdint>

// The computer's choice worked out exactly as the rules word it: every move of
// every piece from its move list, each scored by its gain in distance to the
// target centre and in target squares, plus a quarter of the best such score
// of the player's next move, tried and taken back on the live board. Equal
// scores go to the later candidate when a fresh draw of the random source is
// odd. The engine's search must pick the same move with the same draws.
class ReferenceSearch {
public:
    explicit ReferenceSearch(Player& owner) : player(owner) {}

    // The move to play; false when no piece can move.
    bool Choose(PieceSlot& move);

private:
    std::int32_t BestMove(PieceSlot& move);
    std::int32_t BestForPiece(std::int32_t piece, CellPos& square);
    std::int32_t Score(const MoveNode& node, std::int32_t piece);
    std::int32_t FollowUp(const PieceSlot& move);

    Player& player;
    std::int32_t remaining = 0;
};
