/*
 * Proves that the checks report broken states and not only that they pass sound ones. The state
 * checks get a freshly loaded game with one change made by hand and must return a message, while
 * the untouched game must give an empty one. Path checks run from a table of hand-made node lists
 * on a fixed board, with sound and unsound paths side by side. The maps go through scratch files
 * because LoadMap takes a path.
 */
#include "checkinggame.h"
#include "gameinvariants.h"
#include "scratchfile.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace {

// Two players, two pieces each, a hole and an obstacle.
constexpr const char* DUEL = "Duel\n4\n3\n2\n2\nstart\n11.2\n.x5.\n...2\ntarget\n22.1\n.x..\n...1\n";

class LoadedGame : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so no test works on a game that did
    // not load.
    void SetUp() override
    {
        file.Write(DUEL);
        ASSERT_TRUE(game.LoadMap(file.Path())) << game.loadError;
    }

    ScratchFile file{"tessera-invariants-test"};
    CheckingGame game;
};

// One change to a loaded game. The name is printed when the check fails to notice it.
struct Corruption {
    const char* name;
    std::function<void(CGame&)> apply;
};

TEST_F(LoadedGame, AFreshGamePassesBothChecks)
{
    EXPECT_EQ(CheckLoadedGame(game, file.Path()), "");
    EXPECT_EQ(CheckPiecesAgree(game), "");
}

TEST_F(LoadedGame, EveryBrokenLoadRuleIsReported)
{
    // A case proves something only if its change alters the loaded value: setting `isComputer` to
    // 0, for one, needs a second player that loads as a computer.
    const Corruption corruptions[] = {
        {"width beyond the storage", [](CGame& g) { g.board.width = 5; }},
        {"board too wide", [](CGame& g) { g.startLayout.Resize(21, 3); }},
        {"grids of different sizes", [](CGame& g) { g.targetLayout.Resize(3, 4); }},
        {"unknown cell code",
         [](CGame& g) {
             // Set in both grids, so the board still equals the start layout and the code itself
             // is what is wrong.
             g.startLayout.Set(2, 0, 9);
             g.board.Set(2, 0, 9);
         }},
        {"board is not the start layout", [](CGame& g) { g.board.Set(2, 0, 5); }},
        {"a target missing", [](CGame& g) { g.targetLayout.Set(3, 0, CELL_EMPTY); }},
        {"no players", [](CGame& g) { g.settings.playerCount = 0; }},
        {"no pieces", [](CGame& g) { g.settings.piecesPerPlayer = 0; }},
        {"pieces out of row-major order", [](CGame& g) { std::swap(g.players[0].pieces[0], g.players[0].pieces[1]); }},
        {"target centre off", [](CGame& g) { g.players[1].targetCenter.x += 1; }},
        {"kind not taken", [](CGame& g) { g.players[1].isComputer = 0; }},
        {"search not bound", [](CGame& g) { g.players[0].search.player = &g.players[1]; }},
        {"path not kept", [](CGame& g) { g.settings.mapPath = "map\\std.map"; }},
        {"name with its line end", [](CGame& g) { g.settings.mapName += '\n'; }},
        {"second player to move",
         [](CGame& g) {
             // Number and pointer change together, so they agree with each other and only the rule
             // that the first player begins is broken.
             g.currentNumber = 2;
             g.currentPlayer = &g.players[1];
         }},
        {"a selection", [](CGame& g) { g.hasSelection = 1; }},
        {"inactive", [](CGame& g) { g.active = 0; }},
    };
    for (const Corruption& corruption : corruptions) {
        // A new game for each case, so that one change can't hide or cause the failure of the
        // next.
        CheckingGame fresh;
        ASSERT_TRUE(fresh.LoadMap(file.Path()));
        corruption.apply(fresh);
        // Only the presence of a message is tested, as one change may break several rules: a
        // player count of 0 is out of range and also no longer matches the number of records.
        EXPECT_NE(CheckLoadedGame(fresh, file.Path()), "") << corruption.name;
    }
}

TEST_F(LoadedGame, PiecesThatLeaveTheBoardAreReported)
{
    // With two records on one square all lengths still agree, so only the lists can tell: the
    // records give (3, 0) twice, the board gives (3, 0) and (3, 2).
    const Corruption corruptions[] = {
        {"record moved alone", [](CGame& g) { g.players[0].pieces[0].x = 2; }},
        {"board moved alone",
         [](CGame& g) {
             g.board.ApplyMove({2, 0}, {0, 0});
         }},
        {"two records on one square", [](CGame& g) { g.players[1].pieces[1] = g.players[1].pieces[0]; }},
        {"a piece taken away", [](CGame& g) { g.players[1].pieces.length = 1; }},
        {"unknown cell code", [](CGame& g) { g.board.Set(2, 2, 9); }},
        {"storage lost", [](CGame& g) { g.board.Free(); }},
    };
    for (const Corruption& corruption : corruptions) {
        CheckingGame fresh;
        ASSERT_TRUE(fresh.LoadMap(file.Path()));
        corruption.apply(fresh);
        EXPECT_NE(CheckPiecesAgree(fresh), "") << corruption.name;
    }
}

// One player; pieces of nobody to jump over: 2 at (1, 0) and (0, 1), 6 at
// (1, 1), 5 at (3, 0); a 7 at (0, 2) blocks the landing below the first piece.
constexpr const char* JUMPS = "Jumps\n5\n3\n1\n1\nstart\n12.5.\n26...\n7....\ntarget\n.....\n.....\n....1\n";

struct PathCase {
    const char* name;
    CellPos origin;
    CellPos to;
    std::initializer_list<CellPos> squares;  // head first
    std::int32_t depth;
    bool diagonal;
    bool sound;
};

TEST(CheckPath, AcceptsStepsAndJumpChainsAndNothingElse)
{
    ScratchFile file("tessera-path-test");
    file.Write(JUMPS);
    CGame game;
    ASSERT_TRUE(game.LoadMap(file.Path())) << game.loadError;
    // Each unsound case is otherwise in order, so that the named rule decides. The jump over an
    // empty square has diagonals on and lands on an empty square, leaving only (3, 1) in the
    // middle at fault. In the path that visits (2, 0) twice, each jump is sound alone and four
    // squares fit the depth of 3.
    const PathCase cases[] = {
        {"step", {1, 1}, {2, 2}, {{2, 2}, {1, 1}}, 1, false, true},
        {"one jump", {0, 0}, {2, 0}, {{2, 0}, {0, 0}}, 1, false, true},
        {"chain of two", {0, 0}, {4, 0}, {{4, 0}, {2, 0}, {0, 0}}, 2, false, true},
        {"diagonal jump allowed", {0, 0}, {2, 2}, {{2, 2}, {0, 0}}, 1, true, true},
        {"chain shorter than its depth", {0, 0}, {4, 0}, {{4, 0}, {2, 0}, {0, 0}}, 3, false, false},
        {"diagonal jump with diagonals off", {0, 0}, {2, 2}, {{2, 2}, {0, 0}}, 1, false, false},
        {"jump over an empty square", {2, 0}, {4, 2}, {{4, 2}, {2, 0}}, 1, true, false},
        {"landing on an obstacle", {0, 0}, {0, 2}, {{0, 2}, {0, 0}}, 1, false, false},
        {"three squares in one go", {0, 0}, {3, 0}, {{3, 0}, {0, 0}}, 1, false, false},
        {"head is not the destination", {0, 0}, {4, 0}, {{2, 0}, {0, 0}}, 1, false, false},
        {"tail is not the origin", {1, 1}, {2, 0}, {{2, 0}, {0, 0}}, 1, false, false},
        {"a square visited twice", {0, 0}, {2, 0}, {{2, 0}, {4, 0}, {2, 0}, {0, 0}}, 3, false, false},
        {"origin alone", {0, 0}, {0, 0}, {{0, 0}}, 0, false, false},
    };
    for (const PathCase& c : cases) {
        Path path;
        // CheckPath reads only x and y of a node and takes the depth as an argument, so the other
        // fields can stay zero.
        for (CellPos square : c.squares)
            path.Append({square.x, square.y, 0, nullptr});
        const std::string fault = CheckPath(game.board, c.origin, c.to, c.depth, path, c.diagonal);
        // Works both ways: a fault reported for a sound path fails the test just as a missed one
        // does.
        EXPECT_EQ(fault.empty(), c.sound) << c.name << ": " << fault;
    }
}

}  // namespace
