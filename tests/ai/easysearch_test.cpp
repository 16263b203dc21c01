#include "ai/easysearch.h"
#include "engine/cgame.h"

#include "movelog.h"
#include "testmaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A game of computers that remembers the moves it shows.
class EasyGame : public MoveLog {
public:
    explicit EasyGame(std::int32_t diagonal = 1)
    {
        settings.playerKinds = {1, 1, 1, 1};
        settings.computerLevel = LEVEL_EASY;
        settings.diagonalMoves = diagonal;
    }
};

Played PlayEasy(EasyGame& game, EasySearch& search)
{
    game.played.clear();
    EXPECT_TRUE(PlayEasyMove(game, search));
    EXPECT_EQ(game.played.size(), 1u);
    return game.played.empty() ? Played{} : game.played.front();
}

// The easy level's first move on the map, its draws begun from the seed.
Played PlayEasy(EasyGame& game, std::uint32_t seed, std::string_view map)
{
    game.random.Seed(seed);
    LoadText(game, map);
    EasySearch search;
    return PlayEasy(game, search);
}

constexpr std::uint32_t SEEDS = 24;

}  // namespace

// Whatever the seed, the move brings a piece nearer its targets: never one
// that stays as far, nor the piece already home while another can come.
TEST(EasySearch, AdvancesRatherThanIdles)
{
    struct Case {
        const char* what;
        int pieces;
        std::vector<std::string> start, target;
        std::vector<Played> allowed;
    };
    const Case cases[] = {
        // Down the column gains nothing; right and down-right gain a square.
        {"a step toward the target",
         1,
         {"1.....", "......", ".....2"},
         {"2.....", "......", ".....1"},
         {{{0, 0}, {1, 0}}, {{0, 0}, {1, 1}}}},
        // The piece on (5,0) could only shuffle inside the area.
        {"the piece at home stays",
         2,
         {"1....1", "......", "22...."},
         {"22...1", ".....1", "......"},
         {{{0, 0}, {1, 0}}, {{0, 0}, {1, 1}}}},
    };
    for (const Case& c : cases) {
        for (std::uint32_t seed = 1; seed <= SEEDS; ++seed) {
            SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
            EasyGame game;
            const Played played = PlayEasy(game, seed, MapText(2, c.pieces, c.start, c.target));
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), played), c.allowed.end())
                << played.from.x << "," << played.from.y << " -> " << played.to.x << "," << played.to.y;
        }
    }
}

// A beginner sees a chain of four hops, not of five: over the pieces of
// nobody along the top row the piece lands on (8,0), or, looking ahead, on
// (6,0), from where the next jump goes on; never on (10,0), though it is in reach.
TEST(EasySearch, TakesAShortJumpChainButNotALongOne)
{
    const std::vector<std::string> start = {"15.5.5.5.5...", ".............", "2............"};
    const std::vector<std::string> target = {"............1", ".............", "............2"};
    const std::vector<Played> allowed = {{{0, 0}, {8, 0}}, {{0, 0}, {6, 0}}};
    for (std::int32_t diagonal : {1, 0}) {
        bool longest = false;
        for (std::uint32_t seed = 1; seed <= SEEDS; ++seed) {
            SCOPED_TRACE(std::to_string(diagonal) + ", seed " + std::to_string(seed));
            EasyGame game(diagonal);
            game.random.Seed(seed);
            LoadText(game, MapText(2, 1, start, target));
            MoveList moves;
            game.board.GenerateMoves({0, 0}, moves, diagonal);
            ASSERT_GE(moves.IndexOf({10, 0}), 0);
            EasySearch search;
            const Played played = PlayEasy(game, search);
            EXPECT_NE(std::find(allowed.begin(), allowed.end(), played), allowed.end())
                << played.to.x << "," << played.to.y;
            longest = longest || played.to == CellPos{8, 0};
        }
        EXPECT_TRUE(longest);
    }
}

// Judged alone, the chain to (4,3) is far the best move; looked at with the
// move after it, it leads into a dead end, and the step to (1,0) is best, for
// the four hops along the top row that follow. It looks ahead on most turns,
// not on casual ones, so it takes each of the two on some turns and nothing else.
TEST(EasySearch, LooksAheadToItsNextMoveButNotOnCasualTurns)
{
    const std::vector<std::string> start = {"..5.5.5.5...", "1...5.5.....", ".5..55......", "...5.55....2"};
    const std::vector<std::string> target = {"...........1", "............", "............", "2..........."};
    const Played chain{{0, 1}, {4, 3}};
    const Played step{{0, 1}, {1, 0}};
    bool chained = false;
    bool stepped = false;
    for (std::uint32_t seed = 1; seed <= SEEDS; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        EasyGame game;
        const Played played = PlayEasy(game, seed, MapText(2, 1, start, target));
        EXPECT_TRUE(played == chain || played == step) << played.to.x << "," << played.to.y;
        chained = chained || played == chain;
        stepped = stepped || played == step;
    }
    EXPECT_TRUE(chained);
    EXPECT_TRUE(stepped);
}

// Player 1's piece on (0,0) stands on one of player 2's targets. With player
// 2's piece beside it, it leaves before anything else; with that piece three
// squares off, the jump of the piece on (4,1) is as good a move.
TEST(EasySearch, LeavesAnotherPlayersTargetsWhenItsPiecesAreNear)
{
    const std::vector<std::string> target = {"2........1", "2........1", ".........."};
    for (const bool near : {true, false}) {
        const std::vector<std::string> start = {"1.........", near ? "2...15...." : "....15....",
                                                near ? ".........2" : "...2.....2"};
        bool other = false;
        for (std::uint32_t seed = 1; seed <= SEEDS; ++seed) {
            SCOPED_TRACE(std::string(near ? "near" : "off") + ", seed " + std::to_string(seed));
            EasyGame game;
            const Played played = PlayEasy(game, seed, MapText(2, 2, start, target));
            other = other || played.from != CellPos{0, 0};
        }
        // Near: the piece on (0,0) moved on every seed; off: another one on some.
        EXPECT_EQ(other, !near);
    }
}

// Player 1's piece on (0,0), in the corner of player 2's area with player 2's
// pieces beside it, has one free square, (1,0), no nearer home than the
// corner; it takes it, out of the area's depths, before any other piece moves
// nearer home.
TEST(EasySearch, StepsSidewaysOutOfACornerOfAnotherPlayersTargets)
{
    const std::vector<std::string> start = {"1.....2", "22....2", "5......", "...1...",
                                            "..1....", ".......", "....1..", "......."};
    const std::vector<std::string> target = {"22.....", "22.....", ".......", ".......",
                                             ".......", ".......", ".....11", ".....11"};
    for (std::uint32_t seed = 1; seed <= SEEDS; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        EasyGame game(0);
        EXPECT_EQ(PlayEasy(game, seed, MapText(2, 4, start, target)), (Played{{0, 0}, {1, 0}}));
    }
}

// One seed plays one game, move for move and draw for draw; other seeds play others.
TEST(EasySearch, ReplaysASeedExactly)
{
    constexpr int MOVES = 60;
    const auto play = [](std::uint32_t seed, std::vector<std::uint8_t>& cells) {
        EasyGame game;
        game.random.Seed(seed);
        if (!game.LoadMap("map/std.map"))
            return GameRandom::Position{};
        EasySearch search;
        for (int move = 0; move < MOVES && game.active != 0 && !game.Standing().Over(); ++move)
            if (!PlayEasyMove(game, search))
                break;
        cells = game.board.cells;
        return game.random.Where();
    };
    std::set<std::vector<std::uint8_t>> ends;
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        std::vector<std::uint8_t> first;
        std::vector<std::uint8_t> again;
        const GameRandom::Position drawn = play(seed, first);
        EXPECT_EQ(play(seed, again), drawn) << seed;
        EXPECT_EQ(again, first) << seed;
        EXPECT_GT(drawn.drawn, 0u) << seed;
        ends.insert(first);
    }
    EXPECT_GT(ends.size(), 1u);
}

// Another player's piece on (5,0), one of player 1's targets, can leave only
// by (4,0): player 1 never steps in there, though it is a target, while the
// wall at (3,0) would leave no jump out over it; with a square there, it does.
TEST(EasySearch, LeavesAWayOutForAPieceOnItsTargets)
{
    const std::vector<std::string> target = {"xxxx11", "22...1", "2....x"};
    const Played shutting{{3, 1}, {4, 0}};
    for (const bool wall : {true, false}) {
        const std::vector<std::string> start = {wall ? "xxxx.2" : "xxx..2", "...1x1", "22..1x"};
        int shut = 0;
        for (std::uint32_t seed = 1; seed <= SEEDS; ++seed) {
            EasyGame game;
            shut += PlayEasy(game, seed, MapText(2, 3, start, target)) == shutting ? 1 : 0;
        }
        if (wall)
            EXPECT_EQ(shut, 0);
        else
            EXPECT_GT(shut, 0);
    }
}

// Every target square of player 1 is taken, the corner (4,0) by another
// player's piece that its pieces on (3,0) and (4,1) shut in; one of them steps
// aside to let it out rather than the piece outside coming nearer.
TEST(EasySearch, StepsAsideForAPieceShutInOnItsTargets)
{
    const std::vector<std::string> start = {"22x12", "...x1", "1...x"};
    const std::vector<std::string> target = {"..x11", "2..x1", "22..x"};
    for (std::uint32_t seed = 1; seed <= SEEDS; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        EasyGame game;
        const Played played = PlayEasy(game, seed, MapText(2, 3, start, target));
        EXPECT_NE(played.from, (CellPos{0, 2}));
        MoveList moves;
        game.board.GenerateMoves({4, 0}, moves, 1);
        EXPECT_GT(moves.nodes.count, 0);
    }
}

// Every target square of player 1 is taken, (7,0) by another player's piece
// that can leave: the piece outside on (4,1) steps back out of its way
// instead of crowding the area.
TEST(EasySearch, WaitsOffWhileItsTargetsAreTaken)
{
    const std::vector<std::string> start = {"2.....12", "....1..1", "2......."};
    const std::vector<std::string> target = {"2.....11", "2......1", "2......."};
    for (std::uint32_t seed = 1; seed <= SEEDS; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        EasyGame game;
        const Played played = PlayEasy(game, seed, MapText(2, 3, start, target));
        EXPECT_EQ(played.from, (CellPos{4, 1}));
        EXPECT_EQ(played.to.x, 3);
    }
}
