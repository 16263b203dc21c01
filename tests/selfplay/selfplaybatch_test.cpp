/*
 * Holds a batch of self-played games to what the same games give when played alone. The expected
 * side plays one seeded game into a memory stream and reads its closing line back into a
 * GameResult; the other side is what BatchRun stores for that game at several thread counts. Both
 * then pass through BatchSummary, so that the printed text is compared as well as the results. The
 * other tests feed BatchSummary with results written by hand, play with the history switched off,
 * and read command lines into SelfPlayOptions.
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

// One game as the tool writes it alone with --seed; `history`, when given,
// says what the game's history held at the end, and the game then keeps none.
std::string SingleText(const SelfPlayOptions& options, std::uint32_t seed, std::size_t* history = nullptr)
{
    char* text = nullptr;
    std::size_t size = 0;
    // The stream allocates and grows the buffer itself. `text` and `size` hold only after a flush
    // or close, so they are read after fclose, and the buffer is then ours to free.
    std::FILE* out = open_memstream(&text, &size);
    {
        // The inner block ends the game before its stream is closed, so the game never outlives
        // the `out` it writes to.
        SelfPlayGame game(out);
        game.settings.diagonalMoves = options.diagonal;
        game.random.Seed(seed);
        EXPECT_TRUE(game.LoadMap(options.map));
        game.ApplyLevels(options);
        if (history != nullptr)
            game.KeepNoHistory();
        game.Play(options.maxMoves);
        // Read here because the history goes with the game at the end of the block.
        if (history != nullptr)
            *history = game.history.Bytes();
    }
    std::fclose(out);
    std::string written(text, size);
    std::free(text);
    return written;
}

// The same game read back from its closing line.
GameResult SingleRun(const SelfPlayOptions& options, std::uint32_t seed)
{
    // Passes no `history`, so the game read back is one that keeps its moves.
    std::istringstream lines(SingleText(options, seed));
    std::string line, last;
    while (std::getline(lines, line))
        last = line;
    // A closing line "won 2 after 40 moves" gives player 2 and 40 moves. Any other line fails at
    // its first word and yields no numbers, so the next form is tried. A limit line names no
    // player: `player` stays 0 and `end` stays as GameResult sets it by default.
    GameResult result;
    int player = 0;
    if (std::sscanf(last.c_str(), "won %d after %d moves", &player, &result.moves) == 2)
        result.end = GameResult::End::WON;
    else if (std::sscanf(last.c_str(), "stuck %d after %d moves", &player, &result.moves) == 2)
        result.end = GameResult::End::STUCK;
    else
        EXPECT_EQ(std::sscanf(last.c_str(), "limit after %d moves", &result.moves), 1) << last;
    result.player = std::int8_t(player);
    return result;
}

// Every line but those of the time per move, which come last.
std::string WithoutTimes(const std::string& text)
{
    // The + 1 keeps the line break before the first level line: in "a\nlevel x" the match is at 1
    // and "a\n" remains. Without a level line, npos + 1 wraps to 0 and the result is empty, so
    // this is for texts that have times.
    return text.substr(0, text.find("\nlevel ") + 1);
}

// The text for results without times, which therefore has no level lines. BatchSummary needs a
// game with the map loaded, so one is loaded here just for that.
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

// Game k of a batch must equal a single run with the first seed plus k, whichever thread plays it,
// and the results must come in the order of k. The seed is added as an unsigned number, so the sum
// cannot overflow into undefined behaviour.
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
        // One thread, fewer threads than the 12 games, and more threads than games.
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

// Strong seats must depend on the seed alone, not on threads or on a game played before. Their
// times do vary from run to run, so the level lines are cut off before texts are compared and are
// checked only for their form and order.
TEST(SelfPlayBatch, StrongSeatsReplayTheirSeedAndPlayTheSameGamesInABatch)
{
    SelfPlayOptions options;
    options.map = THREE_MAP;
    options.maxMoves = 16;
    options.games = 3;
    options.seed = 11;
    // Played before the levels are set. The later inequality shows that the strong level really
    // changes the game; without it, a setting that was ignored would pass too.
    const std::string simple = SingleText(options, 11);
    options.levels = {LEVEL_SIMPLE, LEVEL_STRONG};  // the strong level repeats for seat 3
    const std::string strong = SingleText(options, 11);
    // A second run with equal options and seed must print the same text, move for move.
    EXPECT_EQ(SingleText(options, 11), strong);
    EXPECT_NE(strong, simple);

    std::vector<GameResult> singles;
    for (std::int32_t k = 0; k < options.games; ++k)
        singles.push_back(SingleRun(options, options.FirstSeed() + std::uint32_t(k)));
    for (std::int32_t jobs : {1, 3}) {
        SCOPED_TRACE(jobs);
        BatchRun run(options);
        run.Play(jobs);
        EXPECT_EQ(run.Results(), singles);
        SelfPlayGame loaded;
        ASSERT_TRUE(loaded.LoadMap(options.map));
        BatchSummary summary(loaded, options.FirstSeed());
        for (std::int32_t k = 0; k < options.games; ++k) {
            // Results and times share the index k, so each game's times are added along with its
            // own result.
            summary.Add(run.Results()[std::size_t(k)]);
            const SeatTimes& times = run.Times()[std::size_t(k)];
            // Seat 1 simple, seats 2 and 3 strong: every move is timed for its seat.
            EXPECT_EQ(times[0].moves + times[1].moves + times[2].moves, singles[std::size_t(k)].moves);
            // The map has three seats, so the fourth entry must stay untouched.
            EXPECT_EQ(times[3].moves, 0);
            summary.AddTimes(times, options);
        }
        const std::string text = summary.Text();
        EXPECT_EQ(WithoutTimes(text), Summary(options, singles));
        // WithoutTimes returns the front of the text, so its length is where the level lines
        // begin.
        std::istringstream lines(text.substr(WithoutTimes(text).size()));
        std::string simpleLine, strongLine, more;
        std::getline(lines, simpleLine);
        std::getline(lines, strongLine);
        // Two levels were played, so there are exactly two level lines, although seats 2 and 3
        // share the strong one.
        EXPECT_FALSE(std::getline(lines, more));
        // Both scans write to the same three variables, so the closing checks look at the strong
        // line's numbers.
        long long moves = 0;
        double mean = 0, slowest = 0;
        EXPECT_EQ(std::sscanf(simpleLine.c_str(), "level simple moves %lld mean %lf ms slowest %lf ms", &moves, &mean,
                              &slowest),
                  3)
            << simpleLine;
        EXPECT_EQ(std::sscanf(strongLine.c_str(), "level strong moves %lld mean %lf ms slowest %lf ms", &moves, &mean,
                              &slowest),
                  3)
            << strongLine;
        EXPECT_GT(moves, 0);
        EXPECT_LE(mean, slowest);
    }
}

// A game that keeps none of its moves plays and prints every move as one that
// keeps them all, strong seats with their memory of the layouts seen too,
// and its history stays as small as an empty one.
TEST(SelfPlayGame, KeepingNoHistoryChangesNoMoveAndKeepsNone)
{
    SelfPlayOptions endless;
    endless.map = std::string(TESSERA_MAP_DIR) + "/std.map";
    endless.maxMoves = 20'000;  // seed 11 goes to and fro for ever
    SelfPlayOptions strong;
    strong.map = THREE_MAP;
    strong.maxMoves = 20;
    strong.levels = {LEVEL_STRONG, LEVEL_SIMPLE};
    // The measure for a history without moves; the check below allows one MoveRecord more than
    // this.
    CGame empty;
    for (const auto& [options, seed] : {std::pair{endless, 11u}, std::pair{strong, 3u}}) {
        SCOPED_TRACE(options.map);
        const std::string kept = SingleText(options, seed);
        // Both games must run to their limit. One that ended early would have few moves to keep
        // and would show little about the size of the history.
        ASSERT_NE(kept.find("limit after " + std::to_string(options.maxMoves) + " moves\n"), std::string::npos);
        std::size_t history = 0;
        EXPECT_EQ(SingleText(options, seed, &history), kept);
        EXPECT_LE(history, empty.history.Bytes() + sizeof(MoveRecord));
    }
}

TEST(SelfPlayBatch, SummarySaysHowGamesEndedWithSharesAndLengths)
{
    SelfPlayGame loaded;
    ASSERT_TRUE(loaded.LoadMap(std::string(TESSERA_MAP_DIR) + "/std.map"));
    // Six games from 4294967290 end at seed 4294967295, the largest 32-bit value, so the printed
    // range reaches the top without wrapping.
    BatchSummary summary(loaded, 4294967290u);
    using End = GameResult::End;
    // The moves add up to 2150, and 2150 / 6 gives 358.3. In order they are 10, 20, 30, 40, 50,
    // 2000, so the median is (30 + 40) / 2 = 35. Stuck and limited games count in the shares too:
    // 3 wins of 6 are 50.0 %.
    for (GameResult result :
         {GameResult{End::WON, 1, 40}, GameResult{End::WON, 1, 10}, GameResult{End::STUCK, 2, 30},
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
    // With no win in n games the upper end is z² / (n + z²); for n = 1 and z = 1.96 that is 3.84 /
    // 4.84, or 79.3 %.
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

// Each case lists the arguments and all the values expected after parsing, so an option that
// disturbs another one shows as well. The map may stand before, between or after the options.
TEST(SelfPlayBatch, ReadsEveryOption)
{
    struct Case {
        std::vector<const char*> args;
        std::int32_t games, jobs, diagonal, maxMoves;
        // Optional, because a given seed of 0 must stay distinct from no seed at all.
        std::optional<std::uint32_t> seed;
        std::vector<std::int32_t> levels = {};
    };
    for (const Case& c : {
             Case{{"m.map"}, 0, 0, 1, SelfPlayOptions::DEFAULT_MAX_MOVES, std::nullopt},
             Case{{"--seed", "0", "m.map"}, 0, 0, 1, SelfPlayOptions::DEFAULT_MAX_MOVES, 0u},
             Case{{"--games", "5", "--jobs", "3", "--no-diagonal", "m.map", "--max-moves", "0"},
                  5,
                  3,
                  0,
                  0,
                  std::nullopt},
             Case{{"--games", "2", "--seed", "4294967294", "m.map"},
                  2,
                  0,
                  1,
                  SelfPlayOptions::DEFAULT_MAX_MOVES,
                  4294967294u},
             Case{{"m.map", "--levels", "strong"},
                  0,
                  0,
                  1,
                  SelfPlayOptions::DEFAULT_MAX_MOVES,
                  std::nullopt,
                  {LEVEL_STRONG}},
             Case{{"--levels", "simple,strong,simple", "--games", "2", "m.map"},
                  2,
                  0,
                  1,
                  SelfPlayOptions::DEFAULT_MAX_MOVES,
                  std::nullopt,
                  {LEVEL_SIMPLE, LEVEL_STRONG, LEVEL_SIMPLE}},
         }) {
        // The program's name takes index 0, as in main, and the case's arguments follow it.
        std::vector<const char*> argv{"tessera-selfplay"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        SelfPlayOptions options;
        // An empty string means that the arguments were accepted.
        EXPECT_EQ(ParseSelfPlayOptions(int(argv.size()), argv.data(), options), "");
        EXPECT_EQ(options.map, "m.map");
        EXPECT_EQ(options.games, c.games);
        EXPECT_EQ(options.jobs, c.jobs);
        EXPECT_EQ(options.diagonal, c.diagonal);
        EXPECT_EQ(options.maxMoves, c.maxMoves);
        EXPECT_EQ(options.seed, c.seed);
        EXPECT_EQ(options.levels, c.levels);
    }
}

// Seats count from 0 here. With two levels given, seat 3 lies past the end of the list and takes
// the last entry; with none given, the seats play the simple level.
TEST(SelfPlayBatch, TheLastLevelGivenPlaysEverySeatAfterIt)
{
    SelfPlayOptions options;
    EXPECT_EQ(options.LevelOf(0), LEVEL_SIMPLE);
    EXPECT_EQ(options.LevelOf(3), LEVEL_SIMPLE);
    options.levels = {LEVEL_SIMPLE, LEVEL_STRONG};
    EXPECT_EQ(options.LevelOf(0), LEVEL_SIMPLE);
    EXPECT_EQ(options.LevelOf(1), LEVEL_STRONG);
    EXPECT_EQ(options.LevelOf(3), LEVEL_STRONG);
}
