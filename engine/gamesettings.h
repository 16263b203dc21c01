#pragma once

#include <array>
#include <cstdint>
#include <string>

inline constexpr int MAP_TEXT_SIZE = 64;  // bytes of the name and path fields, terminator included
inline constexpr int MAP_NAME_MAX = MAP_TEXT_SIZE - 1;

// The board sizes a map may give.
inline constexpr std::int32_t MIN_BOARD_WIDTH = 2;
inline constexpr std::int32_t MAX_BOARD_WIDTH = 20;
inline constexpr std::int32_t MIN_BOARD_HEIGHT = 2;
inline constexpr std::int32_t MAX_BOARD_HEIGHT = 15;

// Who plays a seat: a person at the board or the computer.
enum SeatKind : std::int32_t { SEAT_HUMAN = 0, SEAT_COMPUTER = 1 };

// The computer's levels by number, in menu order: the beginner that looks one
// move ahead, the look-ahead over its own moves and the search that also
// models the opponents; engine/seatkinds.h has a row for each level with how
// it chooses its moves. Only the rows' words are ever written down, so the
// numbers may move when a level comes in between.
enum ComputerLevel : std::int32_t { LEVEL_EASY = 0, LEVEL_SIMPLE = 1, LEVEL_STRONG = 2 };

struct GameSettings {
    std::int32_t playerCount = 2;
    std::int32_t piecesPerPlayer = 9;
    std::array<std::int32_t, 4> playerKinds = {SEAT_HUMAN, SEAT_COMPUTER, SEAT_COMPUTER, SEAT_COMPUTER};
    std::int32_t showHints = 1;
    std::int32_t diagonalMoves = 1;
    std::int32_t showPath = 0;
    std::int32_t showLastMove = 0;              // 1: the last move's squares are marked
    std::int32_t showTargets = 0;               // 1: target squares not yet filled are marked
    std::int32_t computerLevel = LEVEL_SIMPLE;  // of every computer player of a new game
    std::string mapName = "Default Name";       // bytes of the map file, at most MAP_NAME_MAX
    std::string mapPath = "map\\std.map";       // the last map that loaded, kept whole
};
