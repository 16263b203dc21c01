/*
 * Checks that a player's slots, targets and turn stay in step with the board. The tests load small
 * text maps into a game, set up, shift or move a player's pieces, and compare slots and cells
 * afterwards. ShiftPiece is used to change board and slots directly, while MovePiece refuses an
 * origin without one of the player's pieces and otherwise plays the move and passes the turn.
 */
#include "engine/cgame.h"

#include "movelog.h"
#include "testmaps.h"

#include <gtest/gtest.h>

namespace {

// Expects index -1 in each stored slot, unlike the slots passed to ShiftPiece, whose index names
// the piece to shift. A shift that copied its whole argument into the array would fail here.
std::vector<CellPos> Squares(const SlotArray& slots)
{
    std::vector<CellPos> squares;
    for (std::int32_t i = 0; i < slots.length; ++i) {
        EXPECT_EQ(slots[i].index, -1);
        squares.push_back({slots[i].x, slots[i].y});
    }
    return squares;
}

}  // namespace

TEST(Player, CollectsPiecesAndTargetsInRowMajorOrder)
{
    CGame game;
    LoadText(game, MapText(2, 3, {".1.1", "..2.", "1.22"}, {"2...", "2..2", "1.11"}));
    const Player& first = game.players[0];
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(first.pieceCount, 3);
    EXPECT_EQ(Squares(first.pieces), (std::vector<CellPos>{{1, 0}, {3, 0}, {0, 2}}));
    EXPECT_EQ(Squares(first.targets), (std::vector<CellPos>{{0, 2}, {2, 2}, {3, 2}}));
    // The x values 0, 2 and 3 sum to 5, and 5 / 3 rounds down to 1; the y values are all 2.
    EXPECT_EQ(first.targetCenter, (CellPos{1, 2}));
    EXPECT_EQ(first.search.player, &first);
    EXPECT_EQ(first.search.pieceCount, 3);
}

TEST(Player, CentroidRoundsDown)
{
    struct Case {
        std::vector<PieceSlot> slots;
        CellPos center;
    };
    // The second shape sums to 110 and 76 over six slots, so 18.33 and 12.67 become 18 and 12. The
    // empty array must give (0, 0) instead of dividing by zero.
    const Case cases[] = {
        {{{0, 0, -1}, {1, 0, -1}, {0, 1, -1}}, {0, 0}},
        {{{17, 12, -1}, {18, 12, -1}, {19, 12, -1}, {18, 13, -1}, {19, 13, -1}, {19, 14, -1}}, {18, 12}},
        {{}, {0, 0}},
    };
    for (const Case& c : cases) {
        SlotArray slots;
        slots.Allocate(std::int32_t(c.slots.size()));
        std::copy(c.slots.begin(), c.slots.end(), slots.items.get());
        EXPECT_EQ(Centroid(slots), c.center);
    }
}

TEST(Player, SetupTakesOnlyAsManyTargetsAsPiecesAndRepeatsCleanly)
{
    CGame game;
    LoadText(game, MapText(1, 2, {"1.1", "..."}, {"1.1", "..."}));
    game.targetLayout.Set(1, 0, 1);  // one target square more than pieces
    Player player;
    player.Release();
    EXPECT_EQ(player.number, -1);
    // The second setup must replace the slots of the first, not add to them. Targets are taken in
    // row-major order, so of (0, 0), (1, 0) and (2, 0) the last is dropped.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(player.Setup(game, 1));
        EXPECT_EQ(Squares(player.targets), (std::vector<CellPos>{{0, 0}, {1, 0}}));
        EXPECT_EQ(Squares(player.pieces), (std::vector<CellPos>{{0, 0}, {2, 0}}));
    }
    // A player with no piece on the board has nowhere to aim and has won.
    ASSERT_TRUE(player.Setup(game, 3));
    EXPECT_EQ(player.pieceCount, 0);
    EXPECT_EQ(player.targetCenter, (CellPos{0, 0}));
    EXPECT_TRUE(player.HasWon());
}

TEST(Player, MovePieceNeedsOneOfItsPiecesOnTheOrigin)
{
    MoveLog game;
    LoadText(game, MapText(2, 2, {"1..2", "1..2"}, {"2..1", "2..1"}));
    Player& first = game.players[0];
    // (1, 0) is empty and (3, 0) holds a piece of player 2. Both must be refused with no move
    // played and no turn passed.
    for (CellPos origin : {CellPos{1, 0}, CellPos{3, 0}})
        EXPECT_FALSE(first.MovePiece({2, 0}, origin));
    EXPECT_TRUE(game.played.empty());
    EXPECT_EQ(game.currentNumber, 1);

    EXPECT_TRUE(first.MovePiece({1, 1}, {0, 1}));
    EXPECT_EQ(Squares(first.pieces), (std::vector<CellPos>{{0, 0}, {1, 1}}));
    ASSERT_EQ(game.played.size(), 1u);
    EXPECT_EQ(game.played[0], (Played{{0, 1}, {1, 1}}));
    EXPECT_EQ(game.board.Get(1, 1), 1);
    EXPECT_EQ(game.currentNumber, 2);
    EXPECT_TRUE(PiecesMatchBoard(game));
}

TEST(Player, ShiftPieceThereAndBackRestoresEverything)
{
    CGame game;
    LoadText(game, MapText(2, 2, {"1..2", "1..2"}, {"2..1", "2..1"}));
    Player& second = game.players[1];
    const std::vector<std::uint8_t> board = game.board.cells;
    second.ShiftPiece({2, 1, 1});
    EXPECT_EQ(game.board.Get(2, 1), 2);
    EXPECT_EQ(game.board.Get(3, 1), CELL_EMPTY);
    EXPECT_EQ(Squares(second.pieces), (std::vector<CellPos>{{3, 0}, {2, 1}}));
    second.ShiftPiece({3, 1, 1});
    EXPECT_EQ(game.board.cells, board);
    EXPECT_EQ(Squares(second.pieces), (std::vector<CellPos>{{3, 0}, {3, 1}}));
}

TEST(Player, HasWonOnlyWithEveryPieceOnItsOwnTargets)
{
    CGame game;
    LoadText(game, MapText(2, 2, {"1..2", "1..2"}, {"2..1", "2..1"}));
    Player& first = game.players[0];
    first.ShiftPiece({3, 0, 0});
    // A piece of player 2 stands here from the start, so the cell is emptied before piece 1
    // arrives.
    game.board.Set(3, 1, CELL_EMPTY);
    first.ShiftPiece({3, 1, 1});
    EXPECT_TRUE(first.HasWon());
    first.ShiftPiece({0, 1, 1});  // onto the other player's target square
    EXPECT_FALSE(first.HasWon());
    EXPECT_TRUE(first.IsTarget({3, 1}));
    EXPECT_FALSE(first.IsTarget({0, 1}));
    EXPECT_FALSE(first.IsTarget({-1, 0}));
}
