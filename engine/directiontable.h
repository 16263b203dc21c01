#pragma once

#include <array>
#include <cstdint>

struct Direction {
    std::int32_t dx;
    std::int32_t dy;
};

// The eight directions, diagonals first; a jump goes twice the step. Jumps use
// all eight when diagonal moves are on, else only the orthogonal ones.
inline constexpr std::array<Direction, 8> DirectionTable = {
    {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
inline constexpr int FIRST_ORTHOGONAL = 4;

inline constexpr int FirstJumpDirection(std::int32_t diagonal)
{
    return diagonal != 0 ? 0 : FIRST_ORTHOGONAL;
}
