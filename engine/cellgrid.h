#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Cell codes: 0 an empty square, 1 to 4 a player's piece (or target square),
// 5 to 8 a piece of no player, 255 no square (also everything outside the grid).
inline constexpr std::uint8_t CELL_EMPTY = 0;
inline constexpr std::uint8_t CELL_NONE = 255;

struct CellPos {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(CellPos, CellPos) = default;
};

// Chebyshev distance: 1 for any of the eight neighbours.
std::int32_t Distance(CellPos a, CellPos b);
// A square as records and messages name it: column letter from `a` at the
// left, row number from 1 at the top, "c3".
std::string SquareName(CellPos square);

struct MoveList;
struct MoveNode;
template <typename Node>
class RingList;

// A row-major byte grid: the cell of column x, row y is cells[y * width + x].
struct CellGrid {
    std::vector<std::uint8_t> cells;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t diagonal = 0;  // jumps may go diagonally; set by GenerateMoves, and on a game's board by each new game

    CellGrid() = default;
    CellGrid(const CellGrid&) = delete;  // copy only through Assign
    CellGrid& operator=(const CellGrid&) = delete;

    bool HasStorage() const { return !cells.empty(); }

    void Resize(std::int32_t newWidth, std::int32_t newHeight);
    void Free();
    std::uint8_t Get(std::int32_t x, std::int32_t y) const;
    void Set(std::int32_t x, std::int32_t y, std::uint8_t code);
    std::int32_t Count(std::uint8_t code) const;
    void Assign(const CellGrid& source);

    // Fills one row from a map file line: '1'..'8' pieces, '.' empty, anything else no square.
    void ParseRow(std::int32_t row, std::string_view text);

    void GenerateMoves(CellPos origin, MoveList& list, std::int32_t diagonalMoves);
    void AddSteps(CellPos origin, MoveList& list);
    void AddJumps(CellPos from, MoveList& list, std::int32_t depth);
    void ApplyMove(CellPos to, CellPos from);
    void WriteDepths(RingList<MoveNode>& nodes);
};
