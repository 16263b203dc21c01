#pragma once

#include <cstdint>

class CGame;
class Player;
struct MoveNode;
struct PieceSlot;
struct CellPos;

// The computer's two-ply look-ahead over its own moves. It tries each move on
// the live board and takes it back, never copying the board.
class MoveSearch {
public:
    static constexpr std::int32_t NO_MOVE = -100000;
    static constexpr std::int32_t LOOK_AHEAD_DEPTH = 2;

    CGame* game = nullptr;
    Player* player = nullptr;
    std::int32_t pieceCount = 0;
    std::int32_t depth = LOOK_AHEAD_DEPTH;
    std::int32_t remaining = 0;

    void Init(Player& owner);
    bool MakeMove();
    std::int32_t BestMove(PieceSlot& move);
    std::int32_t BestMoveForPiece(std::int32_t piece, CellPos& square);
    std::int32_t Evaluate(const MoveNode& node, std::int32_t piece);
    std::int32_t LookAhead(const PieceSlot& move);
};

// The tie-break source: the C library's rand() unless a test installs another.
using RandomSource = int (*)();
void SetRandomSource(RandomSource source);  // nullptr restores rand()
