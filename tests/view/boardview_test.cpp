#include "maptexts.h"
#include "testsheet.h"
#include "view/cboardview.h"

#include "platform/messagebox.h"
#include "platform/statusbarhost.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Player 1 at the left end of a row of hurdles (pieces of no player) can only
// jump: over the first hurdle, then over the second. Player 2 waits below.
const char* const HURDLES = R"(Hurdles
6
2
2
1
start
15.5..
xxxx.2
target
.....1
2.....
)";

// The same, with the second landing square as player 1's only target.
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

// Counts do not match: two pieces of player 1 at the start, one target.
const char* const MISCOUNTED = R"(Miscounted
8
8
2
1
start
11......
........
........
........
........
........
........
.......2
target
.......2
........
........
........
........
........
........
1.......
)";

const char* const TOO_WIDE = R"(Too wide
21
2
2
1
start
1....................
....................2
target
....................2
1....................
)";

constexpr int CELL = 32;

// A square's sheet cell: a column and a row.
struct Sprite {
    int column;
    int row;
};

class BoardViewTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QWidget parent;
    CBoardView view;
    QPixmap sheet = MakeTestSheet(CELL, CELL);

    void SetUp() override
    {
        parent.resize(700, 520);
        parent.show();
        ASSERT_TRUE(view.Create(2, 2, &parent));
    }

    void TearDown() override { SetMessageBoxHook(nullptr); }

    std::string WriteMap(const char* name, std::string_view text) const
    {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), qint64(text.size()));
        return path.toStdString();
    }

    // Loads a map with the given players and path display, drawn from the test sheet.
    void Play(std::string_view text, std::array<std::int32_t, 4> kinds, std::int32_t showPath)
    {
        view.settings.playerKinds = kinds;
        view.settings.showPath = showPath;
        ASSERT_TRUE(view.LoadMap(WriteMap("play.map", text)));
        UseTestSheet(CELL);
    }

    void UseTestSheet(int cell)
    {
        sheet = MakeTestSheet(cell, cell);
        ASSERT_TRUE(view.sprites.TakeSheet(sheet, 5, 4));
        view.ResizeToBoard();
    }

    void Tick(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            view.OnTimer();
    }

    void Click(int x, int y)
    {
        const int cell = view.sprites.cellWidth;
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(x * cell + cell / 2, y * cell + cell / 2));
    }

    QImage Shown(int x, int y) const
    {
        const int cell = view.sprites.cellWidth;
        return Region(view.BackBuffer(), QRect(x * cell, y * cell, cell, cell));
    }

    QImage SheetSprite(Sprite sprite) const
    {
        const int cell = view.sprites.cellWidth;
        return SheetCell(sheet, sprite.column, sprite.row, cell, cell);
    }

    // What a full redraw shows for a cell code of a map without pieces of no player.
    static Sprite ForCode(std::uint8_t code)
    {
        if (code == CELL_NONE)
            return {KIND_NO_SQUARE, 0};
        if (code == CELL_EMPTY)
            return {KIND_EMPTY, 0};
        return {KIND_PIECE, code - 1};
    }

    void ExpectShown(int x, int y, Sprite sprite) const
    {
        EXPECT_EQ(Shown(x, y), SheetSprite(sprite))
            << "square (" << x << ", " << y << ") should show column " << sprite.column << " row " << sprite.row;
    }

    void ExpectNewDuelGame() const;
    void ExpectBoardShown() const
    {
        for (int y = 0; y < view.board.height; ++y)
            for (int x = 0; x < view.board.width; ++x)
                ExpectShown(x, y, ForCode(view.board.Get(x, y)));
    }
};

constexpr Sprite EMPTY{KIND_EMPTY, 0};
constexpr Sprite WALL{KIND_NO_SQUARE, 0};
constexpr Sprite FIRST_SELECTED{KIND_SELECTED, 0};
constexpr Sprite FIRST_PIECE{KIND_PIECE, 0};
constexpr Sprite FIRST_HINT{KIND_HINT, 0};

TEST_F(BoardViewTest, AClickedJumpChainDrawsAtOnceThenAtTheThirdAndFifthTick)
{
    Play(HURDLES, {0, 0, 0, 0}, 1);
    Click(0, 0);
    ExpectShown(0, 0, FIRST_SELECTED);
    ExpectShown(2, 0, FIRST_HINT);
    ExpectShown(4, 0, FIRST_HINT);

    Click(4, 0);  // delays 0 at the origin, 2 on the way, 4 at the end
    ASSERT_EQ(view.board.Get(4, 0), 1);
    for (int tick = 0; tick <= 5; ++tick) {
        SCOPED_TRACE(testing::Message() << "after tick " << tick);
        if (tick > 0)
            Tick();
        ExpectShown(0, 0, tick < 3 ? FIRST_SELECTED : EMPTY);
        ExpectShown(2, 0, tick < 3 ? EMPTY : tick < 5 ? FIRST_SELECTED : EMPTY);
        ExpectShown(4, 0, tick < 5 ? EMPTY : FIRST_PIECE);
    }
    EXPECT_EQ(view.QueueLength(), 0);
}

TEST_F(BoardViewTest, AHumanToMoveGetsTicksThatOnlyServeTheQueue)
{
    Play(HURDLES, {0, 0, 0, 0}, 1);
    Click(0, 0);
    Click(4, 0);
    Tick(5);
    const QImage before = view.BackBuffer();

    Tick(20);
    EXPECT_EQ(view.currentNumber, 2);
    EXPECT_EQ(view.board.Get(5, 1), 2);
    EXPECT_EQ(view.BackBuffer(), before);
}

TEST_F(BoardViewTest, ClicksAreTakenAndDrawnAtOnceWhileSquaresWait)
{
    Play(HURDLES, {0, 0, 0, 0}, 1);
    Click(0, 0);
    Click(4, 0);
    Tick();
    ASSERT_GT(view.QueueLength(), 0);

    Click(5, 1);
    EXPECT_TRUE(view.hasSelection);
    ExpectShown(5, 1, {KIND_SELECTED, 1});
    ExpectShown(4, 1, {KIND_HINT, 1});
}

TEST_F(BoardViewTest, AComputerMoveDrawsWithItsTickAndTheNextComputerWaitsForTheQueue)
{
    Play(HURDLES, {1, 1, 0, 0}, 1);
    Tick();  // the first tick runs player 1's jump chain: delays 0, 2 and 4
    ASSERT_EQ(view.board.Get(4, 0), 1);
    ExpectShown(0, 0, FIRST_SELECTED);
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
        EXPECT_EQ(view.currentNumber, 3 - mover);
        EXPECT_EQ(view.QueueLength(), 0);
        // The origin is drawn empty and the destination with the piece, in the mover's row.
        for (int y = 0; y < view.board.height; ++y) {
            for (int x = 0; x < view.board.width; ++x) {
                if (view.board.Get(x, y) != before[static_cast<std::size_t>(y * view.board.width + x)])
                    ExpectShown(x, y, {view.board.Get(x, y) == CELL_EMPTY ? KIND_EMPTY : KIND_PIECE, mover - 1});
            }
        }
    }
}

TEST_F(BoardViewTest, ADelayZeroDrawOverAWaitingOneIsOverwrittenWhenThatFallsDue)
{
    Play(DUEL_MAP, {0, 0, 0, 0}, 0);
    view.ShowCell({3, 2}, KIND_HINT, 2, 2);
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
    Play(HURDLES, {0, 0, 0, 0}, 1);
    Click(0, 0);
    Click(4, 0);
    GetParam().restart(view);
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
                             return std::string(test.param.what);
                         });

struct SizeCase {
    int skin;
    QSize size;
};

class ViewSizeTest : public BoardViewTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ViewSizeTest, FitsATwentyByFifteenBoardToTheSkin)
{
    ASSERT_TRUE(view.LoadMap(WriteMap("wide.map", WIDE)));
    view.SetSkin(GetParam().skin);
    EXPECT_EQ(view.geometry(), QRect(QPoint(2, 2), GetParam().size));
    EXPECT_EQ(view.BackBuffer().deviceIndependentSize().toSize(), GetParam().size);
}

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
    UseTestSheet(GetParam().cell);
    QTest::mouseClick(&view, Qt::LeftButton, {}, GetParam().pixel);
    ASSERT_TRUE(view.hasSelection);
    EXPECT_EQ(view.selectedPos, GetParam().square);
}

INSTANTIATE_TEST_SUITE_P(Pixels, ClickEdgeTest,
                         ::testing::Values(EdgeCase{32, {63, 31}, {1, 0}}, EdgeCase{32, {31, 63}, {0, 1}},
                                           EdgeCase{32, {32, 1}, {1, 0}}, EdgeCase{24, {47, 23}, {1, 0}},
                                           EdgeCase{24, {23, 47}, {0, 1}}, EdgeCase{8, {15, 7}, {1, 0}}));

class FailedLoadTest : public BoardViewTest, public ::testing::WithParamInterface<const char*> {};

// After a refused load: the duel's start layout, drawn whole, player 1 to move.
void BoardViewTest::ExpectNewDuelGame() const
{
    EXPECT_EQ(view.size(), QSize(6 * CELL, 5 * CELL));
    EXPECT_EQ(view.active, 1);
    EXPECT_EQ(view.currentNumber, 1);
    EXPECT_EQ(view.board.Get(0, 0), 1);
    EXPECT_EQ(view.board.Get(1, 1), CELL_EMPTY);
    ExpectBoardShown();
}

TEST_P(FailedLoadTest, LeavesANewGameOfThePreviousMapSizedForIt)
{
    Play(DUEL_MAP, {0, 0, 0, 0}, 0);
    const std::string duel = view.settings.mapPath;
    Click(0, 0);
    Click(1, 1);
    ASSERT_EQ(view.currentNumber, 2);

    const std::string bad = GetParam() == nullptr ? folder.filePath("gone.map").toStdString()
                                                  : WriteMap("bad.map", GetParam());
    EXPECT_FALSE(view.LoadMap(bad));
    EXPECT_EQ(view.settings.mapPath, duel);
    ExpectNewDuelGame();
}

INSTANTIATE_TEST_SUITE_P(BadFiles, FailedLoadTest, ::testing::Values(nullptr, TOO_WIDE, MISCOUNTED));

TEST_F(BoardViewTest, WithThePreviousMapGoneTooANewGameStartsOnTheMapStillHeld)
{
    Play(DUEL_MAP, {0, 0, 0, 0}, 0);
    Click(0, 0);
    Click(1, 1);
    ASSERT_TRUE(QFile::remove(QString::fromStdString(view.settings.mapPath)));

    EXPECT_FALSE(view.LoadMap(WriteMap("bad.map", MISCOUNTED)));
    ExpectNewDuelGame();
}

TEST_F(BoardViewTest, AViewThatNeverLoadedAMapStartsNoGameOnItsEmptyBoard)
{
    view.settings.mapPath = folder.filePath("missing.map").toStdString();
    EXPECT_FALSE(view.LoadMap(WriteMap("bad.map", MISCOUNTED)));
    EXPECT_EQ(view.active, 0);
    EXPECT_EQ(view.currentPlayer, nullptr);
    view.OnTimer();
}

TEST_F(BoardViewTest, TheWinnersBoxLetsTheAnimationPlayOnAndStartsNoSecondSearch)
{
    Play(FINISH, {1, 1, 0, 0}, 1);
    int boxes = 0;
    std::vector<int> enabledDuringBox;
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
        drained = QTest::qWaitFor([&] { return view.QueueLength() == 0; }, 5000);
        QTest::qWait(3 * CBoardView::TICK_MS);
        done = true;
    });
    ASSERT_TRUE(view.LoadMap(WriteMap("finish.map", FINISH)));

    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    EXPECT_TRUE(drained);
    EXPECT_EQ(view.board.Get(4, 0), 1);
    EXPECT_EQ(view.active, 0);
}

// Player 1 human, player 2 the strong computer, after player 1's first step.
class StrongComputerTest : public BoardViewTest {
protected:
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.QueueLength() == 0; }, 5000));
    int arrived = 0;
    for (int y = 0; y < view.board.height; ++y) {
        for (int x = 0; x < view.board.width; ++x) {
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
    const std::vector<std::uint8_t> start = view.startLayout.cells;
    const std::string path = WriteMap("play.map", CORNERS);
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
    CGame& game = view;
    const std::function<void()> nothing = [] {};
    // The reply played and both moves taken back: player 1 to move, with moves to play again.
    const std::function<void()> withMovesToPlayAgain = [&] {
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
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(view.board.cells, after);
    }
    EXPECT_EQ(view.startLayout.cells, game.startLayout.cells);
}

TEST_F(StrongComputerTest, AnAnswerForAPositionTheGameHasLeftIsRefused)
{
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
    ASSERT_TRUE(search.Load(view));
    const StrongSearch::Result fresh = search.Search({});
    EXPECT_TRUE(view.TakeStrongMove(fresh, StampPosition(view)));
    EXPECT_NE(view.board.cells, steppedAgain);
    EXPECT_EQ(view.currentNumber, 1);
}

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

TEST_F(BoardViewTest, APaintCopiesTheBackBufferToTheScreen)
{
    Play(DUEL_MAP, {0, 0, 0, 0}, 0);
    Click(0, 0);
    const QImage painted = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Region(painted, painted.rect()), Region(view.BackBuffer(), view.rect()));
}

// A main window: it has the status bar.
class StatusWindow : public QWidget, public StatusBarHost {
public:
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

    QWidget dialog(&mainWindow, Qt::Dialog);
    CBoardView preview;
    ASSERT_TRUE(preview.Create(2, 2, &dialog));
    preview.ShowStatus(0, "Ходит игрок 1 ");
    EXPECT_EQ(mainWindow.texts, (std::vector<std::pair<int, std::string>>{{0, "Ходит игрок 2 "}}));
}

}  // namespace
