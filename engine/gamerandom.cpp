#include "gamerandom.h"

#include <algorithm>

namespace {

// The seeding recurrence, 16807 * r mod (2^31 - 1), kept within 32 bits the
// way glibc computes it, signed words and all, so large seeds agree too.
constexpr std::int64_t MULTIPLIER = 16807;
constexpr std::int64_t MODULUS = 2147483647;
constexpr std::int64_t QUOTIENT = 127773;  // MODULUS / MULTIPLIER
constexpr std::int64_t REMAINDER = 2836;   // MODULUS % MULTIPLIER

}  // namespace

void GameRandom::Seed(std::uint32_t given)
{
    seededWith = given;
    everSeeded = true;
    std::array<std::int32_t, DEGREE> state{};
    state[0] = static_cast<std::int32_t>(given == 0 ? 1 : given);
    std::int32_t word = state[0];
    for (std::size_t i = 1; i < DEGREE; ++i) {
        const std::int64_t hi = word / QUOTIENT;
        const std::int64_t lo = word % QUOTIENT;
        word = static_cast<std::int32_t>(MULTIPLIER * lo - REMAINDER * hi);
        if (word < 0)
            word += static_cast<std::int32_t>(MODULUS);
        state[i] = word;
    }
    // As a sequence, the state is r[3..30] followed by r[0..2] again: the
    // first new word adds r[0] to r[3], where glibc's front pointer starts.
    for (std::size_t i = 0; i < DEGREE; ++i)
        words[BLOCK + i] = static_cast<std::uint32_t>(state[(i + SEPARATION) % DEGREE]);
    next = words.size();
    blocks = 0;
    // Refill moves the last DEGREE words to the front before making a block.
    Advance(std::uint64_t(DISCARDED_ROUNDS) * DEGREE);
}

void GameRandom::Refill()
{
    std::copy(words.end() - DEGREE, words.end(), words.begin());
    // The three words the next ones add to stay in registers: read back
    // from memory, each would wait on a store still on its way.
    static_assert(SEPARATION == 3);
    std::uint32_t a = words[DEGREE - SEPARATION];
    std::uint32_t b = words[DEGREE - SEPARATION + 1];
    std::uint32_t c = words[DEGREE - SEPARATION + 2];
    std::size_t i = DEGREE;
    for (; i + SEPARATION <= words.size(); i += SEPARATION) {
        words[i] = a += words[i - DEGREE];
        words[i + 1] = b += words[i + 1 - DEGREE];
        words[i + 2] = c += words[i + 2 - DEGREE];
    }
    for (; i < words.size(); ++i) {
        words[i] = a += words[i - DEGREE];
        a = b;
        b = c;
    }
    next = DEGREE;
    ++blocks;
}

void GameRandom::Skip(std::uint64_t count)
{
    if (source != nullptr) {
        for (; count > 0; --count)
            source();
        return;
    }
    Advance(count);
}

void GameRandom::Advance(std::uint64_t count)
{
    while (count > words.size() - next) {
        count -= words.size() - next;
        Refill();
    }
    next += static_cast<std::size_t>(count);
}

GameRandom::Position GameRandom::Where() const
{
    const std::uint64_t made = blocks * BLOCK - (words.size() - next);
    return {made - std::uint64_t(DISCARDED_ROUNDS) * DEGREE, seededWith, everSeeded};
}

void GameRandom::MoveTo(const Position& position)
{
    Position now = Where();
    if (position.seed != now.seed || position.drawn < now.drawn) {
        Seed(position.seed);
        now = Where();
    }
    everSeeded = position.seeded;
    Advance(position.drawn - now.drawn);
}
