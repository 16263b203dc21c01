/*
 * Checks the game's random generator: its values against the C library's rand() where glibc is
 * used, skipping against drawing, a test source in place of its values, and positions it can
 * return to. The first test reseeds the process-wide rand(); the others use only generators of
 * their own.
 */
#include "engine/gamerandom.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#ifdef __GLIBC__

TEST(GameRandom, DrawsWhatRandDrawsAfterTheSameSeed)
{
    // rand() before any srand() is rand() after srand(1), which is what an unseeded game draws.
    struct Case {
        std::uint32_t seed;
        int values;
    };
    for (Case c :
         {Case{GameRandom::UNSEEDED, 10'000'000}, Case{0, 100'000}, Case{2, 100'000}, Case{4'000'000'000u, 100'000}}) {
        SCOPED_TRACE(c.seed);
        std::srand(c.seed);
        GameRandom random = c.seed == GameRandom::UNSEEDED ? GameRandom() : GameRandom(c.seed);
        int i = 0;
        // Stops at the first mismatch, so i is its index, or c.values when all agree.
        while (i < c.values && random.Next() == std::rand())
            ++i;
        EXPECT_EQ(i, c.values) << "first difference at value " << i;
    }
}

#endif

TEST(GameRandom, SkippingEqualsDrawing)
{
    // Counts that end inside a block, on its last value, and several blocks on.
    for (std::uint64_t count : {0u, 1u, 247u, 248u, 249u, 500u, 3000u}) {
        SCOPED_TRACE(count);
        for (int offset : {0, 5, 247}) {
            GameRandom drawn, skipped;
            for (int i = 0; i < offset; ++i) {
                drawn.Next();
                skipped.Next();
            }
            for (std::uint64_t i = 0; i < count; ++i)
                drawn.Next();
            skipped.Skip(count);
            EXPECT_EQ(skipped.Next(), drawn.Next()) << "after " << offset;
        }
    }
}

TEST(GameRandom, ATestSourceReplacesEveryValue)
{
    static int calls = 0;
    GameRandom random;
    random.source = [] { return ++calls; };
    EXPECT_EQ(random.Next(), 1);
    // Skipping calls the source too: it uses up 2, 3 and 4, so the next value is 5.
    random.Skip(3);
    EXPECT_EQ(random.Next(), 5);
}

TEST(GameRandom, APositionIsItsSeedAndTheValuesDrawnAndGivesTheStateBack)
{
    GameRandom unseeded;
    EXPECT_EQ(unseeded.Where(), (GameRandom::Position{0, GameRandom::UNSEEDED, false}));
    GameRandom random(42);
    std::vector<GameRandom> states;
    std::vector<GameRandom::Position> positions;
    for (std::uint64_t count : {0u, 1u, 246u, 1u, 1u, 3000u, 248u}) {
        random.Skip(count);
        states.push_back(random);
        positions.push_back(random.Where());
        // Draws one value past each recorded position. The positions are thus 0, 2, 249, 251, 253,
        // 3254 and 3503 values in; the sum below counts six of these draws.
        random.Next();
    }
    EXPECT_EQ(positions.back().drawn, 0u + 1 + 246 + 1 + 1 + 3000 + 248 + 6);
    EXPECT_EQ(positions.back().seed, 42u);
    EXPECT_TRUE(positions.back().seeded);
    // Back and forth, from wherever the generator stands, and from another seed.
    GameRandom moved(7);
    moved.Skip(5000);
    for (std::size_t i : {6u, 0u, 3u, 4u, 1u, 5u, 2u}) {
        moved.MoveTo(positions[i]);
        EXPECT_TRUE(moved == states[i]) << i;
    }
    // A test source stays and the position with it.
    static int calls = 0;
    moved.source = [] { return ++calls; };
    // Moving calls no source, and values from the source do not advance the position.
    moved.MoveTo(positions[6]);
    EXPECT_EQ(moved.Next(), 1);
    EXPECT_EQ(moved.Where(), positions[6]);
}
