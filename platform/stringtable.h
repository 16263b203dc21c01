#pragma once

#include <string>

inline constexpr int IDS_TURN = 1;    // "Ходит игрок %d "
inline constexpr int IDS_WINNER = 2;  // "Победил игрок %d "

// The string table entry in the player's language, its %d replaced by one
// number; empty for an unknown id.
std::string FormatString(int id, int value);
