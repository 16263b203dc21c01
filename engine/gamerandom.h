#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The numbers that break the computer's ties. A game's sequence is the one the
// C library's rand() gives on glibc: the additive feedback generator of
// random(), r[i] = r[i-3] + r[i-31] over 31 words, each value r >> 1. Each game
// owns one, so two games in two threads never share a state, and there is no
// lock on the way: a computer move draws hundreds of numbers.
//
// Values are made a block at a time; drawing reads the next one, and skipping
// values whose choice is thrown away only moves the read position.
//
// Where a generator stands is its seed and the count of values drawn since:
// a few bytes that a game's history keeps per move instead of the whole state.
class GameRandom {
public:
    // rand() before any srand() gives the sequence of srand(1).
    static constexpr std::uint32_t UNSEEDED = 1;

    struct Position {
        std::uint64_t drawn = 0;  // values drawn since the seed was set
        std::uint32_t seed = UNSEEDED;
        bool seeded = false;  // false: never seeded, which draws as seed UNSEEDED does
        bool operator==(const Position&) const = default;
    };

    // The test seam: while set, every value comes from here instead.
    using Source = int (*)();
    Source source = nullptr;

    GameRandom()
    {
        Seed(UNSEEDED);
        everSeeded = false;
    }
    explicit GameRandom(std::uint32_t seed) { Seed(seed); }

    // The state srand(seed) would set.
    void Seed(std::uint32_t seed);

    // The value rand() would return next.
    int Next()
    {
        if (source != nullptr) [[unlikely]]
            return source();
        if (next == words.size()) [[unlikely]]
            Refill();
        return static_cast<int>(words[next++] >> 1);
    }

    // Moves on as if Next() had been called count times.
    void Skip(std::uint64_t count);

    // Values drawn from a test source leave the position where it was.
    Position Where() const;
    // Takes the state of that position: drawing on from here when it lies
    // ahead, else from the seed again. A test source stays in place.
    void MoveTo(const Position& position);

    bool operator==(const GameRandom& other) const = default;

private:
    static constexpr std::size_t DEGREE = 31;
    static constexpr std::size_t SEPARATION = 3;
    static constexpr std::size_t BLOCK = 8 * DEGREE;
    static constexpr int DISCARDED_ROUNDS = 10;  // srand() throws away 10 * 31 values

    void Refill();
    // Skip without the test source.
    void Advance(std::uint64_t count);

    // The last DEGREE words before the block, then the block itself.
    std::array<std::uint32_t, DEGREE + BLOCK> words{};
    std::size_t next = 0;
    std::uint64_t blocks = 0;  // made since the seed, the discarded ones included
    std::uint32_t seededWith = UNSEEDED;
    bool everSeeded = false;
};
