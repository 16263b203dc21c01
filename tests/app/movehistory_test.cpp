/*
 * Drives the main window's list of moves by mouse and keyboard and compares it with the board, the
 * menu and the status bar. The fixture opens a window on a small duel between two humans with the
 * list shown; a test then plays a fixed opening by clicks on the board. The list keeps the undone
 * moves, and its selected row is the last move in play, so with n moves played row n - 1 is
 * selected. Clicking a line goes to the position after it, while the arrow keys move the selection
 * alone until Return or Enter is pressed. Snapshots of the board taken before and after show
 * whether the game itself changed.
 */
#include "app/cmain.h"
#include "app/commandids.h"
#include "app/movehistorylist.h"
#include "app/panestatusbar.h"
#include "duelopening.h"
#include "gamesnapshot.h"
#include "maptexts.h"
#include "workfolder.h"

#include <QAccessible>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// An upper limit: the waits end as soon as their condition holds, so a passing test rarely takes
// this long.
constexpr int WAIT_MS = 5000;
// Long enough for the computer to have moved had its turn come.
constexpr int COMPUTER_TURNS_MS = 5 * CBoardView::TICK_MS;

// Each line gives the move's number, the player and the two squares. Letters are columns from a
// and numbers are rows from 1, so a2 is cell {0, 1} and f4 is cell {5, 3}.
const QStringList OPENING_LINES = {"1. 1: a2-a3", "2. 2: f4-f3", "3. 1: a3-a4", "4. 2: f3-e3"};

}  // namespace

// The main window on the small duel with two human players and the list of moves shown.
class MoveHistory : public testing::Test {
protected:
    // The map must be there before the window is made, and the players are set before a move is
    // played, as a change of players later limits how far back the game can go. The list is hidden
    // in a fresh start, so one toggle shows it.
    MoveHistory()
    {
        folder.Write("map/std.map", DUEL_MAP);
        window = std::make_unique<CMain>();
        window->show();
        Board().ApplyPlayerKinds({0, 0, 0, 0});
        window->OnCommand(ID_TOGGLE_HISTORY);
    }

    CBoardView& Board() const { return window->BoardView(); }
    const MoveHistoryList& List() const { return window->HistoryList(); }

    // Two clicks a move, one on the piece and one on its destination. It begins at the first move
    // of OPENING at each call, so it suits a game just started, not one to be continued.
    void Play(int count) const
    {
        for (int i = 0; i < count; ++i) {
            Board().OnCellClicked(OPENING[i].from);
            Board().OnCellClicked(OPENING[i].to);
        }
    }

    // Includes the lines of moves taken back, since the list keeps them until a different move is
    // played.
    QStringList Lines() const
    {
        QStringList lines;
        for (int row = 0; row < List().count(); ++row)
            lines.push_back(List().item(row)->text());
        return lines;
    }

    // The row of the selected line, -1 without one.
    int Selected() const
    {
        const QList<QListWidgetItem*> chosen = List().selectedItems();
        return chosen.isEmpty() ? -1 : List().row(chosen.front());
    }

    // Clicks a line and lets the list settle.
    void ClickLine(int row) const
    {
        // The event goes to the viewport, as the item rectangles are in its coordinates and not in
        // those of the list with its frame. Pending events are then processed, so that anything
        // the click has queued is done before the test looks.
        QWidget* viewport = List().viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, List().visualItemRect(List().item(row)).center());
        QCoreApplication::processEvents();
    }

    // The list with the keyboard focus in the active window, as after a click or Tab into it.
    MoveHistoryList* FocusList() const
    {
        // Looked up in the window because List() gives a const reference, and setting the focus
        // needs a list that can be changed.
        auto* list = window->findChild<MoveHistoryList*>();
        // Focus counts only in an active window, so activation is requested and waited for first;
        // without it the hasFocus() check could fail.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get(), WAIT_MS));
        list->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(list->hasFocus());
        return list;
    }

    // Declared before the window and so destroyed after it: the folder is there for as long as the
    // window may use it.
    WorkFolder folder;
    std::unique_ptr<CMain> window;
};

TEST_F(MoveHistory, ListsEveryMoveAndFollowsUndoRedoAndANewMove)
{
    EXPECT_TRUE(List().isVisible());
    EXPECT_TRUE(window->Menu().IsChecked(ID_TOGGLE_HISTORY));
    EXPECT_EQ(List().count(), 0);
    Play(4);
    EXPECT_EQ(Lines(), OPENING_LINES);
    EXPECT_EQ(Selected(), 3);
    window->OnCommand(ID_UNDO);
    window->OnCommand(ID_UNDO);
    // Two undos leave all four lines in place; only the selection goes back, from row 3 to row 1.
    EXPECT_EQ(Lines(), OPENING_LINES);
    EXPECT_EQ(Selected(), 1);
    window->OnCommand(ID_REDO);
    EXPECT_EQ(Selected(), 2);
    // A new move in place of the one taken back replaces the lines after it.
    Board().OnCellClicked({4, 4});
    // After the redo three moves are in play and it is player 2's turn. This different fourth move
    // takes the place of f4-f3's successor, f3-e3, and ends the chance to redo it.
    Board().OnCellClicked({4, 3});
    EXPECT_EQ(Lines(), (QStringList{"1. 1: a2-a3", "2. 2: f4-f3", "3. 1: a3-a4", "4. 2: e5-e4"}));
    EXPECT_EQ(Selected(), 3);
    window->OnCommand(ID_NEW_GAME);
    EXPECT_EQ(List().count(), 0);
    EXPECT_EQ(Selected(), -1);
}

TEST_F(MoveHistory, ChoosingALineGoesBackOrForwardToJustAfterThatMove)
{
    Play(4);
    const GameSnapshot end = GameSnapshot::Take(Board());
    ClickLine(0);
    EXPECT_EQ(Selected(), 0);
    // One move is in play: player 1's piece stands on a3 and has left a2, player 2's is still on
    // f4, and player 2 is to move.
    EXPECT_EQ(Board().history.Played(), 1U);
    EXPECT_EQ(Board().board.Get(0, 2), 1);
    EXPECT_EQ(Board().board.Get(0, 1), CELL_EMPTY);
    EXPECT_EQ(Board().board.Get(5, 3), 2);
    EXPECT_EQ(Board().currentNumber, 2);
    EXPECT_EQ(window->StatusBar().PaneText(CMain::PANE_TURN), QStringLiteral("Ходит игрок 2 "));
    EXPECT_TRUE(window->Menu().Action(ID_REDO)->isEnabled());
    ClickLine(2);
    EXPECT_EQ(Board().history.Played(), 3U);
    EXPECT_EQ(Board().currentNumber, 2);
    ClickLine(3);
    // Going to the last line restores the very position from before the first click, with nothing
    // left to redo.
    EXPECT_EQ(GameSnapshot::Take(Board()), end);
    EXPECT_FALSE(window->Menu().Action(ID_REDO)->isEnabled());
    // The game plays on from a chosen line as from an undo.
    ClickLine(1);
    Board().OnCellClicked({0, 2});
    Board().OnCellClicked({1, 2});
    EXPECT_EQ(Lines(), (QStringList{"1. 1: a2-a3", "2. 2: f4-f3", "3. 1: a3-b3"}));
}

TEST_F(MoveHistory, TheArrowsOnlyBrowseAndReturnOrEnterGoesToTheLineBrowsedTo)
{
    Play(4);
    const GameSnapshot end = GameSnapshot::Take(Board());
    MoveHistoryList* list = FocusList();
    // From row 3 the keys lead to rows 2, 1, 0 and 1. The stop at the top shows that passing over
    // lines has no effect on the game either.
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Home, Qt::Key_Down})
        QTest::keyClick(list, key);
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(GameSnapshot::Take(Board()), end);
    EXPECT_EQ(Lines(), OPENING_LINES);
    EXPECT_FALSE(window->Menu().Action(ID_REDO)->isEnabled());
    QTest::keyClick(list, Qt::Key_Return);
    // Return on row 1 takes the game to two moves played. End then moves the selection to row 3
    // while the count stays at 2, until the keypad's Enter goes there as well.
    EXPECT_EQ(Board().history.Played(), 2U);
    EXPECT_EQ(Board().currentNumber, 1);
    EXPECT_EQ(Selected(), 1);
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(Board().history.Played(), 2U);
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(GameSnapshot::Take(Board()), end);
    EXPECT_EQ(Lines(), OPENING_LINES);
    EXPECT_TRUE(list->hasFocus());
}

TEST_F(MoveHistory, ADoubleClickGoesToItsLine)
{
    Play(4);
    // The second press of a double click, as the window system gives it: the first click went to its line already.
    QWidget* viewport = List().viewport();
    const QPoint line = List().visualItemRect(List().item(1)).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, line);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, line);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, line);
    QCoreApplication::processEvents();
    // Both presses land on row 1, which stands for two moves played; going to the same line twice
    // must end in the same place.
    EXPECT_EQ(Board().history.Played(), 2U);
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(Lines(), OPENING_LINES);
}

// Browsing back to a line after which the computer moves must not give it
// the turn: it would play on and cut the later moves off.
TEST_F(MoveHistory, BrowsingBackToTheComputersTurnLeavesTheGameWhereItIs)
{
    // Player 2 becomes the computer, so after the single human move the wait below ends when it
    // has replied and the turn is back with player 1.
    Board().ApplyPlayerKinds({0, 1, 0, 0});
    Play(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Board().currentNumber == 1; }, WAIT_MS));
    ASSERT_EQ(List().count(), 2);
    const QStringList lines = Lines();
    const GameSnapshot reply = GameSnapshot::Take(Board());
    MoveHistoryList* list = FocusList();
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(Selected(), 0);
    // Here the wait is meant to run out: any change on the board within five ticks ends it early
    // and fails the test.
    EXPECT_FALSE(QTest::qWaitFor([&] { return GameSnapshot::Take(Board()) != reply; }, COMPUTER_TURNS_MS));
    EXPECT_EQ(Lines(), lines);
    // Chosen, the line gives the computer its turn again.
    QTest::keyClick(list, Qt::Key_Return);
    // Checked straight after the key, before events run again and the computer can reply. Its
    // reply then brings the count back to 2.
    EXPECT_EQ(Board().history.Played(), 1U);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Board().history.Played() == 2U; }, WAIT_MS));
}

TEST_F(MoveHistory, TheListIsNamedForScreenReaders)
{
    // The name is read through Qt's accessibility interface, the same way a screen reader gets it.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window->findChild<MoveHistoryList*>())->text(QAccessible::Name),
              QStringLiteral("История ходов"));
}

TEST_F(MoveHistory, TheWindowWidensForTheListAndNarrowsAgainAndTheOptionIsRemembered)
{
    // Six columns of 32 pixels. With margins of 2 pixels and a gap of 2, the list begins at 2 +
    // 192 + 2 = 196; a list 100 pixels wide would make the client area 192 + 2 + 100 + 4 = 298,
    // and without the list it is 196.
    const int boardWidth = 6 * 32;
    const int listWidth = List().PreferredWidth();
    EXPECT_EQ(List().geometry(), QRect(2 + boardWidth + 2, 2, listWidth, Board().height()));
    EXPECT_EQ(window->ClientArea().width(), boardWidth + 2 + listWidth + 4);
    EXPECT_EQ(window->StatusBar().width(), window->ClientArea().width());
    EXPECT_EQ(window->width(), window->ClientArea().width());
    // Every line fits without being cut.
    EXPECT_GE(List().viewport()->width(), List().fontMetrics().horizontalAdvance("9999. 4: t15-t15"));
    window->OnCommand(ID_TOGGLE_HISTORY);
    EXPECT_FALSE(List().isVisible());
    EXPECT_EQ(window->ClientArea().width(), boardWidth + 4);
    EXPECT_EQ(window->width(), boardWidth + 4);
    // Shown again before the window goes, since the next window in the same folder has to take the
    // option from what this one saved.
    window->OnCommand(ID_TOGGLE_HISTORY);
    window.reset();
    window = std::make_unique<CMain>();
    window->show();
    EXPECT_TRUE(window->Menu().IsChecked(ID_TOGGLE_HISTORY));
    EXPECT_TRUE(List().isVisible());
    EXPECT_EQ(window->ClientArea().width(), boardWidth + 2 + listWidth + 4);
}

TEST_F(MoveHistory, IsOffInAFreshStart)
{
    // The fixture has turned the list on, so it is turned off here; the second folder then gives
    // the new window a start with no saved settings.
    window->OnCommand(ID_TOGGLE_HISTORY);
    window.reset();
    WorkFolder fresh;
    fresh.Write("map/std.map", DUEL_MAP);
    window = std::make_unique<CMain>();
    window->show();
    EXPECT_FALSE(window->Menu().IsChecked(ID_TOGGLE_HISTORY));
    EXPECT_FALSE(List().isVisible());
}

TEST_F(MoveHistory, MovesBeforeThePlayersChangedStayListedButGoingBackStopsAtThem)
{
    Play(2);
    // The kinds end as they began, yet the change still marks a point that going back does not
    // pass. With two moves before it, a click on row 0 stops at two moves played and selects row
    // 1; going forward to row 2 still works.
    Board().ApplyPlayerKinds({1, 0, 0, 0});
    Board().ApplyPlayerKinds({0, 0, 0, 0});
    Board().OnCellClicked(OPENING[2].from);
    Board().OnCellClicked(OPENING[2].to);
    EXPECT_EQ(Lines(), OPENING_LINES.mid(0, 3));
    ClickLine(0);
    EXPECT_EQ(Board().history.Played(), 2U);
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(Board().board.Get(0, 2), 1);
    EXPECT_EQ(Board().currentNumber, 1);
    ClickLine(0);  // already as far back as it goes
    EXPECT_EQ(Selected(), 1);
    ClickLine(2);
    EXPECT_EQ(Board().history.Played(), 3U);
}
