#include "ai/montecarlosearch.h"
#include "ai/strongsearch.h"
#include "engine/cgame.h"

#include "movelog.h"
#include "testmaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>

namespace {

class TreeGame : public MoveLog {
public:
    explicit TreeGame(std::int32_t diagonal = 1)
    {
        settings.playerKinds = {1, 1, 1, 1};
        settings.diagonalMoves = diagonal;
    }
};

StrongSearch::Style TreeStyle()
{
    StrongSearch::Style style;
    style.monteCarlo = true;
    return style;
}

Played PlayTree(TreeGame& game, StrongSearch& search, StrongSearch::Limits limits = {})
{
    game.played.clear();
    EXPECT_TRUE(PlayStrongMove(game, search, limits));
    EXPECT_EQ(game.played.size(), 1u);
    return game.played.empty() ? Played{} : game.played.front();
}

// Whether the piece on `move.from` of the player to move can reach `move.to` by the rules.
bool Legal(CGame& game, const PieceSlot& move)
{
    const Player& mover = *game.currentPlayer;
    if (move.index < 0 || move.index >= mover.pieceCount)
        return false;
    MoveList moves;
    game.board.GenerateMoves({mover.pieces[move.index].x, mover.pieces[move.index].y}, moves,
                             game.settings.diagonalMoves);
    const auto listed = Contents(moves.nodes);
    return std::any_of(listed.begin(), listed.end(),
                       [&](const Listed& to) { return to.x == move.x && to.y == move.y; });
}

std::vector<std::string> Below(std::vector<std::string> top, const std::vector<std::string>& pockets)
{
    top.insert(top.end(), pockets.begin(), pockets.end());
    return top;
}

// The other players shut in pockets of their own below the two-player
// position, each two moves from finishing.
struct Pockets {
    std::int32_t players;
    std::vector<std::string> start, target;
};
const Pockets POCKETS[] = {
    {3, {"xxxxxxxx", "x33..xxx"}, {"xxxxxxxx", "x..33xxx"}},
    {4, {"xxxxxxxx", "x33..xxx", "xxxxxxxx", "x44..xxx"}, {"xxxxxxxx", "x..33xxx", "xxxxxxxx", "x..44xxx"}},
};

}  // namespace

TEST(MonteCarloSearch, TakesTheWinThereIsAndTakesAwayTheNextPlayersWin)
{
    // Player 1's last piece jumps over player 2's onto its last target. In the
    // second position player 2 wins at once by jumping from (3,1) over (2,1)
    // onto (1,1) unless that hurdle steps away onto its target (3,2); player
    // 1's long chain along the top row would lose, and wins the turn after.
    StrongSearch::Limits limits;
    limits.work = 300'000;
    for (const Pockets& c : POCKETS) {
        for (std::int32_t diagonal : {1, 0}) {
            SCOPED_TRACE(std::to_string(c.players) + (diagonal != 0 ? " players, diagonal" : " players, straight"));
            {
                TreeGame game(diagonal);
                LoadText(game, MapText(c.players, 2, Below({"2.......", "..12.1..", "........"}, c.start),
                                       Below({"2.......", "2...11..", "........"}, c.target)));
                StrongSearch search(TreeStyle());
                EXPECT_EQ(PlayTree(game, search, limits), (Played{{2, 1}, {4, 1}}));
                EXPECT_EQ(game.active, 0);
            }
            for (std::uint32_t seed = 1; seed <= 4; ++seed) {
                SCOPED_TRACE(seed);
                TreeGame game(diagonal);
                LoadText(game, MapText(c.players, 2, Below({".15.5.5.", "2.12....", "........"}, c.start),
                                       Below({".......1", "22......", "...1...."}, c.target)));
                game.random.Seed(seed);
                StrongSearch search(TreeStyle());
                EXPECT_EQ(PlayTree(game, search, limits), (Played{{2, 1}, {3, 2}}));
                for (std::int32_t other = 1; other < c.players; ++other)
                    game.currentPlayer->PlayComputerMove();
                EXPECT_EQ(PlayTree(game, search, limits), (Played{{1, 0}, {7, 0}}));
                EXPECT_EQ(game.active, 0);
                EXPECT_EQ(game.currentNumber, 1);
            }
        }
    }
}

TEST(MonteCarloSearch, PlaysLegalMovesLeavesTheBoardAsItWasAndASeedReplays)
{
    // Every seat searched on a small budget on the shipped maps of three and
    // four players: each move is one the rules allow, searching the loaded
    // position again gives the same move only if every move tried was taken
    // back exactly, two games of one seed play the same moves and another
    // seed plays other ones.
    constexpr int MOVES = 40;
    StrongSearch::Limits limits;
    limits.work = 30'000;
    for (const std::string& map : ShippedMaps()) {
        TreeGame probe;
        ASSERT_TRUE(probe.LoadMap(map));
        if (probe.playerTotal < 3)
            continue;
        for (std::int32_t diagonal : {1, 0}) {
            SCOPED_TRACE(map + (diagonal != 0 ? ", diagonal" : ", straight"));
            std::vector<Played> games[3];
            const std::uint32_t seeds[] = {7, 7, 8};
            for (int g = 0; g < 3; ++g) {
                TreeGame game(diagonal);
                ASSERT_TRUE(game.LoadMap(map));
                game.random.Seed(seeds[g]);
                StrongSearch search(TreeStyle());
                for (int m = 0; m < MOVES && game.active == 1; ++m) {
                    const std::vector<std::uint8_t> board = game.board.cells;
                    ASSERT_TRUE(search.Load(game));
                    const StrongSearch::Result first = search.Search(limits);
                    const StrongSearch::Result again = search.Search(limits);
                    ASSERT_TRUE(first.found);
                    ASSERT_TRUE(Legal(game, first.move)) << "move " << m;
                    ASSERT_EQ(again.move.index, first.move.index) << "move " << m;
                    ASSERT_EQ(again.move.x, first.move.x);
                    ASSERT_EQ(again.move.y, first.move.y);
                    ASSERT_EQ(again.nodes, first.nodes);
                    ASSERT_EQ(game.board.cells, board);
                    game.played.clear();
                    ASSERT_TRUE(ApplyStrongMove(game, first));
                    games[g].push_back(game.played.front());
                    ASSERT_TRUE(PiecesMatchBoard(game));
                }
            }
            EXPECT_EQ(games[0], games[1]);
            EXPECT_NE(games[0], games[2]);
        }
    }
}

TEST(MonteCarloSearch, ACancelledSearchPlaysNothingAndAStuckPlayerHasNoMove)
{
    {
        TreeGame game;
        LoadText(game, MapText(3, 1, {"1x2", "xx.", "3.."}, {"2x.", "xx1", "..3"}));
        StrongSearch search(TreeStyle());
        ASSERT_TRUE(search.Load(game));
        EXPECT_FALSE(search.Search({}).found);
    }
    TreeGame game;
    LoadText(game, MapText(3, 2, {"11.....", ".......", "22...33"}, {".....22", ".......", "33...11"}));
    game.random.Seed(3);
    const GameRandom random = game.random;
    const std::atomic<bool> cancel{true};
    StrongSearch::Limits limits;
    limits.cancel = &cancel;
    StrongSearch search(TreeStyle());
    ASSERT_TRUE(search.Load(game));
    const StrongSearch::Result result = search.Search(limits);
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.found);
    EXPECT_FALSE(ApplyStrongMove(game, result));
    EXPECT_TRUE(game.played.empty());
    EXPECT_TRUE(game.random == random);
}
