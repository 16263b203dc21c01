/*
 * Checks the board view as a widget: its size for each skin, the square a click falls in, play
 * going on inside a message box, painting, and status texts sent to its window. Most tests load a
 * map through the shared fixture and then click or tick by hand, while one leaves ticking to the
 * view's own timer. Hooks stand in for message boxes and capture locals of the test, so the
 * fixture's tear-down removes them.
 */
#include "boardviewtest.h"
#include "maptexts.h"

#include "platform/messagebox.h"
#include "platform/statusbarhost.h"

#include <QImage>
#include <QTest>
#include <QWidget>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Player 1 at the left end of a row of hurdles (pieces of no player) reaches its only
// target in two jumps, over the first hurdle and then over the second. Player 2 waits below.
const char* const FINISH = R"(Finish
6
2
2
1
start
15.5..
xxxx.2
target
....1.
2.....
)";

// Only the 20 by 15 squares matter for the size tests; the single piece in each of two corners
// makes the map playable.
const char* const WIDE = R"(Wide
20
15
2
1
start
1...................
....................
....................
....................
....................
....................
....................
....................
....................
....................
....................
....................
....................
....................
...................2
target
...................2
....................
....................
....................
....................
....................
....................
....................
....................
....................
....................
....................
....................
....................
1...................
)";

struct SizeCase {
    int skin;
    QSize size;
};

class ViewSizeTest : public BoardViewTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ViewSizeTest, FitsATwentyByFifteenBoardToTheSkin)
{
    ASSERT_TRUE(view.LoadMap(WriteMap("wide.map", WIDE)));
    view.SetSkin(GetParam().skin);
    // The view keeps the position it was created at, and only its size follows the skin.
    EXPECT_EQ(view.geometry(), QRect(QPoint(2, 2), GetParam().size));
    // Compared in logical pixels, since on a scaled display the buffer holds more device pixels.
    EXPECT_EQ(view.BackBuffer().deviceIndependentSize().toSize(), GetParam().size);
}

// Cells of 32, 24 and 8 pixels: 20 * 32 = 640 by 15 * 32 = 480, then 480 by 360 and 160 by 120.
INSTANTIATE_TEST_SUITE_P(Skins, ViewSizeTest,
                         ::testing::Values(SizeCase{1, {640, 480}}, SizeCase{3, {480, 360}}, SizeCase{4, {160, 120}}));

struct EdgeCase {
    int cell;
    QPoint pixel;
    CellPos square;
};

class ClickEdgeTest : public BoardViewTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ClickEdgeTest, APixelBelongsToTheSquareItLiesIn)
{
    Play(DUEL_MAP, {0, 0, 0, 0}, 0);
    // Must come after Play, which ends by putting in a sheet of the default cell size.
    UseTestSheet(GetParam().cell);
    QTest::mouseClick(&view, Qt::LeftButton, {}, GetParam().pixel);
    ASSERT_TRUE(view.hasSelection);
    EXPECT_EQ(view.selectedPos, GetParam().square);
}

// Pixels at the edges of squares: with 32-pixel cells, 63 / 32 = 1 and 31 / 32 = 0, so (63, 31) is
// the last pixel of square (1, 0), and x = 32 is already that square's first column. Both squares
// used must hold something player 1 can select.
INSTANTIATE_TEST_SUITE_P(Pixels, ClickEdgeTest,
                         ::testing::Values(EdgeCase{32, {63, 31}, {1, 0}}, EdgeCase{32, {31, 63}, {0, 1}},
                                           EdgeCase{32, {32, 1}, {1, 0}}, EdgeCase{24, {47, 23}, {1, 0}},
                                           EdgeCase{24, {23, 47}, {0, 1}}, EdgeCase{8, {15, 7}, {1, 0}}));

TEST_F(BoardViewTest, TheWinnersBoxLetsTheAnimationPlayOnAndStartsNoSecondSearch)
{
    Play(FINISH, {1, 1, 0, 0}, 1);
    int boxes = 0;
    std::vector<int> enabledDuringBox;
    // Called from within the tick that ends the game, so the ticks made here are nested in it.
    // They must drain the animation, yet find computer moves disabled and open no second box.
    SetMessageBoxHook([&](std::string_view, std::string_view, MessageIcon) {
        ++boxes;
        // The box's own message loop goes on delivering ticks.
        for (int tick = 0; tick < 8; ++tick) {
            view.OnTimer();
            enabledDuringBox.push_back(view.ComputerMoveEnabled());
        }
    });

    Tick();
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(enabledDuringBox, std::vector<int>(8, 0));
    EXPECT_EQ(view.ComputerMoveEnabled(), 1);
    EXPECT_EQ(view.QueueLength(), 0);
    ExpectShown(4, 0, FIRST_PIECE);
    // The piece jumped from 0 over 1 to 2 and from there over 3 to 4. Player 2 still stands at (5,
    // 1), so no move followed the win.
    EXPECT_EQ(view.board.Get(4, 0), 1);
    EXPECT_EQ(view.board.Get(5, 1), 2);
    EXPECT_EQ(view.active, 0);
}

TEST_F(BoardViewTest, TheRealTimerKeepsTickingInsideABoxOpenedByATick)
{
    view.settings.playerKinds = {1, 1, 0, 0};
    view.settings.showPath = 1;
    bool drained = false;
    bool done = false;
    SetMessageBoxHook([&](std::string_view, std::string_view, MessageIcon) {
        // Runs a nested event loop while the view's own tick is still on the stack. If the timer
        // could not fire there, the queue would stay full and this would give false after five
        // seconds.
        drained = QTest::qWaitFor([&] { return view.QueueLength() == 0; }, 5000);
        QTest::qWait(3 * CBoardView::TICK_MS);
        done = true;
    });
    ASSERT_TRUE(view.LoadMap(WriteMap("finish.map", FINISH)));

    // Longer than the wait inside the box, so that a queue that never drains shows up as drained
    // being false.
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    EXPECT_TRUE(drained);
    EXPECT_EQ(view.board.Get(4, 0), 1);
    EXPECT_EQ(view.active, 0);
}

TEST_F(BoardViewTest, APaintCopiesTheBackBufferToTheScreen)
{
    Play(DUEL_MAP, {0, 0, 0, 0}, 0);
    // A selection makes the picture differ from the one drawn at loading.
    Click(0, 0);
    // Images compare equal only in matching formats, hence the conversion to the one Region
    // returns.
    const QImage painted = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Region(painted, painted.rect()), Region(view.BackBuffer(), view.rect()));
}

// A main window: it has the status bar.
class StatusWindow : public QWidget, public StatusBarHost {
public:
    // Pane and text in order of arrival. The text is copied because the view passed in need not
    // outlive the call.
    std::vector<std::pair<int, std::string>> texts;
    void SetStatusText(int pane, std::string_view text) override { texts.emplace_back(pane, std::string(text)); }
};

TEST(BoardViewStatusTest, ForwardsStatusTextsOnlyToAMainWindow)
{
    StatusWindow mainWindow;
    CBoardView board;
    ASSERT_TRUE(board.Create(2, 2, &mainWindow));
    board.ShowStatus(0, "Ходит игрок 2 ");
    EXPECT_EQ(mainWindow.texts, (std::vector<std::pair<int, std::string>>{{0, "Ходит игрок 2 "}}));

    // The dialog is a child of the main window but a window of its own, so a board inside it must
    // not reach the main window's status bar.
    QWidget dialog(&mainWindow, Qt::Dialog);
    CBoardView preview;
    ASSERT_TRUE(preview.Create(2, 2, &dialog));
    preview.ShowStatus(0, "Ходит игрок 1 ");
    EXPECT_EQ(mainWindow.texts, (std::vector<std::pair<int, std::string>>{{0, "Ходит игрок 2 "}}));
}

}  // namespace
