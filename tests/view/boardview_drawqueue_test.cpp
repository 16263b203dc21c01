/*
 * Checks when the board view paints squares, as opposed to when the board itself changes. Moves
 * and direct ShowCell calls put squares in a queue with a delay, and each Tick serves that queue
 * once. A delay of 0 paints at once, while a delay of n paints on tick n + 1. The tests compare
 * the painted cells with the test sheet, and the last group restarts the view while squares still
 * wait.
 */
#include "boardviewtest.h"
#include "maptexts.h"

#include <functional>
#include <string>
#include <vector>

namespace {

TEST_F(BoardViewTest, AClickedJumpChainDrawsAtOnceThenAtTheThirdAndFifthTick)
{
    Play(HURDLES_MAP, {0, 0, 0, 0}, 1);
    Click(0, 0);
    ExpectShown(0, 0, FIRST_SELECTED);
    ExpectShown(2, 0, FIRST_HINT);
    ExpectShown(4, 0, FIRST_HINT);

    Click(4, 0);  // delays 0 at the origin, 2 on the way, 4 at the end
    // The board holds the finished move at once; only the drawing lags behind.
    ASSERT_EQ(view.board.Get(4, 0), 1);
    for (int tick = 0; tick <= 5; ++tick) {
        SCOPED_TRACE(testing::Message() << "after tick " << tick);
        if (tick > 0)
            Tick();
        // The piece seems to rest on each square until the next landing is painted: at the origin
        // through tick 2, on (2, 0) for ticks 3 and 4, and on (4, 0) from tick 5.
        ExpectShown(0, 0, tick < 3 ? FIRST_SELECTED : EMPTY);
        ExpectShown(2, 0, tick < 3 ? EMPTY : tick < 5 ? FIRST_SELECTED : EMPTY);
        ExpectShown(4, 0, tick < 5 ? EMPTY : FIRST_PIECE);
    }
    EXPECT_EQ(view.QueueLength(), 0);
}

TEST_F(BoardViewTest, AHumanToMoveGetsTicksThatOnlyServeTheQueue)
{
    Play(HURDLES_MAP, {0, 0, 0, 0}, 1);
    Click(0, 0);
    Click(4, 0);
    Tick(5);
    // Five ticks have drained the chain, so any later difference in the picture would come from a
    // tick that did more than serve the queue.
    const QImage before = view.BackBuffer();

    Tick(20);
    EXPECT_EQ(view.currentNumber, 2);
    EXPECT_EQ(view.board.Get(5, 1), 2);
    EXPECT_EQ(view.BackBuffer(), before);
}

TEST_F(BoardViewTest, ClicksAreTakenAndDrawnAtOnceWhileSquaresWait)
{
    Play(HURDLES_MAP, {0, 0, 0, 0}, 1);
    Click(0, 0);
    Click(4, 0);
    Tick();
    ASSERT_GT(view.QueueLength(), 0);

    Click(5, 1);
    EXPECT_TRUE(view.hasSelection);
    // The sheet row is the player number less one, so player 2 is drawn from row 1.
    ExpectShown(5, 1, {KIND_SELECTED, 1});
    ExpectShown(4, 1, {KIND_HINT, 1});
}

TEST_F(BoardViewTest, AComputerMoveDrawsWithItsTickAndTheNextComputerWaitsForTheQueue)
{
    Play(HURDLES_MAP, {1, 1, 0, 0}, 1);
    Tick();  // the first tick runs player 1's jump chain: delays 0, 2 and 4
    ASSERT_EQ(view.board.Get(4, 0), 1);
    ExpectShown(0, 0, FIRST_SELECTED);
    // The squares change on ticks 3 and 5, just as after a click, so the tick that makes the move
    // already counts towards its own delays. Player 2 stays put even on tick 5, which paints the
    // last square.
    for (int tick = 2; tick <= 5; ++tick) {
        SCOPED_TRACE(testing::Message() << "tick " << tick);
        Tick();
        EXPECT_EQ(view.currentNumber, 2);
        EXPECT_EQ(view.board.Get(5, 1), 2);
        ExpectShown(0, 0, tick < 3 ? FIRST_SELECTED : EMPTY);
        ExpectShown(2, 0, tick < 3 ? EMPTY : tick < 5 ? FIRST_SELECTED : EMPTY);
        ExpectShown(4, 0, tick < 5 ? EMPTY : FIRST_PIECE);
    }
    Tick();  // the sixth tick begins with an empty queue
    EXPECT_EQ(view.currentNumber, 1);
    EXPECT_NE(view.board.Get(5, 1), 2);
}

TEST_F(BoardViewTest, TwoComputersWithoutPathDisplayMoveOnConsecutiveTicksDrawnAtOnce)
{
    Play(DUEL_MAP, {1, 1, 0, 0}, 0);
    for (int tick = 1; tick <= 6; ++tick) {
        SCOPED_TRACE(testing::Message() << "tick " << tick);
        const int mover = view.currentNumber;
        const std::vector<std::uint8_t> before = view.board.cells;
        Tick();
        // With players 1 and 2, 3 - mover is the other one: 3 - 1 = 2 and 3 - 2 = 1.
        EXPECT_EQ(view.currentNumber, 3 - mover);
        EXPECT_EQ(view.QueueLength(), 0);
        // The origin is drawn empty and the destination with the piece, in the mover's row.
        for (int y = 0; y < view.board.height; ++y) {
            // Cells are stored row by row, so (x, y) is at y * width + x; only squares the move
            // changed are compared.
            for (int x = 0; x < view.board.width; ++x)
                if (view.board.Get(x, y) != before[static_cast<std::size_t>(y * view.board.width + x)])
                    ExpectShown(x, y, {view.board.Get(x, y) == CELL_EMPTY ? KIND_EMPTY : KIND_PIECE, mover - 1});
        }
    }
}

TEST_F(BoardViewTest, ADelayZeroDrawOverAWaitingOneIsOverwrittenWhenThatFallsDue)
{
    Play(DUEL_MAP, {0, 0, 0, 0}, 0);
    view.ShowCell({3, 2}, KIND_HINT, 2, 2);
    // The immediate draw leaves the waiting entry in place. The hint with delay 2 is still due on
    // the third tick and then covers the selection.
    view.ShowCell({3, 2}, KIND_SELECTED, 1, 0);
    ExpectShown(3, 2, FIRST_SELECTED);
    Tick(2);
    ExpectShown(3, 2, FIRST_SELECTED);
    Tick();
    ExpectShown(3, 2, {KIND_HINT, 1});
}

TEST_F(BoardViewTest, EntriesDueInTheSameRunAreDrawnInTheOrderQueued)
{
    Play(DUEL_MAP, {0, 0, 0, 0}, 0);
    // The longest delay is queued first, so the later entries must overtake it. Both with delay 1
    // are painted by tick 2, which leaves one entry, and the hint follows on tick 4.
    view.ShowCell({3, 2}, KIND_HINT, 2, 3);
    view.ShowCell({3, 2}, KIND_SELECTED, 1, 1);
    view.ShowCell({4, 2}, KIND_PIECE, 2, 1);
    Tick(2);
    ExpectShown(3, 2, FIRST_SELECTED);
    ExpectShown(4, 2, {KIND_PIECE, 1});
    EXPECT_EQ(view.QueueLength(), 1);
    Tick(2);
    ExpectShown(3, 2, {KIND_HINT, 1});
    EXPECT_EQ(view.QueueLength(), 0);
}

TEST_F(BoardViewTest, ValueMinusOneShowsTheWallAndValueZeroTheEmptySquareInAnyKind)
{
    Play(DUEL_MAP, {0, 0, 0, 0}, 0);
    // The value outranks the kind here: whichever column is asked for, -1 and CELL_NONE give the
    // wall and 0 the empty square, both from row 0.
    for (std::int32_t kind = KIND_NO_SQUARE; kind <= KIND_HINT; ++kind) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        view.ShowCell({0, 0}, kind, -1, 0);
        view.ShowCell({1, 0}, kind, 0, 0);
        view.ShowCell({2, 0}, kind, CELL_NONE, 0);
        ExpectShown(0, 0, WALL);
        ExpectShown(1, 0, EMPTY);
        ExpectShown(2, 0, WALL);
    }
}

// Queued squares of the old board must not be drawn over the new one.
struct RestartCase {
    const char* what;
    std::function<void(CBoardView&)> restart;
};

class RestartTest : public BoardViewTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(RestartTest, EmptiesTheQueue)
{
    Play(HURDLES_MAP, {0, 0, 0, 0}, 1);
    Click(0, 0);
    Click(4, 0);
    GetParam().restart(view);
    // The picture is taken after the restart. Six ticks are one more than the chain needs, so a
    // square left in the queue would have been painted by then. Both players are human, so no
    // computer move can alter the picture.
    const QImage redrawn = view.BackBuffer();
    EXPECT_EQ(view.QueueLength(), 0);
    Tick(6);
    EXPECT_EQ(view.BackBuffer(), redrawn);
}

INSTANTIATE_TEST_SUITE_P(Restarts, RestartTest,
                         ::testing::Values(RestartCase{"NewGame", [](CBoardView& v) { v.NewGame(); }},
                                           RestartCase{"MapLoad", [](CBoardView& v) { v.LoadMap(v.settings.mapPath); }},
                                           RestartCase{"SkinChange", [](CBoardView& v) { v.SetSkin(2); }}),
                         [](const ::testing::TestParamInfo<RestartCase>& test) {
                             // The case name becomes the end of the test's name, so it may hold
                             // only letters, digits and underscores.
                             return std::string(test.param.what);
                         });

}  // namespace
