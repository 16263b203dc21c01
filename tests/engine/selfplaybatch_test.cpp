/*
 * Checks that a batch of self-played games gives the same results as playing each game alone with
 * its own seed. SingleRun supplies the expected results by reading a game's printed closing line,
 * and Summary turns a list of results into the text to compare. The other tests pin the summary's
 * wording and arithmetic and the reading of command-line options.
 */
#include "batchrun.h"
#include "batchsummary.h"
#include "selfplaygame.h"
#include "selfplayoptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

const std::string THREE_MAP = std::string(TESSERA_MAP_DIR) + "/three.map";

// One game as the tool plays it alone with --seed, read back from its closing line.
GameResult SingleRun(const SelfPlayOptions& options, std::uint32_t seed)
{
    char* text = nullptr;
    std::size_t size = 0;
    // The stream grows a buffer of its own; text and size are settled once it is closed, and the
    // buffer must then be freed here. The inner block ends the game's life before its stream
    // closes.
    std::FILE* out = open_memstream(&text, &size);
    {
        SelfPlayGame game(out);
        game.settings.diagonalMoves = options.diagonal;
        game.random.Seed(seed);
        EXPECT_TRUE(game.LoadMap(options.map));
        game.Play(options.maxMoves);
    }
    std::fclose(out);
    // Copies the buffer, so it can be freed before the lines are read.
    std::istringstream lines(std::string(text, size));
    std::free(text);
    std::string line, last;
    while (std::getline(lines, line))
        last = line;
    GameResult result;
    int player = 0;
    // A pattern counts as matched only when both numbers were read. A game stopped by the move
    // limit names no player and leaves player at 0; a closing line of any other form fails the
    // test and is shown in the message.
    if (std::sscanf(last.c_str(), "won %d after %d moves", &player, &result.moves) == 2)
        result.end = GameResult::End::WON;
    else if (std::sscanf(last.c_str(), "stuck %d after %d moves", &player, &result.moves) == 2)
        result.end = GameResult::End::STUCK;
    else
        EXPECT_EQ(std::sscanf(last.c_str(), "limit after %d moves", &result.moves), 1) << last;
    result.player = std::int8_t(player);
    return result;
}

std::string Summary(const SelfPlayOptions& options, const std::vector<GameResult>& results)
{
    SelfPlayGame loaded;
    EXPECT_TRUE(loaded.LoadMap(options.map));
    BatchSummary summary(loaded, options.FirstSeed());
    for (const GameResult& result : results)
        summary.Add(result);
    return summary.Text();
}

}  // namespace

TEST(SelfPlayBatch, PlaysTheGamesOfSingleSeededRunsOnAnyNumberOfThreads)
{
    for (std::int32_t diagonal : {1, 0}) {
        SelfPlayOptions options;
        options.map = THREE_MAP;
        options.diagonal = diagonal;
        options.maxMoves = 150;
        options.games = 12;
        options.seed = 7;
        std::vector<GameResult> singles;
        for (std::int32_t k = 0; k < options.games; ++k)
            singles.push_back(SingleRun(options, options.FirstSeed() + std::uint32_t(k)));
        const std::string expected = Summary(options, singles);
        // One thread, several, and more threads than the 12 games. Results are compared as a list,
        // so they must come in seed order, whichever thread finishes first.
        for (std::int32_t jobs : {1, 4, 20}) {
            SCOPED_TRACE(jobs);
            BatchRun run(options);
            run.Play(jobs);
            EXPECT_TRUE(run.LoadError().empty());
            EXPECT_EQ(run.Results(), singles);
            EXPECT_EQ(Summary(options, run.Results()), expected);
        }
    }
}

TEST(SelfPlayBatch, SummarySaysHowGamesEndedWithSharesAndLengths)
{
    SelfPlayGame loaded;
    ASSERT_TRUE(loaded.LoadMap(std::string(TESSERA_MAP_DIR) + "/std.map"));
    // Six games from this first seed end exactly at 4294967295, the largest 32-bit value, so the
    // printed range must not wrap.
    BatchSummary summary(loaded, 4294967290u);
    using End = GameResult::End;
    // Stuck and limit games stay in the divisor: player 1 has 3 wins of 6, not of 4. The lengths
    // sum to 2150, giving a mean of 358.3; sorted, the middle two are 30 and 40, giving a median
    // of 35.0, which the 2000 does not pull up.
    for (GameResult result : {GameResult{End::WON, 1, 40}, GameResult{End::WON, 1, 10}, GameResult{End::STUCK, 2, 30},
                              GameResult{End::WON, 1, 20}, GameResult{End::LIMIT, 0, 2000}, GameResult{End::WON, 2, 50}})
        summary.Add(result);
    // Wilson's interval for 3 of 6 is 18.8 % to 81.2 %, for 1 of 6 3.0 % to 56.4 %.
    EXPECT_EQ(summary.Text(), "map 8x8 players 2 pieces 9\n"
                              "games 6 seeds 4294967290..4294967295\n"
                              "won 1 3\n"
                              "won 2 1\n"
                              "stuck 1\n"
                              "limit 1\n"
                              "share 1 50.0% 95% interval 18.8%..81.2%\n"
                              "share 2 16.7% 95% interval 3.0%..56.4%\n"
                              "moves mean 358.3 median 35.0 longest 2000\n");

    // No wins at all: the interval still says how high the share could be.
    BatchSummary none(loaded, 1);
    none.Add({End::LIMIT, 0, 7});
    EXPECT_EQ(none.Text(), "map 8x8 players 2 pieces 9\n"
                           "games 1 seeds 1..1\n"
                           "won 1 0\n"
                           "won 2 0\n"
                           "stuck 0\n"
                           "limit 1\n"
                           "share 1 0.0% 95% interval 0.0%..79.3%\n"
                           "share 2 0.0% 95% interval 0.0%..79.3%\n"
                           "moves mean 7.0 median 7.0 longest 7\n");
}

TEST(SelfPlayBatch, ReadsEveryOption)
{
    struct Case {
        std::vector<const char*> args;
        std::int32_t games, jobs, diagonal, maxMoves;
        std::optional<std::uint32_t> seed;
    };
    // Seed 0 must stay distinct from no seed, which is why the field is optional. The third case
    // puts options on both sides of the map name and accepts 0 as a move limit; in the last, two
    // games use up the final two 32-bit seeds.
    for (const Case& c : {
             Case{{"m.map"}, 0, 0, 1, SelfPlayOptions::DEFAULT_MAX_MOVES, std::nullopt},
             Case{{"--seed", "0", "m.map"}, 0, 0, 1, SelfPlayOptions::DEFAULT_MAX_MOVES, 0u},
             Case{{"--games", "5", "--jobs", "3", "--no-diagonal", "m.map", "--max-moves", "0"}, 5, 3, 0, 0, std::nullopt},
             Case{{"--games", "2", "--seed", "4294967294", "m.map"}, 2, 0, 1, SelfPlayOptions::DEFAULT_MAX_MOVES,
                  4294967294u},
         }) {
        // Parsing starts after the program's name, as in a real argument list; an empty return
        // value means no error.
        std::vector<const char*> argv{"tessera-selfplay"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        SelfPlayOptions options;
        EXPECT_EQ(ParseSelfPlayOptions(int(argv.size()), argv.data(), options), "");
        EXPECT_EQ(options.map, "m.map");
        EXPECT_EQ(options.games, c.games);
        EXPECT_EQ(options.jobs, c.jobs);
        EXPECT_EQ(options.diagonal, c.diagonal);
        EXPECT_EQ(options.maxMoves, c.maxMoves);
        EXPECT_EQ(options.seed, c.seed);
    }
}
