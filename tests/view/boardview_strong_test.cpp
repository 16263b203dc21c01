/*
 * Runs a board view through turns of the strong computer, whose search goes on while the event
 * loop keeps turning. The fixture leaves player 2 to move after one human step. A tick then starts
 * a search, Thinking() stays true until the answer is played or dropped, and the tests spin the
 * event loop or flush posted events to let an answer arrive. A position stamp ties an answer to
 * the position it was searched for, so one that comes too late can be refused.
 */
#include "boardviewtest.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

// Ten pieces a side in opposite corners: enough moves that the strong computer thinks a while.
const char* const CORNERS = R"(Corners
10
10
2
10
start
1111......
111.......
11........
1.........
..........
..........
.........2
........22
.......222
......2222
target
2222......
222.......
22........
2.........
..........
..........
.........1
........11
.......111
......1111
)";

// Player 1 human, player 2 the strong computer, after player 1's first step.
class StrongComputerTest : public BoardViewTest {
protected:
    // The first click selects player 1's last piece in the top row and the second moves it one
    // square right, which passes the turn to player 2.
    void SetUp() override
    {
        BoardViewTest::SetUp();
        view.settings.computerLevel = LEVEL_STRONG;
        Play(CORNERS, {0, 1, 0, 0}, 0);
        Click(3, 0);
        Click(4, 0);
        ASSERT_EQ(view.currentNumber, 2);
        stepped = view.board.cells;
    }

    // The cells with only player 1's step made. While the board equals this, player 2 has not
    // moved.
    std::vector<std::uint8_t> stepped;
};

TEST_F(StrongComputerTest, ItsMoveComesBackFromTheWorkerAndIsPlayedAsAComputerMove)
{
    Tick();
    EXPECT_TRUE(view.Thinking());
    EXPECT_EQ(view.board.cells, stepped);  // the tick returned before the answer
    Tick();                                // no second search meanwhile
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.currentNumber == 1; }, 5000));
    EXPECT_FALSE(view.Thinking());
    EXPECT_NE(view.board.cells, stepped);
    // The turn can pass while drawing requests are still queued, so the squares are compared with
    // the sheet only once the queue is empty.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.QueueLength() == 0; }, 5000));
    int arrived = 0;
    for (int y = 0; y < view.board.height; ++y) {
        for (int x = 0; x < view.board.width; ++x) {
            // A square that holds a 2 now and did not before is where the move ended; one move
            // gives exactly one. Cells are stored row by row, so (6, 9) on this board is index 9 *
            // 10 + 6 = 96.
            if (view.board.Get(x, y) == 2 && stepped[std::size_t(y * view.board.width + x)] != 2) {
                ExpectShown(x, y, {KIND_PIECE, 1});
                ++arrived;
            }
        }
    }
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(view.CanUndo());
    EXPECT_TRUE(view.CanHint());
}

TEST_F(StrongComputerTest, TheWindowGoesOnHandlingEventsWhileItThinks)
{
    struct PaintCounter : QObject {
        const CBoardView* view = nullptr;
        int whileThinking = 0;
        // Returning false lets the event go on to the view, which still paints itself.
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && view->Thinking())
                ++whileThinking;
            return false;
        }
    } paints;
    paints.view = &view;
    view.installEventFilter(&paints);
    int firedWhileThinking = 0;
    QTimer timer;
    timer.setInterval(1);
    // The board does not change during the search, so each timeout asks for a repaint to give the
    // filter something to count.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (view.Thinking()) {
            ++firedWhileThinking;
            view.update();
        }
    });
    timer.start();
    Tick();
    ASSERT_TRUE(view.Thinking());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.currentNumber == 1; }, 5000));
    view.removeEventFilter(&paints);
    EXPECT_GT(firedWhileThinking, 0);
    EXPECT_GT(paints.whileThinking, 0);
}

TEST_F(StrongComputerTest, WhatEndsItsTurnCancelsTheSearchAndDropsItsAnswer)
{
    // A copy, since a map load replaces the view's own layout.
    const std::vector<std::uint8_t> start = view.startLayout.cells;
    const std::string path = WriteMap("play.map", CORNERS);
    // Besides the action, a case holds the player to move afterwards and whether the board is back
    // at the start layout. Making all players human takes nothing back: player 1's step stays and
    // player 2 is still to move.
    struct Case {
        const char* name;
        std::function<void()> act;
        std::int8_t toMove;
        bool atStart;
    };
    for (const Case& c : {
             Case{"new game", [&] { view.NewGame(); }, 1, true},
             Case{"undo", [&] { view.Undo(); }, 1, true},
             Case{"map load", [&] { view.LoadMap(path); }, 1, true},
             Case{"players all human",
                  [&] {
                      view.ApplyPlayerKinds({0, 0, 0, 0});
                  },
                  2, false},
         }) {
        SCOPED_TRACE(c.name);
        // Puts every case in the same position with player 2 played by the computer, whatever the
        // case before it left behind.
        view.ApplyPlayerKinds({0, 1, 0, 0});
        view.NewGame();
        UseTestSheet(CELL);
        Click(3, 0);
        Click(4, 0);
        ASSERT_EQ(view.currentNumber, 2);
        Tick();
        ASSERT_TRUE(view.Thinking());
        c.act();
        EXPECT_FALSE(view.Thinking());
        const std::vector<std::uint8_t> after = view.board.cells;
        // Three tick lengths of running event loop give a late answer time to arrive. No player to
        // move is a computer here, so a changed board could only come from the cancelled search.
        QTest::qWait(3 * CBoardView::TICK_MS);
        EXPECT_EQ(view.currentNumber, c.toMove);
        EXPECT_EQ(view.board.cells, after);
        EXPECT_EQ(view.board.cells == start, c.atStart);
    }
}

// The same through the game alone: the view must not depend on being called as a view.
TEST_F(StrongComputerTest, EveryPositionChangeMadeThroughTheGameCancelsTheSearch)
{
    const std::string path = WriteMap("again.map", CORNERS);
    // Through the base class a call reaches the view's code only where the function is virtual, so
    // cancelling that relied on the view hiding a base function would fail here.
    CGame& game = view;
    const std::function<void()> nothing = [] {};
    // The reply played and both moves taken back: player 1 to move, with moves to play again.
    const std::function<void()> withMovesToPlayAgain = [&] {
        // No tick is made by hand: the wait runs the view's own timer, which starts the search and
        // lets the reply be played. Player 1 is then made a computer so that the next tick has a
        // search to start on its turn.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.currentNumber == 1; }, 5000));
        ASSERT_TRUE(game.Undo());
        ASSERT_TRUE(game.CanRedo());
        view.players[0].isComputer = 1;
    };
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> act;
    };
    for (const Case& c : {
             Case{"map load", nothing, [&] { EXPECT_TRUE(game.LoadMap(path)); }},
             Case{"new game", nothing, [&] { game.NewGame(); }},
             Case{"undo", nothing, [&] { EXPECT_TRUE(game.Undo()); }},
             Case{"players", nothing,
                  [&] {
                      game.ApplyPlayerKinds({0, 0, 0, 0});
                  }},
             Case{"redo", withMovesToPlayAgain, [&] { EXPECT_TRUE(game.Redo()); }},
         }) {
        SCOPED_TRACE(c.name);
        view.ApplyPlayerKinds({0, 1, 0, 0});
        view.NewGame();
        UseTestSheet(CELL);
        Click(3, 0);
        Click(4, 0);
        c.prepare();
        Tick();
        ASSERT_TRUE(view.Thinking());
        c.act();
        EXPECT_FALSE(view.Thinking());
        EXPECT_EQ(view.QueueLength(), 0);
        const std::vector<std::uint8_t> after = view.board.cells;
        // Delivers what is already posted without running timers. After the redo a computer is to
        // move, and a timer tick would start a new search and blur the result.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(view.board.cells, after);
    }
    EXPECT_EQ(view.startLayout.cells, game.startLayout.cells);
}

TEST_F(StrongComputerTest, AnAnswerForAPositionTheGameHasLeftIsRefused)
{
    // The search is run here directly, without the worker, so the test decides what happens
    // between the answer and its delivery.
    StrongSearch search;
    ASSERT_TRUE(search.Load(view));
    const PositionStamp searched = StampPosition(view);
    const StrongSearch::Result stale = search.Search({});
    ASSERT_TRUE(stale.found);
    // Player 2 moves by other means; the answer comes afterwards.
    ASSERT_TRUE(view.currentPlayer->PlayComputerMove());
    ASSERT_EQ(view.currentNumber, 1);
    const std::vector<std::uint8_t> moved = view.board.cells;
    EXPECT_FALSE(view.TakeStrongMove(stale, searched));
    EXPECT_EQ(view.board.cells, moved);
    EXPECT_EQ(view.currentNumber, 1);

    Click(4, 0);
    Click(5, 0);
    ASSERT_EQ(view.currentNumber, 2);
    const std::vector<std::uint8_t> steppedAgain = view.board.cells;
    // The search still holds the earlier position and must be loaded again. The stamp may be taken
    // after searching because the view has not changed in between.
    ASSERT_TRUE(search.Load(view));
    const StrongSearch::Result fresh = search.Search({});
    EXPECT_TRUE(view.TakeStrongMove(fresh, StampPosition(view)));
    EXPECT_NE(view.board.cells, steppedAgain);
    EXPECT_EQ(view.currentNumber, 1);
}

// Unlike the other cancelling actions, a skin change leaves both position and turn as they were,
// so the computer still owes a move. Flushing posted events must not bring the old answer; the
// wait then lets the view's timer start a new search.
TEST_F(StrongComputerTest, ASkinChangeDropsTheAnswerInFlightAndTheNextTickThinksAgain)
{
    Tick();
    ASSERT_TRUE(view.Thinking());
    view.SetSkin(2);
    EXPECT_FALSE(view.Thinking());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(view.board.cells, stepped);
    EXPECT_EQ(view.currentNumber, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.currentNumber == 1; }, 5000));
    EXPECT_NE(view.board.cells, stepped);
}

}  // namespace
