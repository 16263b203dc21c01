#pragma once

#include "ai/strongsearch.h"

#include <cstdint>

// The strong search as the game offered it before four-player games weighed
// the rival less, games of more than two the piece farthest behind more and
// searched only their largest gains below the first level: a
// bench's opponent to measure the strong level against, never a level of the
// game.
struct SparringPartner {
    static constexpr std::int64_t WORK_BUDGET = 3'000'000;
    static constexpr std::int32_t LAG_WEIGHT = 4;

    static StrongSearch::Style Style()
    {
        StrongSearch::Style style;
        style.rivalWeight.fill(StrongSearch::Style::FULL_WEIGHT);
        style.lagWeight.fill(LAG_WEIGHT);
        style.ownMoves.fill(StrongSearch::Style::EVERY_MOVE);
        return style;
    }
    static StrongSearch::Limits Limits() { return {WORK_BUDGET}; }
};
