#pragma once

#include "cellmask.h"
#include "followup.h"

#include <array>
#include <cstdint>

// The squares one piece can reach, in the order the move generator lists
// them, and the squares its jump search went from: the origin and every
// landing.
struct ReachList {
    // 8 steps and at most 79 landings (one parity class of a 20 by 15 board, less the origin).
    static constexpr int CAPACITY = 88;

    std::array<std::uint16_t, CAPACITY> cells;
    std::int32_t count = 0;
    std::int32_t stepCount = 0;  // the steps come first, then the landings
    FollowUp afterSteps;         // the steps scored as follow-ups
    CellMask sources;
};
