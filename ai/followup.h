#pragma once

#include <cstdint>

// What a follow-up move contributes to the score of the move before it: the
// best score, and how many candidates tied with the best so far on the way
// there (each of those ties draws one random number).
struct FollowUp {
    static constexpr std::int32_t NONE = -100000;  // no move at all

    std::int32_t best = NONE;
    std::int32_t ties = 0;

    void Take(std::int32_t score)
    {
        ties += score == best ? 1 : 0;
        best = score > best ? score : best;
    }
};
