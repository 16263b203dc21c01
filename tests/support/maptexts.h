#pragma once

#include <string_view>

// Map files for the tests, small enough to reason about.

// 5 by 4 squares: 160 pixels wide with a 32-pixel skin, below the window's minimum.
inline constexpr std::string_view NARROW_MAP =
    "Narrow\n5\n4\n2\n1\nstart\n1....\n.....\n.....\n....2\ntarget\n2....\n.....\n.....\n....1\n";

// 6 by 5 squares, two players of three pieces; the target layout differs from the start.
inline constexpr std::string_view DUEL_MAP = "Small duel\n6\n5\n2\n3\nstart\n11x...\n1.....\n......\n.....2\n...x22\n"
                                             "target\n22x...\n2.....\n......\n.....1\n...x11\n";

// 8 by 6 squares, named in Windows-1251: "Поле" (field).
inline constexpr std::string_view WIDE_MAP =
    "\xcf\xee\xeb\xe5\n8\n6\n2\n1\nstart\n1.......\n........\n........\n........\n........\n.......2\n"
    "target\n2.......\n........\n........\n........\n........\n.......1\n";

// 6 by 2 squares: player 1 at the left end of a row of hurdles (pieces of no
// player) can only jump, over the first hurdle, then over the second. Player 2
// waits below.
inline constexpr std::string_view HURDLES_MAP = "Hurdles\n6\n2\n2\n1\nstart\n15.5..\nxxxx.2\ntarget\n.....1\n2.....\n";

// Refused by the checks: five players.
inline constexpr std::string_view BAD_MAP = "Too many\n5\n4\n5\n1\nstart\n1....\n.....\n.....\n....2\n"
                                            "target\n2....\n.....\n.....\n....1\n";
