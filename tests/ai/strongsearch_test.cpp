#include "ai/strongboard.h"
#include "ai/strongsearch.h"
#include "engine/cgame.h"

#include "movelog.h"
#include "testmaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <thread>

namespace {

// A game of computers that remembers the moves it shows.
class StrongGame : public MoveLog {
public:
    explicit StrongGame(std::int32_t diagonal = 1)
    {
        settings.playerKinds = {1, 1, 1, 1};
        settings.diagonalMoves = diagonal;
    }
};

// The move the strong level plays for the player to move.
Played PlayStrong(StrongGame& game, StrongSearch& search, StrongSearch::Limits limits = {})
{
    game.played.clear();
    EXPECT_TRUE(PlayStrongMove(game, search, limits));
    EXPECT_EQ(game.played.size(), 1u);
    return game.played.empty() ? Played{} : game.played.front();
}

bool SomeMoveWins(CGame& game)
{
    Player& mover = *game.currentPlayer;
    for (std::int32_t i = 0; i < mover.pieceCount; ++i) {
        const CellPos from{mover.pieces[i].x, mover.pieces[i].y};
        MoveList moves;
        game.board.GenerateMoves(from, moves, game.settings.diagonalMoves);
        for (const Listed& to : Contents(moves.nodes)) {
            mover.ShiftPiece({to.x, to.y, i});
            const bool won = mover.HasWon();
            mover.ShiftPiece({from.x, from.y, i});
            if (won)
                return true;
        }
    }
    return false;
}

}  // namespace

TEST(StrongSearch, TakesTheWinThatIsThere)
{
    struct Case {
        const char* what;
        std::vector<std::string> start, target;
        Played win;
    };
    const Case cases[] = {
        // Player 1's last piece jumps over player 2's onto the last target.
        {"one jump", {"2.....", "..12.1", "......"}, {"2.....", "2...11", "......"}, {{2, 1}, {4, 1}}},
        // A chain of three jumps over pieces of nobody; a step forward gains nothing that lasts.
        {"a chain", {"15.5.5.", "2.....1", "2......"}, {"......1", "......1", "22....."}, {{0, 0}, {6, 0}}},
    };
    for (const Case& c : cases) {
        for (std::int32_t diagonal : {1, 0}) {
            SCOPED_TRACE(std::string(c.what) + (diagonal != 0 ? ", diagonal" : ", straight"));
            StrongGame game(diagonal);
            LoadText(game, MapText(2, 2, c.start, c.target));
            StrongSearch search;
            EXPECT_EQ(PlayStrong(game, search), c.win);
            EXPECT_EQ(game.active, 0);
            EXPECT_EQ(game.currentNumber, 1);
        }
    }
}

TEST(StrongSearch, AnswersAThreatBeforeRacing)
{
    // Player 2 wins at once by jumping from (3,1) over player 1's piece on
    // (2,1) onto (1,1). Player 1's long chain along the top row would bring a
    // piece home first, and lose. Stepping the hurdle onto its own target
    // (3,2) takes the jump away, and the chain wins next time.
    for (std::int32_t diagonal : {1, 0}) {
        SCOPED_TRACE(diagonal);
        StrongGame game(diagonal);
        LoadText(game, MapText(2, 2, {".15.5.5.", "2.12....", "........"}, {".......1", "22......", "...1...."}));
        StrongSearch search;
        EXPECT_EQ(PlayStrong(game, search), (Played{{2, 1}, {3, 2}}));
        EXPECT_FALSE(SomeMoveWins(game));
        game.currentPlayer->PlayComputerMove();
        EXPECT_EQ(PlayStrong(game, search), (Played{{1, 0}, {7, 0}}));
        EXPECT_EQ(game.active, 0);
        EXPECT_EQ(game.currentNumber, 1);
    }
}

TEST(StrongSearch, WithThreeAndFourPlayersTakesTheWinAndAnswersTheThreat)
{
    // The two-player positions above with the other players shut in pockets
    // of their own below, each two moves from finishing: a merged reply of
    // all opponents still shows player 2's threat, and the win is still
    // taken, however the piece farthest behind is weighed.
    struct Pockets {
        std::int32_t players;
        std::vector<std::string> start, target;
    };
    const Pockets cases[] = {
        {3, {"xxxxxxxx", "x33..xxx"}, {"xxxxxxxx", "x..33xxx"}},
        {4, {"xxxxxxxx", "x33..xxx", "xxxxxxxx", "x44..xxx"}, {"xxxxxxxx", "x..33xxx", "xxxxxxxx", "x..44xxx"}},
    };
    const auto rows = [](std::vector<std::string> top, const std::vector<std::string>& below) {
        top.insert(top.end(), below.begin(), below.end());
        return top;
    };
    for (const Pockets& c : cases) {
        for (std::int32_t diagonal : {1, 0}) {
            SCOPED_TRACE(std::to_string(c.players) + (diagonal != 0 ? " players, diagonal" : " players, straight"));
            {
                StrongGame game(diagonal);
                LoadText(game, MapText(c.players, 2, rows({"2.......", "..12.1..", "........"}, c.start),
                                       rows({"2.......", "2...11..", "........"}, c.target)));
                StrongSearch search;
                EXPECT_EQ(PlayStrong(game, search), (Played{{2, 1}, {4, 1}}));
                EXPECT_EQ(game.active, 0);
            }
            StrongGame game(diagonal);
            LoadText(game, MapText(c.players, 2, rows({".15.5.5.", "2.12....", "........"}, c.start),
                                   rows({".......1", "22......", "...1...."}, c.target)));
            StrongSearch search;
            EXPECT_EQ(PlayStrong(game, search), (Played{{2, 1}, {3, 2}}));
            EXPECT_FALSE(SomeMoveWins(game));
            for (std::int32_t other = 1; other < c.players; ++other)
                game.currentPlayer->PlayComputerMove();
            EXPECT_EQ(PlayStrong(game, search), (Played{{1, 0}, {7, 0}}));
            EXPECT_EQ(game.active, 0);
            EXPECT_EQ(game.currentNumber, 1);
        }
    }
}

TEST(StrongSearch, WithThreeAndFourPlayersASeedReplaysAndASearchLeavesItsBoardAsItWas)
{
    // Every seat strong on a small budget. Searching the same loaded position
    // again gives the same answer only if every move tried was taken back
    // exactly; two games from one seed play the same moves.
    constexpr int MOVES = 60;
    StrongSearch::Limits limits;
    limits.work = 30'000;
    for (const std::string& map : ShippedMaps()) {
        StrongGame probe;
        ASSERT_TRUE(probe.LoadMap(map));
        if (probe.playerTotal < 3)
            continue;
        for (std::int32_t diagonal : {1, 0}) {
            SCOPED_TRACE(map + (diagonal != 0 ? ", diagonal" : ", straight"));
            std::vector<Played> games[2];
            for (std::vector<Played>& moves : games) {
                StrongGame game(diagonal);
                ASSERT_TRUE(game.LoadMap(map));
                game.random.Seed(7);
                StrongSearch search;
                for (int m = 0; m < MOVES && game.active == 1; ++m) {
                    const std::vector<std::uint8_t> board = game.board.cells;
                    ASSERT_TRUE(search.Load(game));
                    const StrongSearch::Result first = search.Search(limits);
                    const StrongSearch::Result again = search.Search(limits);
                    ASSERT_TRUE(first.found);
                    ASSERT_EQ(again.move.index, first.move.index) << "move " << m;
                    ASSERT_EQ(again.move.x, first.move.x);
                    ASSERT_EQ(again.move.y, first.move.y);
                    ASSERT_EQ(again.nodes, first.nodes);
                    ASSERT_EQ(again.score, first.score);
                    ASSERT_EQ(game.board.cells, board);
                    game.played.clear();
                    ASSERT_TRUE(ApplyStrongMove(game, first));
                    moves.push_back(game.played.front());
                }
            }
            EXPECT_EQ(games[0], games[1]);
        }
    }
}

TEST(StrongSearch, WithFourPlayersStraightOnAnOpenBoardTriesOnlyItsStrongestMovesBelowTheFirstLevel)
{
    // In the middle game of every shipped map for three or four, on the same
    // budgets: with four players and straight moves where the pieces leave
    // most of the board free, the narrow search never completes fewer levels
    // than one that tries every move of its own at every level, and on some
    // budget more; with diagonal moves, on the crowded corners map or with
    // three players, both are the same search.
    constexpr int ROUNDS = 12;
    constexpr std::int64_t BUDGETS[] = {1'000'000, 2'000'000, 4'000'000};
    StrongSearch::Style everyMove;
    everyMove.ownMoves.fill(StrongSearch::Style::EVERY_MOVE);
    for (const std::string& map : ShippedMaps()) {
        for (std::int32_t diagonal : {1, 0}) {
            SCOPED_TRACE(map + (diagonal != 0 ? ", diagonal" : ", straight"));
            StrongGame game(diagonal);
            ASSERT_TRUE(game.LoadMap(map));
            if (game.playerTotal < 3)
                break;
            for (int m = 0; m < ROUNDS * game.playerTotal; ++m)
                game.currentPlayer->PlayComputerMove();
            StrongSearch narrow;
            StrongSearch wide(everyMove);
            ASSERT_TRUE(narrow.Load(game));
            ASSERT_TRUE(wide.Load(game));
            const bool same = diagonal != 0 || map.ends_with("corners.map") || game.playerTotal == 3;
            bool deeper = false;
            for (const std::int64_t budget : BUDGETS) {
                SCOPED_TRACE(budget);
                StrongSearch::Limits limits;
                limits.work = budget;
                const StrongSearch::Result a = narrow.Search(limits);
                const StrongSearch::Result b = wide.Search(limits);
                if (same) {
                    EXPECT_EQ(a.depth, b.depth);
                    EXPECT_EQ(a.nodes, b.nodes);
                    EXPECT_EQ(a.move.index, b.move.index);
                } else {
                    EXPECT_GE(a.depth, b.depth);
                }
                deeper = deeper || a.depth > b.depth;
            }
            EXPECT_NE(deeper, same);
        }
    }
}

TEST(StrongSearch, SameSeedSameMoveAndOtherSeedsTheOtherOfTwoEqualMoves)
{
    // Mirror-image pieces: stepping either one in first is as good as the other.
    const std::string map = MapText(1, 2, {"1...1", "xxxxx"}, {".1.1.", "xxxxx"});
    std::set<CellPos, bool (*)(CellPos, CellPos)> chosen(
        [](CellPos a, CellPos b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        StrongSearch::Result first;
        for (int run = 0; run < 2; ++run) {
            StrongGame game;
            LoadText(game, map);
            game.random.Seed(seed);
            StrongSearch search;
            ASSERT_TRUE(search.Load(game));
            const StrongSearch::Result result = search.Search({});
            ASSERT_TRUE(result.found);
            if (run == 0) {
                first = result;
                continue;
            }
            EXPECT_EQ(result.move.index, first.move.index);
            EXPECT_EQ(result.move.x, first.move.x);
            EXPECT_EQ(result.nodes, first.nodes);
            EXPECT_EQ(result.depth, first.depth);
            EXPECT_TRUE(result.random == first.random);
            chosen.insert({result.move.x, result.move.y});
        }
    }
    EXPECT_EQ(chosen.size(), 2u);
}

TEST(StrongSearch, StaysAwayMostFromTheLayoutSeenAtMostTurns)
{
    // Stepping up to either side brings the piece home as fast. Both layouts
    // were on the board before: the left one at three turns, the right one at
    // one. Going back and forth between layouts seen as often would not be
    // broken off, so the one seen less must win whatever the tie-breaks.
    const std::vector<std::string> target = {"x1x", ".x.", "..."};
    const std::pair<std::vector<std::string>, int> before[] = {{{"x.x", "1x.", "..."}, 3}, {{"x.x", ".x1", "..."}, 1}};
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        StrongSearch search;
        for (const auto& [start, turns] : before) {
            for (int turn = 0; turn < turns; ++turn) {
                StrongGame earlier;
                LoadText(earlier, MapText(1, 1, start, target));
                ASSERT_TRUE(search.Load(earlier));
            }
        }
        StrongGame game;
        LoadText(game, MapText(1, 1, {"x.x", ".x.", ".1."}, target));
        game.random.Seed(seed);
        EXPECT_EQ(PlayStrong(game, search), (Played{{1, 2}, {2, 1}}));
    }
}

TEST(StrongSearch, PlayersWhoOnlyHoldEachOtherOffEndUpRacingHome)
{
    // The only ways across are the top row and the middle of the bottom
    // rows, where a piece that moves on lets the other side's jump over it.
    // Weighing the rival as much as its own progress, each side would hold
    // the other off for ever; after a dozen turns without progress the rival
    // counts less and less, and the game ends.
    const std::string map = MapText(2, 3, {"x......", ".1xxxxx", ".x.x..2", "11..x22"},
                                    {"x......", "22xxxxx", ".x.x.11", "2...x1."});
    constexpr int MOVES = 400;
    StrongSearch::Limits limits;
    limits.work = 100'000;  // a few milliseconds a move
    for (std::int32_t diagonal : {1, 0}) {
        SCOPED_TRACE(diagonal);
        StrongGame game(diagonal);
        LoadText(game, map);
        StrongSearch search;
        for (int m = 0; m < MOVES && game.active == 1; ++m)
            ASSERT_TRUE(PlayStrongMove(game, search, limits));
        EXPECT_EQ(game.active, 0);
    }
}

TEST(StrongSearch, ACancelledSearchLeavesTheGameAsItWasAndPlaysNothing)
{
    StrongGame game;
    ASSERT_TRUE(game.LoadMap(ShippedMaps().front()));
    game.random.Seed(5);
    const std::vector<std::uint8_t> board = game.board.cells;
    const GameRandom random = game.random;
    StrongSearch search;
    ASSERT_TRUE(search.Load(game));
    std::atomic<bool> cancel{false};
    StrongSearch::Limits limits;
    limits.work = std::int64_t(1) << 50;
    limits.cancel = &cancel;
    StrongSearch::Result result;
    std::thread worker([&] { result = search.Search(limits); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    cancel = true;
    worker.join();
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.found);
    EXPECT_GT(result.nodes, 0);
    EXPECT_FALSE(ApplyStrongMove(game, result));
    EXPECT_TRUE(game.played.empty());
    EXPECT_EQ(game.board.cells, board);
    EXPECT_TRUE(game.random == random);
    EXPECT_EQ(game.currentNumber, 1);
    EXPECT_TRUE(PiecesMatchBoard(game));
}

TEST(StrongSearch, AWallTimeCapStopsWithTheBestMoveSoFar)
{
    StrongGame game;
    ASSERT_TRUE(game.LoadMap(ShippedMaps().front()));
    StrongSearch search;
    ASSERT_TRUE(search.Load(game));
    StrongSearch::Limits limits;
    limits.work = std::int64_t(1) << 50;
    limits.time = std::chrono::milliseconds(10);
    const StrongSearch::Result result = search.Search(limits);
    EXPECT_TRUE(result.found);
    EXPECT_FALSE(result.cancelled);
    EXPECT_LT(result.nodes, limits.work);
    EXPECT_TRUE(ApplyStrongMove(game, result));
    EXPECT_EQ(game.played.size(), 1u);
}

TEST(StrongSearch, NoMoveFoundWhenEveryPieceIsBlocked)
{
    StrongGame game;
    LoadText(game, MapText(2, 1, {"1x2", "xx."}, {"2x.", "xx1"}));
    StrongSearch search;
    ASSERT_TRUE(search.Load(game));
    const StrongSearch::Result result = search.Search({});
    EXPECT_FALSE(result.found);
    EXPECT_FALSE(ApplyStrongMove(game, result));
    EXPECT_TRUE(game.played.empty());
}

TEST(StrongBoard, CountsMovesToTheTargetsStillOpen)
{
    struct Case {
        const char* what;
        std::vector<std::string> start, target;
        std::int32_t moves;
    };
    const Case cases[] = {
        // One chain over three pieces of nobody, however long, is one move.
        {"hurdles", {"15.5.5.", "xxxxxxx"}, {"......1", "xxxxxxx"}, 1},
        // Six steps along a row with nothing to jump.
        {"steps", {"1......", "xxxxxxx"}, {"......1", "xxxxxxx"}, 6},
        // The near target is filled: the other piece goes on to the far one.
        {"filled", {".1....1", "xxxxxxx"}, {"1.....1", "xxxxxxx"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGame game;
        LoadText(game,
                 MapText(1, std::int32_t(std::count(c.target[0].begin(), c.target[0].end(), '1')), c.start, c.target));
        StrongBoard board;
        ASSERT_TRUE(board.Load(game));
        EXPECT_EQ(board.Left(0).moves, c.moves);
    }
}

TEST(StrongBoard, MakeAndUnmakeKeepWhatALoadWouldGive)
{
    // Whole games of the simple computer on every shipped map: after each of
    // its moves made on one kept board, that board agrees with one loaded
    // afresh, and unmaking the move gives back the board before it.
    for (const std::string& map : ShippedMaps()) {
        for (std::int32_t diagonal : {1, 0}) {
            SCOPED_TRACE(map + (diagonal != 0 ? ", diagonal" : ", straight"));
            StrongGame game(diagonal);
            ASSERT_TRUE(game.LoadMap(map));
            StrongBoard kept;
            ASSERT_TRUE(kept.Load(game));
            const auto same = [](StrongBoard& a, StrongBoard& b) {
                if (a.Hash() != b.Hash())
                    return false;
                for (int p = 0; p < a.Players(); ++p)
                    if (a.PiecesHash(p) != b.PiecesHash(p) || a.Left(p).moves != b.Left(p).moves ||
                        a.Left(p).farthest != b.Left(p).farthest || a.Farthest(p) != b.Farthest(p) ||
                        a.Blocking(p) != b.Blocking(p) || a.HasWon(p) != b.HasWon(p) || a.KeptOut(p) != b.KeptOut(p))
                        return false;
                return true;
            };
            for (int m = 0; m < 300 && game.active == 1; ++m) {
                StrongBoard before;
                ASSERT_TRUE(before.Load(game));
                game.played.clear();
                game.currentPlayer->PlayComputerMove();
                if (game.played.empty())
                    break;
                const Played move = game.played.front();
                const StrongMove made{std::uint16_t(kept.Index(move.from.x, move.from.y)),
                                      std::uint16_t(kept.Index(move.to.x, move.to.y))};
                kept.Make(made);
                StrongBoard after;
                ASSERT_TRUE(after.Load(game));
                ASSERT_TRUE(same(kept, after)) << "after move " << m;
                kept.Unmake(made);
                ASSERT_TRUE(same(kept, before)) << "undoing move " << m;
                kept.Make(made);
            }
        }
    }
}
