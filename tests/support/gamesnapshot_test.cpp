/*
 * Proves that a snapshot notices a change and names the right field. Each case loads a new game,
 * selects the piece at (1, 0), takes a snapshot, makes one change and takes another. The two must
 * then be unequal, and the first difference must carry the expected name. The selection has to
 * come before the first snapshot, because the cases on the move list need nodes to change.
 */
#include "gamesnapshot.h"
#include "scratchfile.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

constexpr const char* DUEL = "Duel\n4\n3\n2\n2\nstart\n11.2\n.x5.\n...2\ntarget\n22.1\n.x..\n...1\n";

struct Change {
    const char* field;  // the name the snapshot gives the field
    std::function<void(CGame&)> apply;
};

// A game in play with a selection, so that every field holds something.
class SelectedGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        file.Write(DUEL);
        ASSERT_TRUE(game.LoadMap(file.Path())) << game.loadError;
        ASSERT_TRUE(game.OnCellClicked({1, 0}));
        // The cases change the head node and step the cursor to the next one, so the click must
        // have listed moves.
        ASSERT_GT(game.moves.nodes.count, 1);
    }

    ScratchFile file{"tessera-snapshot-test"};
    CGame game;
};

TEST_F(SelectedGame, EqualWhileNothingChanges)
{
    // All snapshots come from the same game: a second game loaded from the same map would differ
    // in the addresses of its players.
    const GameSnapshot first = GameSnapshot::Take(game);
    EXPECT_TRUE(first == GameSnapshot::Take(game));
    EXPECT_EQ(first.FirstDifference(GameSnapshot::Take(game)), "");
}

TEST_F(SelectedGame, NamesEveryChangedField)
{
    // Cases that set a constant rely on the loaded game holding another value, such as 0 in
    // `showPath` before it becomes 1. Resize(4, 3) keeps the size this map has, so width and
    // height can't be what differs there.
    const Change changes[] = {
        {"board", [](CGame& g) { g.board.Set(2, 2, 5); }},
        {"board", [](CGame& g) { g.board.diagonal = 1 - g.board.diagonal; }},
        {"startLayout", [](CGame& g) { g.startLayout.Set(2, 2, 5); }},
        {"targetLayout", [](CGame& g) { g.targetLayout.Resize(4, 3); }},
        {"players (array)",
         [](CGame& g) {
             // The old records stay alive until the new array has its own address.
             auto old = std::exchange(g.players, std::make_unique<Player[]>(static_cast<std::size_t>(g.playerTotal)));
         }},
        {"playerTotal", [](CGame& g) { g.playerTotal = 1; }},
        {"players (records)", [](CGame& g) { g.players[0].pieces[1].y = 2; }},
        {"players (records)", [](CGame& g) { g.players[1].targets[0].index = 0; }},
        {"players (records)", [](CGame& g) { g.players[1].search.remaining += 1; }},
        {"players (records)", [](CGame& g) { g.players[1].isComputer = 0; }},
        {"players (records)", [](CGame& g) { g.players[0].targetCenter.y += 1; }},
        {"currentPlayer", [](CGame& g) { g.currentPlayer = &g.players[1]; }},
        {"hasSelection", [](CGame& g) { g.hasSelection = 0; }},
        {"selectedPos",
         [](CGame& g) {
             // The click was on (1, 0), so (0, 0) is a different square, here and for the origin
             // of the moves.
             g.selectedPos = {0, 0};
         }},
        {"moves.origin",
         [](CGame& g) {
             g.moves.origin = {0, 0};
         }},
        {"moves", [](CGame& g) { g.moves.nodes.head->depth = 7; }},
        {"moves.cursor", [](CGame& g) { g.moves.nodes.cursor = g.moves.nodes.cursor->next; }},
        {"settings.playerCount", [](CGame& g) { g.settings.playerCount = 3; }},
        {"settings.piecesPerPlayer", [](CGame& g) { g.settings.piecesPerPlayer = 3; }},
        {"settings.playerKinds", [](CGame& g) { g.settings.playerKinds[3] = 0; }},
        {"settings.showHints", [](CGame& g) { g.settings.showHints = 0; }},
        {"settings.diagonalMoves", [](CGame& g) { g.settings.diagonalMoves = 0; }},
        {"settings.showPath", [](CGame& g) { g.settings.showPath = 1; }},
        {"settings.showLastMove", [](CGame& g) { g.settings.showLastMove = 1; }},
        {"settings.showTargets", [](CGame& g) { g.settings.showTargets = 1; }},
        {"settings.mapName", [](CGame& g) { g.settings.mapName = "Other"; }},
        {"settings.mapPath", [](CGame& g) { g.settings.mapPath = "map\\other.map"; }},
        {"currentNumber", [](CGame& g) { g.currentNumber = 2; }},
        {"active", [](CGame& g) { g.active = 0; }},
    };
    for (const Change& change : changes) {
        CGame changed;
        ASSERT_TRUE(changed.LoadMap(file.Path()));
        ASSERT_TRUE(changed.OnCellClicked({1, 0}));
        const GameSnapshot before = GameSnapshot::Take(changed);
        change.apply(changed);
        const GameSnapshot after = GameSnapshot::Take(changed);
        // Equality is generated from the members while the names come from a table written by
        // hand, so each is tested on its own.
        EXPECT_FALSE(before == after) << change.field;
        // Some changes show in two fields: with `playerTotal` at 1 the snapshot also holds one
        // record fewer, but the total stands before the records in the table and gives the name.
        EXPECT_EQ(before.FirstDifference(after), change.field);
    }
}

}  // namespace
