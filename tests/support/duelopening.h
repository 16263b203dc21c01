#pragma once

#include "engine/cellgrid.h"

// The opening the window tests play on the small duel between two humans,
// players 1, 2, 1 and 2 in turn, each move a click on its two squares.
struct DuelStep {
    CellPos from;
    CellPos to;
};
inline constexpr DuelStep OPENING[] = {{{0, 1}, {0, 2}}, {{5, 3}, {5, 2}}, {{0, 2}, {0, 3}}, {{5, 2}, {4, 2}}};
