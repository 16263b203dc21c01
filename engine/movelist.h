#pragma once

#include "cellgrid.h"
#include "ringlist.h"

#include <cstdint>

// One square a piece can reach, with the number of jumps by which the search
// first reached it (1 for a single step).
struct MoveNode {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t depth = 0;
    MoveNode* next = nullptr;
};

using Path = RingList<MoveNode>;

struct MoveList {
    CellPos origin;
    RingList<MoveNode> nodes;

    // Index from the head of the first node at the square, or -1.
    std::int32_t IndexOf(CellPos square) const;
};

// Rebuilds the square-by-square path of a listed move: the destination at the
// head, the origin at the tail. False when the destination is not listed or the
// list does not match the board (nothing is appended then). Leaves the list's
// cursor at its head.
bool BuildPath(const CellGrid& board, MoveList& moves, CellPos to, Path& path);
