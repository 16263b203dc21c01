#pragma once

#include "cellmask.h"
#include "followup.h"

#include <algorithm>
#include <array>
#include <cstdint>

// The squares one piece can reach, in the order the move generator lists
// them, and the squares its jump search went from: the origin and every
// landing.
struct ReachList {
    // 8 steps and at most 79 landings (one parity class of a 20 by 15 board, less the origin).
    static constexpr int CAPACITY = 88;

    std::array<std::uint16_t, CAPACITY> cells;
    // Each landing's number of jumps from the origin in the search that found it.
    std::array<std::uint8_t, CAPACITY> depths;
    std::int32_t count = 0;
    std::int32_t stepCount = 0;  // the steps come first, then the landings
    FollowUp afterSteps;         // the steps scored as follow-ups
    // Each step's score in table order, below anything where the neighbour is taken.
    std::array<std::int32_t, 8> stepScores;
    std::array<FollowUp, 8> beforeStep;  // the steps' follow-up score before each of them
    CellMask sources;

    // The position of a landing in the list, or -1.
    std::int32_t LandingAt(int cell) const
    {
        for (std::int32_t k = stepCount; k < count; ++k)
            if (cells[std::size_t(k)] == cell)
                return k;
        return -1;
    }
    // Whether the search found nothing new from the landing: the next one, if
    // any, was found from a square before it.
    bool DeadEnd(std::int32_t k) const
    {
        return k + 1 == count || depths[std::size_t(k + 1)] <= depths[std::size_t(k)];
    }

    void StartSources(int cell)
    {
        sources.Clear();
        sources.Add(cell);
    }
};
