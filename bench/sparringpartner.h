#pragma once

#include "ai/strongsearch.h"

#include <cstdint>

// The strong search as the game offered it before four-player games weighed
// the rival less: a bench's opponent to measure the strong level against,
// never a level of the game.
struct SparringPartner {
    static constexpr std::int64_t WORK_BUDGET = 3'000'000;

    static StrongSearch::Style Style()
    {
        StrongSearch::Style style;
        style.rivalWeight.fill(StrongSearch::Style::FULL_WEIGHT);
        return style;
    }
    static StrongSearch::Limits Limits() { return {WORK_BUDGET}; }
};
