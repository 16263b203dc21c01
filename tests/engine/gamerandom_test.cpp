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
    random.Skip(3);
    EXPECT_EQ(random.Next(), 5);
}
