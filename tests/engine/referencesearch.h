#pragma once

#include "engine/player.h"

#include <cstdint>

// The computer's search written out plainly, move list by move list on the
// live board, as the rules state it; the fast search must choose exactly as it
// does, drawing the same random numbers in the same order.
class ReferenceSearch {
public:
    explicit ReferenceSearch(Player& owner);

    // The move the computer would play, or false when no piece can move.
    bool Choose(PieceSlot& move);

private:
    std::int32_t BestMove(PieceSlot& move);
    std::int32_t BestMoveForPiece(std::int32_t piece, CellPos& square);
    std::int32_t Evaluate(const MoveNode& node, std::int32_t piece);
    std::int32_t LookAhead(const PieceSlot& move);

    Player& player;
    std::int32_t remaining = 0;
};

// Random sources for tests: a counter-driven generator whose position can be
// read back, so two searches can be compared draw by draw.
struct TestRandom {
    static void Start(unsigned seed);
    static unsigned Draws();
    static int Next();
};
