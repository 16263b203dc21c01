/*
 * Plays short games and checks the marks the game asks to have drawn: the last move, unfilled
 * targets and the suggested destination. MarkedGame overrides ShowMarks to keep the latest update,
 * and Squares turns one kind of mark into a map from square to player, so whole boards compare in
 * one line. The Marks tests use only human players, so every move is made by clicks. The
 * Suggestion tests play against a computer and also compare random generators, because a hint must
 * not disturb the game's own draws.
 */
#include "ai/movesearch.h"
#include "engine/cgame.h"

#include "testmaps.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A game that keeps the marks it was last asked to show.
class MarkedGame : public CGame {
public:
    // Each update replaces the one before, so a test sees only the state after its latest action.
    BoardMarks shown;
    void ShowMarks(const BoardMarks& update) override { shown = update; }
};

using Marked = std::map<std::tuple<int, int>, int>;  // (x, y) -> player

// The squares that carry the mark, with its player.
Marked Squares(const BoardMarks& marks, std::uint8_t SquareMarks::*mark)
{
    // The member pointer picks which kind of mark to read. Zero means an unmarked square and is
    // left out, so an empty map means no marks at all.
    Marked squares;
    for (std::int32_t y = 0; y < marks.height; ++y) {
        for (std::int32_t x = 0; x < marks.width; ++x)
            if (const int player = marks.At({x, y}).*mark; player != 0)
                squares[{x, y}] = player;
    }
    return squares;
}

// Player 1 already stands on one of its targets, (4,0); player 2 stands on
// player 1's other target, (3,0). Both are human.
const std::string TWO_TARGETS = MapText(2, 2, {"1..21", ".....", "2...."}, {"2..11", ".....", "2...."});

class Marks : public ::testing::Test {
protected:
    MarkedGame game;
    void SetUp() override
    {
        game.settings.playerKinds = {0, 0, 0, 0};
        LoadText(game, TWO_TARGETS);
    }
    // The first click selects the piece and the second sends it on; both must be accepted. A
    // failed assertion leaves only this helper, and the calling test goes on.
    void Move(CellPos from, CellPos to)
    {
        ASSERT_TRUE(game.OnCellClicked(from));
        ASSERT_TRUE(game.OnCellClicked(to));
    }
};

}  // namespace

TEST_F(Marks, OffByDefaultNothingIsMarked)
{
    Move({0, 0}, {1, 0});
    EXPECT_EQ(game.shown.width, 5);
    EXPECT_EQ(game.shown.height, 3);
    // The board is 5 by 3, so 15 default squares: the update still has its full size when every
    // mark is off.
    EXPECT_EQ(game.shown.squares, std::vector<SquareMarks>(15));
}

TEST_F(Marks, TheLastMoveIsMarkedInItsMoversNumberAndFollowsUndo)
{
    // The toggle returns the new state. It is turned on before any move, so there is nothing to
    // mark yet.
    EXPECT_EQ(game.ToggleLastMove(), 1);
    EXPECT_TRUE(Squares(game.shown, &SquareMarks::lastMove).empty());
    Move({0, 0}, {1, 1});
    EXPECT_EQ(Squares(game.shown, &SquareMarks::lastMove), (Marked{{{0, 0}, 1}, {{1, 1}, 1}}));
    Move({0, 2}, {1, 2});
    EXPECT_EQ(Squares(game.shown, &SquareMarks::lastMove), (Marked{{{0, 2}, 2}, {{1, 2}, 2}}));
    // Undo must bring back the mark of the move before, not just clear the current one. After the
    // second undo no move is left, and Redo restores the first.
    ASSERT_TRUE(game.Undo());
    EXPECT_EQ(Squares(game.shown, &SquareMarks::lastMove), (Marked{{{0, 0}, 1}, {{1, 1}, 1}}));
    ASSERT_TRUE(game.Undo());
    EXPECT_TRUE(Squares(game.shown, &SquareMarks::lastMove).empty());
    ASSERT_TRUE(game.Redo());
    EXPECT_EQ(Squares(game.shown, &SquareMarks::lastMove), (Marked{{{0, 0}, 1}, {{1, 1}, 1}}));
    EXPECT_EQ(game.ToggleLastMove(), 0);
    EXPECT_TRUE(Squares(game.shown, &SquareMarks::lastMove).empty());
}

TEST_F(Marks, TargetsShowUntilTheirOwnPlayerFillsThem)
{
    EXPECT_EQ(game.ToggleTargets(), 1);
    // (4,0) is filled by player 1; (3,0) holds player 2, which fills nothing of player 1's.
    EXPECT_EQ(Squares(game.shown, &SquareMarks::target), (Marked{{{3, 0}, 1}, {{0, 0}, 2}}));
    // Player 1 leaves (0,0), a target of player 2. The marks stay the same, since an empty target
    // is as unfilled as one held by the wrong player. Player 2's other target, (0,2), is never
    // marked because its own piece stands there from the start.
    Move({0, 0}, {1, 0});
    EXPECT_EQ(Squares(game.shown, &SquareMarks::target), (Marked{{{3, 0}, 1}, {{0, 0}, 2}}));
    // The players take turns: player 2 leaves (3,0), player 1 steps to (2,0), player 2 goes on to
    // (1,0), and player 1 enters (3,0). That fills player 1's last target, so only (0,0) stays
    // marked.
    Move({3, 0}, {2, 1});
    Move({1, 0}, {2, 0});
    Move({2, 1}, {1, 0});
    Move({2, 0}, {3, 0});
    EXPECT_EQ(Squares(game.shown, &SquareMarks::target), (Marked{{{0, 0}, 2}}));
    EXPECT_EQ(game.ToggleTargets(), 0);
    EXPECT_TRUE(Squares(game.shown, &SquareMarks::target).empty());
}

namespace {

// Human player 1 against computer 2 on a board full of equal choices.
const std::string OPEN_FIELD = MapText(2, 3, {"1.....", "1.....", "1.....", ".....2", ".....2", ".....2"},
                                       {".....1", ".....1", ".....1", "2.....", "2.....", "2....."});

class Suggestion : public ::testing::Test {
protected:
    MarkedGame game;
    void SetUp() override { LoadText(game, OPEN_FIELD); }
};

}  // namespace

TEST_F(Suggestion, SelectsTheSimpleComputersChoiceAndMarksItsDestination)
{
    // The expected move is worked out by running the same search on a copy of the hint generator,
    // taken before the suggestion. With equal states, both searches break ties between equal moves
    // the same way.
    GameRandom copy = game.hintRandom;
    MoveSearch search;
    search.Init(*game.currentPlayer);
    search.random = &copy;
    PieceSlot expected;
    ASSERT_TRUE(search.ChooseMove(expected));
    // The slot's index names the piece, and its x and y are the destination. The piece's own
    // position is needed for the selection check.
    const PieceSlot piece = game.currentPlayer->pieces[expected.index];

    const GameRandom random = game.random;
    ASSERT_TRUE(game.SuggestMove());
    // The game's generator must be untouched, while the hint generator must have advanced exactly
    // as far as the copy did.
    EXPECT_TRUE(game.random == random);
    EXPECT_TRUE(game.hintRandom == copy);
    EXPECT_EQ(game.hasSelection, 1);
    EXPECT_EQ(game.selectedPos, (CellPos{piece.x, piece.y}));
    EXPECT_EQ(Squares(game.shown, &SquareMarks::hint), (Marked{{{expected.x, expected.y}, 1}}));

    // Playing it clears the mark.
    ASSERT_TRUE(game.OnCellClicked({expected.x, expected.y}));
    EXPECT_EQ(game.board.Get(expected.x, expected.y), 1);
    EXPECT_TRUE(Squares(game.shown, &SquareMarks::hint).empty());
}

TEST_F(Suggestion, AnyClickClearsTheMarkButKeepsTheSelection)
{
    ASSERT_TRUE(game.SuggestMove());
    // (3,3) is an empty square and the click is refused, but it still removes the hint mark. The
    // selected piece stays selected.
    EXPECT_FALSE(game.OnCellClicked({3, 3}));
    EXPECT_TRUE(Squares(game.shown, &SquareMarks::hint).empty());
    EXPECT_EQ(game.hasSelection, 1);
}

TEST_F(Suggestion, AskingNeverChangesTheGamesDraws)
{
    // Two games play the same human moves; one asks for suggestions before
    // each. The computer's replies must not differ.
    MarkedGame plain;
    LoadText(plain, OPEN_FIELD);
    // The human moves draw from a third generator, so choosing them changes neither game's state.
    GameRandom own(11);
    for (int round = 0; round < 10 && game.active == 1; ++round) {
        // Asking three times makes the hint generator move well ahead, so any draw taken from the
        // game's own generator would soon show up.
        for (int ask = 0; ask < 3; ++ask)
            ASSERT_TRUE(game.SuggestMove());
        MoveSearch human;
        // The move is searched on the plain game only and played in both. This is valid because
        // the boards were found equal at the end of the round before.
        human.Init(*plain.currentPlayer);
        human.random = &own;
        PieceSlot move;
        ASSERT_TRUE(human.ChooseMove(move));
        const PieceSlot piece = plain.currentPlayer->pieces[move.index];
        for (CGame* g : {static_cast<CGame*>(&game), static_cast<CGame*>(&plain)}) {
            ASSERT_TRUE(g->OnCellClicked({piece.x, piece.y}));
            ASSERT_TRUE(g->OnCellClicked({move.x, move.y}));
            // The human move may end the game, so the computer replies only while it is active.
            // After the two clicks the current player is the computer.
            if (g->active == 1)
                g->currentPlayer->PlayComputerMove();
        }
        ASSERT_EQ(game.board.cells, plain.board.cells) << "round " << round;
        ASSERT_TRUE(game.random == plain.random) << "round " << round;
    }
    // Shows that the suggestions really did draw random numbers; without this, the equal games
    // above could mean that no draw was ever made.
    EXPECT_FALSE(game.hintRandom == plain.hintRandom);
}

TEST_F(Suggestion, NothingIsSuggestedToAComputerOrAfterTheGame)
{
    // Every player becomes a computer, so the one to move is a computer and gets no hint, nor any
    // selection.
    game.ApplyPlayerKinds({1, 1, 1, 1});
    EXPECT_FALSE(game.CanHint());
    EXPECT_FALSE(game.SuggestMove());
    EXPECT_EQ(game.hasSelection, 0);

    game.ApplyPlayerKinds({0, 0, 0, 0});
    // The players are human again at this point, so the ended game is the only reason left to
    // refuse.
    game.active = 0;
    EXPECT_FALSE(game.SuggestMove());
    EXPECT_EQ(game.hasSelection, 0);
}
