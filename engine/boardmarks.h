#pragma once

#include "cellgrid.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// What one square shows over its picture. Each mark holds the number of the
// player it is drawn for, 0 for none.
struct SquareMarks {
    std::uint8_t lastMove = 0;  // the origin or destination of the last move, for its mover
    std::uint8_t target = 0;    // a target square that its player has not filled yet
    std::uint8_t hint = 0;      // the destination of the suggested move
    friend bool operator==(const SquareMarks&, const SquareMarks&) = default;
};

// The marks of a whole board, row-major like its cells.
struct BoardMarks {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<SquareMarks> squares;

    // Every square of a board of that size without marks.
    void Reset(std::int32_t newWidth, std::int32_t newHeight)
    {
        width = newWidth;
        height = newHeight;
        squares.assign(std::size_t(width * height), SquareMarks{});
    }
    SquareMarks& At(CellPos square) { return squares[std::size_t(square.y * width + square.x)]; }
    const SquareMarks& At(CellPos square) const { return squares[std::size_t(square.y * width + square.x)]; }
    friend bool operator==(const BoardMarks&, const BoardMarks&) = default;
};
