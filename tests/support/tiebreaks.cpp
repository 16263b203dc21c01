/*
 * Computes draws from a seeded base and a counter, both shared by the whole process, so Install
 * must come before a sequence that is to be repeated.
 */
#include "tiebreaks.h"

namespace {

constexpr std::uint64_t GOLDEN = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t MIX_1 = 0xBF58476D1CE4E5B9ull;
constexpr std::uint64_t MIX_2 = 0x94D049BB133111EBull;
constexpr int VALUE_BITS = 31;

std::uint64_t base = 0;
std::uint64_t position = 0;

}  // namespace

namespace TieBreaks {

void Install(std::uint64_t seed)
{
    base = seed * GOLDEN;
    position = 0;
}

int Draw()
{
    // splitmix64 of the position: every draw independent of the ones before.
    std::uint64_t z = base + ++position * GOLDEN;
    z = (z ^ (z >> 30)) * MIX_1;
    z = (z ^ (z >> 27)) * MIX_2;
    z ^= z >> 31;
    // Keeping the top 31 bits, a shift by 33, makes the result fit a non-negative int.
    return static_cast<int>(z >> (64 - VALUE_BITS));
}

std::uint64_t Position()
{
    return position;
}

void Rewind(std::uint64_t to)
{
    position = to;
}

}  // namespace TieBreaks
