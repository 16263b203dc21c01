/*
 * Keeps a board as bytes and lists where a piece on it can go. GenerateMoves gathers single steps,
 * then chains of jumps, and uses the grid itself to remember the squares reached, so the board
 * changes while it runs and is put back before it returns. Get answers CELL_NONE for anything
 * outside, but Set checks nothing, so its callers must pass squares that exist.
 */
#include "cellgrid.h"

#include "directiontable.h"
#include "movelist.h"

#include <algorithm>
#include <cstdlib>

std::int32_t Distance(CellPos a, CellPos b)
{
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

std::string SquareName(CellPos square)
{
    return std::string(1, static_cast<char>('a' + square.x)) + std::to_string(square.y + 1);
}

void CellGrid::Resize(std::int32_t newWidth, std::int32_t newHeight)
{
    width = newWidth;
    height = newHeight;
    // A zero or negative size leaves no cells, though the size fields still take it.
    std::size_t size = newWidth > 0 && newHeight > 0 ? std::size_t(newWidth) * std::size_t(newHeight) : 0;
    std::vector<std::uint8_t>(size, CELL_NONE).swap(cells);
}

void CellGrid::Free()
{
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<std::uint8_t>().swap(cells);
}

std::uint8_t CellGrid::Get(std::int32_t x, std::int32_t y) const
{
    // A grid without storage keeps its size fields, so they alone do not guard the read.
    if (x < 0 || x >= width || y < 0 || y >= height || cells.empty())
        return CELL_NONE;
    return cells[std::size_t(y) * std::size_t(width) + std::size_t(x)];
}

void CellGrid::Set(std::int32_t x, std::int32_t y, std::uint8_t code)
{
    cells[std::size_t(y) * std::size_t(width) + std::size_t(x)] = code;
}

std::int32_t CellGrid::Count(std::uint8_t code) const
{
    return static_cast<std::int32_t>(std::count(cells.begin(), cells.end(), code));
}

void CellGrid::Assign(const CellGrid& source)
{
    if (this == &source)
        return;
    width = source.width;
    height = source.height;
    cells = source.cells;  // reuses the storage when the sizes agree
    diagonal = source.diagonal;
}

void CellGrid::ParseRow(std::int32_t row, std::string_view text)
{
    if (row < 0 || row >= height)
        return;
    // Other characters, and columns past a short line's end, leave the cell as it was: no square
    // only if the grid was just resized.
    for (std::int32_t i = 0; i < width && std::size_t(i) < text.size(); ++i) {
        char c = text[std::size_t(i)];
        if (c >= '1' && c <= '8')
            Set(i, row, static_cast<std::uint8_t>(c - '0'));
        else if (c == '.')
            Set(i, row, CELL_EMPTY);
    }
}

void CellGrid::GenerateMoves(CellPos origin, MoveList& list, std::int32_t diagonalMoves)
{
    diagonal = diagonalMoves;
    list.nodes.Clear();
    list.origin = origin;
    // Steps go first, as the jump search hides the squares it lands on. The piece stays on its
    // origin, so no chain can end there.
    AddSteps(origin, list);
    AddJumps(origin, list, 1);
    // Take the visit marks of the jump search off again.
    for (const MoveNode& node : list.nodes)
        Set(node.x, node.y, CELL_EMPTY);
}

void CellGrid::AddSteps(CellPos origin, MoveList& list)
{
    for (const Direction& d : DirectionTable) {
        std::int32_t x = origin.x + d.dx;
        std::int32_t y = origin.y + d.dy;
        if (Get(x, y) == CELL_EMPTY)
            list.nodes.Append({x, y, 1, nullptr});
    }
}

void CellGrid::AddJumps(CellPos from, MoveList& list, std::int32_t depth)
{
    for (int i = FirstJumpDirection(diagonal); i < int(DirectionTable.size()); ++i) {
        const Direction& d = DirectionTable[std::size_t(i)];
        // Only a piece can be jumped over: holes and the outside read as -1.
        if (static_cast<std::int8_t>(Get(from.x + d.dx, from.y + d.dy)) <= 0)
            continue;
        // From {2, 2} over a piece on {3, 2} the landing is {4, 2}.
        CellPos landing{from.x + 2 * d.dx, from.y + 2 * d.dy};
        if (Get(landing.x, landing.y) != CELL_EMPTY)
            continue;
        list.nodes.Append({landing.x, landing.y, depth, nullptr});
        // Marked before going deeper, a square is landed on once, which ends the recursion. Its
        // depth is that of the first route found, not of the shortest.
        Set(landing.x, landing.y, CELL_NONE);
        AddJumps(landing, list, depth + 1);
    }
}

// The destination comes first. Equal squares would wipe out the piece.
void CellGrid::ApplyMove(CellPos to, CellPos from)
{
    Set(to.x, to.y, Get(from.x, from.y));
    Set(from.x, from.y, CELL_EMPTY);
}

void CellGrid::WriteDepths(RingList<MoveNode>& nodes)
{
    // A square listed twice, as a step and as a landing, keeps the depth written last.
    for (const MoveNode& node : nodes)
        Set(node.x, node.y, static_cast<std::uint8_t>(node.depth));
    // Where a walk through the cursor would have left it.
    nodes.cursor = nodes.head;
}
