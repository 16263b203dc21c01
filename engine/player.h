#pragma once

#include "ai/movesearch.h"
#include "cellgrid.h"
#include "gamesettings.h"

#include <cstdint>
#include <memory>

class CGame;

// A square with an index; as a move, the destination and the piece that moves.
struct PieceSlot {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t index = -1;
};

struct SlotArray {
    std::unique_ptr<PieceSlot[]> slots;
    std::int32_t length = 0;

    PieceSlot& operator[](std::int32_t i) { return slots[i]; }
    const PieceSlot& operator[](std::int32_t i) const { return slots[i]; }
    void Allocate(std::int32_t n);
    void Reset();
};

class Player {
public:
    SlotArray pieces;
    MoveSearch search;
    CGame* game = nullptr;
    SlotArray targets;
    std::int8_t number = -1;
    std::int32_t pieceCount = 0;
    CellPos targetCenter;
    std::int32_t isComputer = 0;
    std::int32_t level = LEVEL_SIMPLE;  // how the computer plays this player

    Player() = default;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    bool Setup(CGame& owner, std::int8_t playerNumber);
    void Release();
    void CollectSquares(SlotArray& slots, const CellGrid& grid) const;
    bool MovePiece(CellPos to, CellPos from);
    void PlayMove(const PieceSlot& move);
    void ShiftPiece(const PieceSlot& move);
    bool HasWon() const;
    bool IsTarget(CellPos square) const;
    bool PlayComputerMove();
};

// The average square of the slots, each coordinate rounded down; (0, 0) for none.
CellPos Centroid(const SlotArray& slots);
