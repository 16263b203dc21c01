#include "bench/montecarloplayer.h"
#include "bench/montecarlosearch.h"
#include "engine/cgame.h"

#include "movelog.h"
#include "testmaps.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class TreeGame : public MoveLog {
public:
    explicit TreeGame(std::int32_t diagonal = 1)
    {
        settings.playerKinds = {1, 1, 1, 1};
        settings.diagonalMoves = diagonal;
    }
};

// A budget of a few milliseconds on these boards.
constexpr std::int64_t SMALL_BUDGET = 300'000;

Played PlayTree(TreeGame& game, MonteCarloPlayer& player, std::int64_t budget = SMALL_BUDGET)
{
    game.played.clear();
    EXPECT_TRUE(player.Move(game, budget));
    EXPECT_EQ(game.played.size(), 1u);
    return game.played.empty() ? Played{} : game.played.front();
}

// Whether the rules let the piece of the player to move on `from` reach `to`.
bool Legal(CGame& game, CellPos from, CellPos to)
{
    MoveList moves;
    game.board.GenerateMoves(from, moves, game.settings.diagonalMoves);
    const auto listed = Contents(moves.nodes);
    return game.board.Get(from.x, from.y) == game.currentNumber &&
           std::any_of(listed.begin(), listed.end(), [&](const Listed& at) { return at.x == to.x && at.y == to.y; });
}

std::vector<std::string> Below(std::vector<std::string> top, const std::vector<std::string>& pockets)
{
    top.insert(top.end(), pockets.begin(), pockets.end());
    return top;
}

// The other players shut in pockets of their own below a two-player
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
    for (const Pockets& c : POCKETS) {
        for (std::int32_t diagonal : {1, 0}) {
            SCOPED_TRACE(std::to_string(c.players) + (diagonal != 0 ? " players, diagonal" : " players, straight"));
            {
                TreeGame game(diagonal);
                LoadText(game, MapText(c.players, 2, Below({"2.......", "..12.1..", "........"}, c.start),
                                       Below({"2.......", "2...11..", "........"}, c.target)));
                MonteCarloPlayer player;
                EXPECT_EQ(PlayTree(game, player), (Played{{2, 1}, {4, 1}}));
                EXPECT_EQ(game.active, 0);
            }
            for (std::uint32_t seed = 1; seed <= 4; ++seed) {
                SCOPED_TRACE(seed);
                TreeGame game(diagonal);
                LoadText(game, MapText(c.players, 2, Below({".15.5.5.", "2.12....", "........"}, c.start),
                                       Below({".......1", "22......", "...1...."}, c.target)));
                game.random.Seed(seed);
                MonteCarloPlayer player;
                EXPECT_EQ(PlayTree(game, player), (Played{{2, 1}, {3, 2}}));
                for (std::int32_t other = 1; other < c.players; ++other)
                    game.currentPlayer->PlayComputerMove();
                EXPECT_EQ(PlayTree(game, player), (Played{{1, 0}, {7, 0}}));
                EXPECT_EQ(game.active, 0);
                EXPECT_EQ(game.currentNumber, 1);
            }
        }
    }
}

TEST(MonteCarloSearch, PlaysLegalMovesLeavesTheBoardAsItWasAndASeedReplays)
{
    // Every seat searched on a small budget on the shipped maps of three and
    // four players: each move is one the rules allow; searching the same board
    // again gives the same move only if every move tried was taken back
    // exactly; two games of one seed play the same moves and another seed
    // other ones.
    constexpr int MOVES = 40;
    constexpr std::int64_t BUDGET = 30'000;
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
                MonteCarloPlayer player;
                StrongBoard board;
                MonteCarloSearch search;
                for (int m = 0; m < MOVES && game.active == 1; ++m) {
                    ASSERT_TRUE(board.Load(game));
                    const int mover = game.currentNumber - 1;
                    const MonteCarloSearch::Result first = search.Search(board, mover, std::uint64_t(m), {}, BUDGET);
                    const MonteCarloSearch::Result again = search.Search(board, mover, std::uint64_t(m), {}, BUDGET);
                    ASSERT_TRUE(first.found);
                    const CellPos from = board.Square(first.move.from);
                    ASSERT_TRUE(Legal(game, from, board.Square(first.move.to))) << "move " << m;
                    ASSERT_EQ(again.move, first.move) << "move " << m;
                    ASSERT_EQ(again.playouts, first.playouts);
                    game.played.clear();
                    ASSERT_TRUE(player.Move(game, BUDGET));
                    ASSERT_EQ(game.played.size(), 1u);
                    games[g].push_back(game.played.front());
                    ASSERT_TRUE(PiecesMatchBoard(game));
                }
            }
            EXPECT_EQ(games[0], games[1]);
            EXPECT_NE(games[0], games[2]);
        }
    }
}

TEST(MonteCarloSearch, APlayerShutInHasNoMove)
{
    TreeGame game;
    LoadText(game, MapText(3, 1, {"1x2", "xx.", "3.."}, {"2x.", "xx1", "..3"}));
    MonteCarloPlayer player;
    EXPECT_FALSE(player.Move(game, SMALL_BUDGET));
    EXPECT_TRUE(game.played.empty());
}
