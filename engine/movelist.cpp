#include "movelist.h"

#include "directiontable.h"

std::int32_t MoveList::IndexOf(CellPos square) const
{
    std::int32_t i = 0;
    for (const MoveNode& node : nodes) {
        if (node.x == square.x && node.y == square.y)
            return i;
        ++i;
    }
    return -1;
}

namespace {

bool Inside(const CellGrid& grid, std::int32_t x, std::int32_t y)
{
    return x >= 0 && x < grid.width && y >= 0 && y < grid.height;
}

// Depths are written into a scratch grid of the board's size, so every listed
// square must lie on it.
bool FitsBoard(const CellGrid& board, const MoveList& moves)
{
    if (!Inside(board, moves.origin.x, moves.origin.y))
        return false;
    for (const MoveNode& node : moves.nodes)
        if (!Inside(board, node.x, node.y))
            return false;
    return true;
}

// The square one jump nearer the origin, found by its depth; false when none
// qualifies, which happens only for a list that does not match the board.
bool StepBack(const CellGrid& board, const CellGrid& depths, CellPos& current, std::int32_t depth)
{
    for (const Direction& d : DirectionTable) {
        if (static_cast<std::int8_t>(board.Get(current.x + d.dx, current.y + d.dy)) <= 0)
            continue;
        CellPos before{current.x + 2 * d.dx, current.y + 2 * d.dy};
        if (static_cast<std::int8_t>(depths.Get(before.x, before.y)) == depth - 1) {
            current = before;
            return true;
        }
    }
    return false;
}

}  // namespace

bool BuildPath(const CellGrid& board, MoveList& moves, CellPos to, Path& path)
{
    std::int32_t index = moves.IndexOf(to);
    if (index < 0)
        return false;
    if (Distance(to, moves.origin) <= 1) {
        path.Append({to.x, to.y, 0, nullptr});
        path.Append({moves.origin.x, moves.origin.y, 0, nullptr});
        return true;
    }
    if (!FitsBoard(board, moves))
        return false;
    CellGrid depths;
    depths.Resize(board.width, board.height);
    depths.WriteDepths(moves.nodes);
    depths.Set(moves.origin.x, moves.origin.y, 0);

    path.Append({to.x, to.y, 0, nullptr});
    CellPos current = to;
    for (std::int32_t depth = moves.nodes.At(index)->depth; depth > 0; --depth) {
        if (!StepBack(board, depths, current, depth)) {
            path.Clear();
            return false;
        }
        path.Append({current.x, current.y, 0, nullptr});
    }
    if (current != moves.origin) {
        path.Clear();
        return false;
    }
    return true;
}
