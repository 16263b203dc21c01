/*
 * Plays turns of a game through clicks and direct calls and checks what it draws and announces. A
 * game subclass records the overridden drawing and status calls, and a message box hook adds to
 * the same event list, so tests compare whole ordered lists and the order of calls counts as much
 * as their content. The fixture loads a two-human board and drops what loading drew; tests that
 * need another map build a game of their own.
 */
#include "engine/cgame.h"
#include "platform/messagebox.h"

#include "testmaps.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct Shown {
    CellPos square;
    std::int32_t kind, player, delay;
    friend bool operator==(const Shown&, const Shown&) = default;
};

// A game that records what it is asked to show.
class RecordingGame : public CGame {
public:
    std::vector<Shown> cells;
    std::vector<std::string> events;  // status texts and message boxes, in order

    void ShowCell(CellPos square, std::int32_t kind, std::int32_t player, std::int32_t delay) override
    {
        cells.push_back({square, kind, player, delay});
    }
    void ShowStatus(std::int32_t pane, std::string_view text) override
    {
        // Pane and text are joined into one string so that status texts and message boxes fit one
        // list, in the order they came.
        events.push_back("status " + std::to_string(pane) + " " + std::string(text));
    }
    // Hands over the calls recorded since the last take and empties the list, so the next check
    // sees only newer ones.
    std::vector<Shown> TakeCells() { return std::exchange(cells, {}); }
};

// Two humans on a 5 by 3 board. The piece at (0,1) steps to (1,0), (1,2) and
// (0,2) and jumps to (2,1); the one at (0,0) steps to (1,0), jumps to (2,2) and
// (0,2), and from (0,2) on to (2,0).
const std::vector<std::string> START = {"1....", "12...", "....2"};
const std::vector<std::string> TARGET = {"2...2", "....1", "....1"};

class TurnFlow : public ::testing::Test {
protected:
    RecordingGame game;
    void SetUp() override
    {
        // The kinds are set before the load, because loading starts the game with them. Loading
        // adds no event, so only the cells need to be cleared.
        game.settings.playerKinds = {0, 0, 0, 0};
        LoadText(game, MapText(2, 2, START, TARGET));
        game.TakeCells();
    }
    // A hook set by a test refers to that test's local game, so it must not outlive the test.
    void TearDown() override { SetMessageBoxHook(nullptr); }
};

// Takes delay before player, the reverse of their order in Shown; both defaults fit an undelayed
// draw for player 1.
Shown At(std::int32_t x, std::int32_t y, std::int32_t kind, std::int32_t delay = 0, std::int32_t player = 1)
{
    return {{x, y}, kind, player, delay};
}

}  // namespace

TEST_F(TurnFlow, SelectingShowsThePieceAndItsHints)
{
    // (0,1): steps (1,0), (0,2), (1,2) in table order, then the jump over (1,1) to (2,1).
    EXPECT_TRUE(game.OnCellClicked({0, 1}));
    EXPECT_EQ(game.TakeCells(), (std::vector<Shown>{At(0, 1, KIND_SELECTED), At(1, 0, KIND_HINT), At(1, 2, KIND_HINT),
                                                    At(0, 2, KIND_HINT), At(2, 1, KIND_HINT)}));
    // Another own piece: the old one plain, its hints erased, then the new selection.
    EXPECT_TRUE(game.OnCellClicked({0, 0}));
    EXPECT_EQ(game.TakeCells(),
              (std::vector<Shown>{At(1, 0, KIND_EMPTY), At(1, 2, KIND_EMPTY), At(0, 2, KIND_EMPTY),
                                  At(2, 1, KIND_EMPTY), At(0, 1, KIND_PIECE), At(0, 0, KIND_SELECTED),
                                  At(1, 0, KIND_HINT), At(2, 2, KIND_HINT), At(0, 2, KIND_HINT), At(2, 0, KIND_HINT)}));
    // The same piece again: drawn plain, then selected, hints again.
    EXPECT_TRUE(game.OnCellClicked({0, 0}));
    EXPECT_EQ(game.TakeCells(),
              (std::vector<Shown>{At(1, 0, KIND_EMPTY), At(2, 2, KIND_EMPTY), At(0, 2, KIND_EMPTY),
                                  At(2, 0, KIND_EMPTY), At(0, 0, KIND_PIECE), At(0, 0, KIND_SELECTED),
                                  At(1, 0, KIND_HINT), At(2, 2, KIND_HINT), At(0, 2, KIND_HINT), At(2, 0, KIND_HINT)}));
    EXPECT_EQ(game.hasSelection, 1);
    EXPECT_EQ(game.selectedPos, (CellPos{0, 0}));
}

TEST_F(TurnFlow, MeaninglessClicksChangeNothing)
{
    // With nothing selected: two squares outside the board, a piece of player 2 and an empty
    // square.
    for (CellPos square : {CellPos{-1, 0}, CellPos{5, 0}, CellPos{1, 1}, CellPos{3, 0}})
        EXPECT_FALSE(game.OnCellClicked(square));
    ASSERT_TRUE(game.OnCellClicked({0, 0}));
    game.TakeCells();
    // With (0,0) selected: an empty square it can't reach, two pieces of player 2 and a square
    // outside. The selection and its four listed moves must survive.
    for (CellPos square : {CellPos{3, 0}, CellPos{1, 1}, CellPos{4, 2}, CellPos{9, 9}})
        EXPECT_FALSE(game.OnCellClicked(square));
    EXPECT_TRUE(game.cells.empty());
    EXPECT_EQ(game.hasSelection, 1);
    EXPECT_EQ(game.moves.nodes.count, 4);
}

TEST_F(TurnFlow, HintsFollowTheToggle)
{
    // The moves are listed even with hints off, so the toggle can show them without another click.
    game.settings.showHints = 0;
    ASSERT_TRUE(game.OnCellClicked({0, 0}));
    EXPECT_EQ(game.TakeCells(), (std::vector<Shown>{At(0, 0, KIND_SELECTED)}));
    EXPECT_EQ(game.ToggleHints(), 1);
    EXPECT_EQ(game.TakeCells(),
              (std::vector<Shown>{At(1, 0, KIND_HINT), At(2, 2, KIND_HINT), At(0, 2, KIND_HINT), At(2, 0, KIND_HINT)}));
    EXPECT_EQ(game.ToggleHints(), 0);
    EXPECT_EQ(game.TakeCells(), (std::vector<Shown>{At(1, 0, KIND_EMPTY), At(2, 2, KIND_EMPTY), At(0, 2, KIND_EMPTY),
                                                    At(2, 0, KIND_EMPTY)}));
}

namespace {

struct ShownMove {
    std::int32_t showPath;
    CellPos from, to;
    std::vector<Shown> move;
};

class MoveShown : public TurnFlow, public ::testing::WithParamInterface<ShownMove> {};

}  // namespace

TEST_P(MoveShown, AtOnceOrAlongItsPath)
{
    const ShownMove& c = GetParam();
    game.settings.showPath = c.showPath;
    ASSERT_TRUE(game.OnCellClicked(c.from));
    std::vector<Shown> hints = game.TakeCells();
    ASSERT_TRUE(game.OnCellClicked(c.to));
    std::vector<Shown> shown = game.TakeCells();
    std::vector<Shown> expected;
    // hints[0] is the selected piece itself. The squares after it must be drawn empty, in the
    // order they were hinted, before the move's own draws.
    for (std::size_t i = 1; i < hints.size(); ++i)
        expected.push_back({hints[i].square, KIND_EMPTY, 1, 0});
    expected.insert(expected.end(), c.move.begin(), c.move.end());
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(game.board.Get(c.to.x, c.to.y), 1);
    EXPECT_EQ(game.board.Get(c.from.x, c.from.y), CELL_EMPTY);
    EXPECT_EQ(game.hasSelection, 0);
    EXPECT_EQ(game.moves.nodes.count, 0);
    EXPECT_EQ(game.currentNumber, 2);
    EXPECT_EQ(game.events.back(), "status 0 Ходит игрок 2 ");
    EXPECT_TRUE(PiecesMatchBoard(game));
}

// Without the path a move is two draws at delay 0. With it each leg adds 2 to the delay: (0,0) to
// (0,2) to (2,0) empties (0,0) and shows the piece on (0,2) at 2, then empties (0,2) and shows it
// on (2,0) at 4. Only the last square gets a plain piece; those before it are drawn selected.
INSTANTIATE_TEST_SUITE_P(
    Moves, MoveShown,
    ::testing::Values(
        ShownMove{0, {0, 1}, {2, 1}, {At(0, 1, KIND_EMPTY), At(2, 1, KIND_PIECE)}},
        ShownMove{1, {0, 1}, {0, 2}, {At(0, 1, KIND_SELECTED), At(0, 1, KIND_EMPTY, 2), At(0, 2, KIND_PIECE, 2)}},
        ShownMove{1, {0, 1}, {2, 1}, {At(0, 1, KIND_SELECTED), At(0, 1, KIND_EMPTY, 2), At(2, 1, KIND_PIECE, 2)}},
        ShownMove{1,
                  {0, 0},
                  {2, 0},
                  {At(0, 0, KIND_SELECTED), At(0, 0, KIND_EMPTY, 2), At(0, 2, KIND_SELECTED, 2),
                   At(0, 2, KIND_EMPTY, 4), At(2, 0, KIND_PIECE, 4)}}));

TEST_F(TurnFlow, AComputerMoveFindsItsOwnPath)
{
    // A two-jump chain: (0,0) over (0,1) to (0,2), over (1,2) to (2,2).
    RecordingGame chain;
    chain.settings.showPath = 1;
    LoadText(chain, MapText(2, 1, {"1..", "5..", ".2."}, {"2..", "...", "..1"}));
    chain.TakeCells();
    // Only the target square and the piece index are given and no click has listed any moves, so
    // the path has to be worked out here; the move list must be empty afterwards.
    chain.players[0].PlayMove({2, 2, 0});
    EXPECT_EQ(chain.TakeCells(),
              (std::vector<Shown>{At(0, 0, KIND_SELECTED), At(0, 0, KIND_EMPTY, 2), At(0, 2, KIND_SELECTED, 2),
                                  At(0, 2, KIND_EMPTY, 4), At(2, 2, KIND_PIECE, 4)}));
    EXPECT_EQ(chain.moves.nodes.count, 0);
}

TEST_F(TurnFlow, TurnsPassInOrderAndWrap)
{
    RecordingGame solo;
    solo.settings.playerKinds = {0, 0, 0, 0};
    LoadText(solo, MapText(1, 1, {"1..", "..."}, {"...", "..1"}));
    ASSERT_TRUE(solo.OnCellClicked({0, 0}));
    ASSERT_TRUE(solo.OnCellClicked({1, 1}));
    EXPECT_EQ(solo.currentNumber, 1);
    EXPECT_EQ(solo.events, (std::vector<std::string>{"status 0 Ходит игрок 1 "}));

    ASSERT_TRUE(game.OnCellClicked({0, 0}));
    ASSERT_TRUE(game.OnCellClicked({1, 0}));
    EXPECT_EQ(game.currentPlayer, &game.players[1]);
    ASSERT_TRUE(game.OnCellClicked({4, 2}));
    ASSERT_TRUE(game.OnCellClicked({4, 1}));
    EXPECT_EQ(game.currentPlayer, &game.players[0]);
    EXPECT_EQ(game.events, (std::vector<std::string>{"status 0 Ходит игрок 2 ", "status 0 Ходит игрок 1 "}));
}

TEST_F(TurnFlow, AWinIsAnnouncedBeforeTheGameStops)
{
    RecordingGame duel;
    duel.settings.playerKinds = {0, 0, 0, 0};
    LoadText(duel, MapText(2, 1, {"1.2", "..."}, {"2..", "..1"}));
    // Notes whether the game is still active when the box appears, which is what pins the order of
    // announcing and stopping.
    SetMessageBoxHook([&](std::string_view text, std::string_view caption, MessageIcon icon) {
        duel.events.push_back("box " + std::string(caption) + " " + std::string(text) +
                              (icon == MessageIcon::None ? "" : " with icon") +
                              (duel.active == 1 ? " while active" : ""));
    });
    // Clicks in pairs: player 1 goes (0,0) to (0,1), player 2 (2,0) to (1,0), player 1 (0,1) to
    // (1,1), and player 2 (1,0) to (0,0), its only target square, which wins.
    for (CellPos square : {CellPos{0, 0}, CellPos{0, 1}, CellPos{2, 0}, CellPos{1, 0}, CellPos{0, 1}, CellPos{1, 1},
                           CellPos{1, 0}, CellPos{0, 0}})
        ASSERT_TRUE(duel.OnCellClicked(square)) << square.x << "," << square.y;
    EXPECT_EQ(duel.events, (std::vector<std::string>{"status 0 Ходит игрок 2 ", "status 0 Ходит игрок 1 ",
                                                     "status 0 Ходит игрок 2 ", "status 0 Победил игрок 2 ",
                                                     "box Поздравление Победил игрок 2  while active"}));
    EXPECT_EQ(duel.active, 0);
    // The turn does not pass on after a win: the winner stays the current player.
    EXPECT_EQ(duel.currentNumber, 2);
    EXPECT_EQ(duel.currentPlayer, &duel.players[1]);
    duel.TakeCells();
    const std::vector<std::uint8_t> board = duel.board.cells;
    EXPECT_FALSE(duel.OnCellClicked({0, 0}));
    duel.CompleteMove({2, 1}, {1, 1});
    EXPECT_TRUE(duel.cells.empty());
    EXPECT_EQ(duel.board.cells, board);
}

TEST_F(TurnFlow, ChangingKindsDropsTheSelectionOnlyForTheMover)
{
    ASSERT_TRUE(game.OnCellClicked({0, 0}));
    game.TakeCells();
    // Only player 2 changes kind here; player 1, who is to move, stays human and keeps the
    // selection.
    game.ApplyPlayerKinds({0, 1, 1, 0});
    EXPECT_TRUE(game.cells.empty());
    EXPECT_EQ(game.hasSelection, 1);
    EXPECT_EQ(game.players[1].isComputer, 1);

    // Now the mover becomes a computer. The piece is redrawn plain before its hints are erased,
    // the opposite order to selecting another piece.
    game.ApplyPlayerKinds({1, 1, 0, 1});
    EXPECT_EQ(game.TakeCells(), (std::vector<Shown>{At(0, 0, KIND_PIECE), At(1, 0, KIND_EMPTY), At(2, 2, KIND_EMPTY),
                                                    At(0, 2, KIND_EMPTY), At(2, 0, KIND_EMPTY)}));
    EXPECT_EQ(game.hasSelection, 0);
    EXPECT_EQ(game.moves.nodes.count, 0);
    EXPECT_FALSE(game.OnCellClicked({0, 0}));
    EXPECT_EQ(game.settings.playerKinds, (std::array<std::int32_t, 4>{1, 1, 0, 1}));

    // Kinds beyond the player count wait for a map with more players.
    LoadText(game, MapText(4, 1, {"1..2", "....", "3..4"}, {"4..3", "....", "2..1"}));
    EXPECT_EQ(game.players[2].isComputer, 0);
    EXPECT_EQ(game.players[3].isComputer, 1);
}

TEST_F(TurnFlow, SettingsNoMapCouldGiveLeaveTheGameIdle)
{
    // A map has 1 to 4 players. For other counts NewGame leaves no current player, so each call
    // below must return without one and (0,0) must keep its piece.
    for (std::int32_t count : {0, 5, -3}) {
        game.settings.playerCount = count;
        game.NewGame();
        EXPECT_EQ(game.active, 0);
        EXPECT_EQ(game.currentPlayer, nullptr);
        EXPECT_FALSE(game.OnCellClicked({0, 0}));
        game.ApplyPlayerKinds({1, 1, 1, 1});
        game.CompleteMove({1, 0}, {0, 0});
        game.NextTurn();
        EXPECT_EQ(game.board.Get(0, 0), 1);
    }
}
