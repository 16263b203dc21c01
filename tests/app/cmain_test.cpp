/*
 * Drives a real CMain through its menu commands, mouse clicks and key presses, then checks the
 * board, the settings, the menu marks and the status panes. The shared fixture first writes the
 * map files and then builds the window, because the window loads its default map while it is being
 * constructed. Dialogs run modally inside the call that opens them, so a handler has to be
 * registered before the command, click or key that brings one up. Tests of remembered settings
 * replace the window with a second one on the same folder and look at what it loaded. Starting
 * without a usable default map ends the process, so that case runs in a child process.
 */
#include "app/cmain.h"
#include "app/commandids.h"
#include "app/panestatusbar.h"
#include "app/settingsstore.h"
#include "dialogs/cfielddlg.h"
#include "dialogs/cplayersdlg.h"
#include "editor/mapeditwindow.h"
#include "maptexts.h"
#include "modaldriver.h"
#include "soundlog.h"
#include "workfolder.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sys/stat.h>

namespace {

// An upper limit, not a delay: qWaitFor returns as soon as its condition holds, so the full five
// seconds pass only when a test is about to fail.
constexpr int WAIT_MS = 5000;

// "Parent/Item=command" for every item of the menu bar, in order; "-" for a separator.
void ListItems(const QList<QAction*>& actions, const QString& parent, std::vector<QString>& items)
{
    // Walks depth first, so a submenu's title comes just before its own items and the flat list
    // keeps the order seen on screen.
    for (const QAction* action : actions) {
        const QString path = parent.isEmpty() ? action->text() : parent + "/" + action->text();
        // Separators are tested first and recorded under their parent, since their own text would
        // not identify them.
        if (action->isSeparator()) {
            items.push_back(parent + "/-");
        } else if (action->menu() != nullptr) {
            items.push_back(path);
            ListItems(action->menu()->actions(), path, items);
        } else {
            // The command number is read from the action's data; an action without data would show
            // up as "=0".
            items.push_back(path + "=" + QString::number(action->data().toInt()));
        }
    }
}

// Sends a mouse click instead of setting the button's state, so the dialog's own click handling
// runs as it does for a user. The id must belong to a button of this dialog.
void ClickButton(QDialog& dialog, int id)
{
    QTest::mouseClick(ControlById<QAbstractButton>(dialog, id), Qt::LeftButton);
}

}  // namespace

// The main window on a folder whose default map is 5 by 4 squares.
class MainWindow : public testing::Test {
protected:
    // The order matters: CMain reads map/std.map in its constructor and ends the process if it
    // cannot load it, so the files must exist before the window is made.
    MainWindow()
    {
        folder.Write("map/std.map", NARROW_MAP);
        folder.Write("map/duel.map", DUEL_MAP);
        folder.Write("map/wide.map", WIDE_MAP);
        folder.Write("map/bad.map", BAD_MAP);
        window = std::make_unique<CMain>();
        window->show();
    }

    // These helpers go through `window` on each call because some tests replace it. A reference
    // kept from before the replacement would dangle, and after window.release() none of them may
    // be called.
    CBoardView& Board() const { return window->BoardView(); }
    GameSettings& Settings() const { return window->BoardView().settings; }
    bool Checked(int command) const { return window->Menu().IsChecked(command); }
    QString Pane(int pane) const { return window->StatusBar().PaneText(pane); }
    int StatusHeight() const { return window->StatusBar().sizeHint().height(); }

    // Runs a menu command whose dialog `act` handles.
    void Command(int command, std::function<void(QDialog&)> act) const
    {
        // The handler has to be in place first: OnCommand does not return until the dialog is
        // closed, so `act` must also close it.
        WhenModalOpens(std::move(act));
        window->OnCommand(command);
    }

    // The Field dialog closed with OK after choosing the map file `name`.
    void ChooseMap(const QString& name) const
    {
        Command(
            ID_FIELD_SETTINGS,
            [name](QDialog& d) {
                auto* list = ControlById<QListWidget>(d, CFieldDlg::IDC_MAP_LIST);
                // front() needs at least one match, so the file must already be in the map folder
                // when the dialog lists it.
                list->setCurrentItem(list->findItems(name, Qt::MatchExactly).front());
                ClickButton(d, IDOK);
            });
    }

    // Declared before the window so that it is constructed first and destroyed last; the window
    // never outlives the files it works on.
    WorkFolder folder;
    std::unique_ptr<CMain> window;
};

TEST_F(MainWindow, StartsOnTheDefaultMapWithPlayerOneToMove)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Тессера"));
    EXPECT_STREQ(window->metaObject()->className(), "CMain");
    EXPECT_EQ(Pane(CMain::PANE_TURN), QStringLiteral("Ходит игрок 1 "));
    EXPECT_EQ(Pane(CMain::PANE_MAP), QStringLiteral("Narrow"));
    EXPECT_TRUE(Checked(ID_TOGGLE_HINTS));
    EXPECT_FALSE(Checked(ID_TOGGLE_PATH));
    // The skin items behave as a radio group: the second one is marked at the start and the others
    // are not.
    for (int skin = ID_SKIN_FIRST; skin <= ID_SKIN_LAST; ++skin)
        EXPECT_EQ(Checked(skin), skin == ID_SKIN_FIRST + 1) << skin;
    // Equal minimum and maximum sizes fix the window's size, which is why it offers a minimize
    // button but no maximize button.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

TEST_F(MainWindow, HasTheMenuTreeInOrderWithoutMnemonics)
{
    std::vector<QString> items;
    ListItems(window->menuBar()->actions(), QString(), items);
    // The command numbers are written out instead of using the ID_ constants, so a changed
    // constant fails here instead of silently agreeing with itself.
    const std::vector<QString> expected = {
        "Игра",
        "Игра/Новая=32771",
        "Игра/Открыть партию…=32794",
        "Игра/Сохранить партию…=32795",
        "Игра/Создать сетевую игру…=32860",
        "Игра/Присоединиться к сетевой игре…=32861",
        "Игра/Чат сетевой игры=32862",
        "Игра/Приглашения…=32863",
        "Игра/Отдать место компьютеру=32864",
        "Игра/-",
        "Игра/Отменить ход=32787",
        "Игра/Повторить ход=32788",
        "Игра/Подсказать ход=32789",
        "Игра/Статистика…=32800",
        "Игра/Редактор полей…=32850",
        "Игра/-",
        "Игра/Выход\tAlt+F4=57665",
        "Настройка",
        "Настройка/Подсказка ходов=32780",
        "Настройка/Показывать путь=32786",
        "Настройка/-",
        "Настройка/Скин",
        "Настройка/Скин/1=32782",
        "Настройка/Скин/2=32783",
        "Настройка/Скин/3=32784",
        "Настройка/Скин/4=32785",
        "Настройка/Скин/Контрастный=32801",
        "Настройка/Игроки=32777",
        "Настройка/Поле игры=32773",
        "Настройка/-",
        "Настройка/Последний ход=32790",
        "Настройка/Цель на поле=32791",
        "Настройка/История ходов=32796",
        "Настройка/Звук=32812",
        "Настройка/Сила компьютера",
        "Настройка/Сила компьютера/Лёгкий=32832",
        "Настройка/Сила компьютера/Простой=32792",
        "Настройка/Сила компьютера/Сильный=32793",
        "Настройка/Масштаб",
        "Настройка/Масштаб/100 %=32802",
        "Настройка/Масштаб/150 %=32803",
        "Настройка/Масштаб/200 %=32804",
        "Настройка/Масштаб/300 %=32805",
        "Помощь",
        "Помощь/Правила=32774",
        "Помощь/О игре=32775",
    };
    EXPECT_EQ(items, expected);
    // "Alt+F4" is just text after the tab in the item's label; the action itself holds no
    // shortcut.
    EXPECT_TRUE(window->Menu().Action(ID_APP_EXIT)->shortcut().isEmpty());
}

// The editor opens beside the game, which goes on; a try starts a game on the
// drawn map with the seats as set, and the next new game is on the chosen map.
TEST_F(MainWindow, TheMapEditorOpensOnceAndTriesItsMapHere)
{
    // The kinds are written straight into the settings and reach the players with the new game
    // below. Seat 2 becomes human here, which differs from the starting kinds and so can be
    // recognised after the try.
    Settings().playerKinds = {SEAT_HUMAN, SEAT_HUMAN, SEAT_COMPUTER, SEAT_COMPUTER};
    window->OnCommand(ID_NEW_GAME);
    // A copy, so it can still be compared after the board has moved to another map.
    const GameMap chosen = Board().Map();
    window->OnCommand(ID_MAP_EDITOR);
    QPointer<MapEditWindow> editor = window->OpenMapEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    // Asking again while the editor is open returns the same window instead of a second one.
    EXPECT_EQ(window->OpenMapEditor(), editor.data());
    EXPECT_TRUE(Board().Map() == chosen);
    ASSERT_TRUE(editor->Open(folder.Path() + "/map/duel.map"));
    editor->SelectBrush({MapBrush::STONE});
    // The resized map differs from duel.map on disk, which is 6 wide, so the board can match the
    // editor only if it received the drawn map and not the file.
    editor->Resize(7, 5);
    ASSERT_TRUE(editor->CanTry());
    editor->Try();
    EXPECT_TRUE(Board().Map() == editor->Map());
    EXPECT_EQ(Pane(CMain::PANE_MAP), QStringLiteral("Small duel"));
    EXPECT_EQ(Pane(CMain::PANE_TURN), QStringLiteral("Ходит игрок 1 "));
    EXPECT_EQ(Board().players[1].isComputer, 0);
    // A try leaves the chosen path alone, so the next new game returns to std.map.
    EXPECT_EQ(window->CurrentMapPath(), "map\\std.map");
    window->OnCommand(ID_NEW_GAME);
    EXPECT_TRUE(Board().Map() == chosen);
    editor->Changes().setClean();
    delete editor.data();
}

// A skin index with the side, in pixels, of one board square in that skin.
struct SkinFit {
    int skin;
    int cell;
};

class MainWindowFit : public MainWindow, public testing::WithParamInterface<SkinFit> {};

// The client area is max(w, 192) + 4 by h + s + 4 around a board view of w by h at (2, 2).
TEST_P(MainWindowFit, FitsTheClientAreaAroundTheBoardAndKeepsItsCorner)
{
    window->move(40, 30);
    window->SelectSkin(GetParam().skin);
    // The default map is 5 by 4 squares: skins 0 to 2 give a board of 160 by 128 pixels, skin 3
    // one of 120 by 96. Both are narrower than 192, so the client area is 196 wide in all four
    // cases.
    const int w = 5 * GetParam().cell;
    const int h = 4 * GetParam().cell;
    EXPECT_EQ(Board().geometry(), QRect(2, 2, w, h));
    EXPECT_EQ(window->ClientArea().size(), QSize(std::max(w, 192) + 4, h + StatusHeight() + 4));
    // QRect::bottom() is the last row inside the rectangle, hence the -1: the client area reaches
    // the lower edge of the window with nothing beneath it.
    EXPECT_EQ(window->ClientArea().geometry().bottom(), window->height() - 1);
    // The bar begins after the board and the 2-pixel margins above and below it: at 132 for a
    // board 128 high, at 100 for one 96 high.
    EXPECT_EQ(window->StatusBar().geometry(), QRect(0, h + 4, std::max(w, 192) + 4, StatusHeight()));
    EXPECT_EQ(window->pos(), QPoint(40, 30));
    const QImage client = window->ClientArea().grab().toImage();
    EXPECT_EQ(client.pixelColor(0, 0), QColor(192, 192, 192));
    // The board covers x from 2 to w + 1, so w + 3 lies to its right, in the space left by the 192
    // minimum, and must show the background colour.
    EXPECT_EQ(client.pixelColor(w + 3, h / 2), QColor(192, 192, 192));
}

INSTANTIATE_TEST_SUITE_P(Skins, MainWindowFit,
                         testing::Values(SkinFit{0, 32}, SkinFit{1, 32}, SkinFit{2, 32}, SkinFit{3, 24}));

TEST_F(MainWindow, StatusPaneZeroEndsAt120AndPaneOneRunsToTheRightEnd)
{
    const PaneStatusBar& bar = window->StatusBar();
    // QRect::right() is inclusive, so the +1 turns it into the position where the pane ends.
    EXPECT_EQ(bar.PaneRect(CMain::PANE_TURN).right() + 1, 120);
    EXPECT_EQ(bar.PaneRect(CMain::PANE_MAP).right() + 1, bar.width());
}

TEST_F(MainWindow, ASkinChangeKeepsTheSelectionDrawnAndWorking)
{
    ChooseMap("duel.map");
    const QSize before = window->size();
    for (const bool suggested : {false, true}) {
        SCOPED_TRACE(suggested ? "suggested move with its ring" : "piece clicked");
        window->OnCommand(ID_NEW_GAME);
        if (suggested)
            window->OnCommand(ID_HINT);
        else
            QTest::mouseClick(&Board(), Qt::LeftButton, {}, QPoint(16, 16));
        ASSERT_EQ(Board().hasSelection, 1);
        // copy() makes a deep copy, so later drawing into the back buffer cannot change the
        // picture used for comparison.
        const QImage selected = Board().BackBuffer().copy();
        // Skin 1 is already in use, so this first selects the current skin again; the two commands
        // below then go to skin 0 and back. The selection must be drawn the same after both.
        window->OnCommand(ID_SKIN_FIRST + 1);
        EXPECT_EQ(Board().BackBuffer(), selected);
        window->OnCommand(ID_SKIN_FIRST);
        window->OnCommand(ID_SKIN_FIRST + 1);
        EXPECT_EQ(window->size(), before);
        EXPECT_EQ(Board().BackBuffer(), selected);
    }
    window->OnCommand(ID_NEW_GAME);
    QTest::mouseClick(&Board(), Qt::LeftButton, {}, QPoint(16, 16));
    window->OnCommand(ID_SKIN_FIRST + 1);
    // With 32-pixel squares y = 80 falls in row 2 (80 / 32 = 2), so the piece selected before the
    // skin change goes from (0, 0) to (0, 2). This shows that the selection still works and is not
    // merely drawn.
    QTest::mouseClick(&Board(), Qt::LeftButton, {}, QPoint(16, 80));
    EXPECT_EQ(Board().board.Get(0, 2), 1);
    EXPECT_EQ(Board().board.Get(0, 0), CELL_EMPTY);
}

TEST_F(MainWindow, TogglesMarkTheirItemsAndOnlyHintsFollowANewGame)
{
    window->OnCommand(ID_TOGGLE_HINTS);
    window->OnCommand(ID_TOGGLE_PATH);
    EXPECT_EQ(Settings().showHints, 0);
    EXPECT_EQ(Settings().showPath, 1);
    EXPECT_FALSE(Checked(ID_TOGGLE_HINTS));
    EXPECT_TRUE(Checked(ID_TOGGLE_PATH));
    // Changed behind the menu's back, so the mark stays off until the new game copies the setting
    // into it.
    Settings().showHints = 1;
    window->OnCommand(ID_NEW_GAME);
    EXPECT_TRUE(Checked(ID_TOGGLE_HINTS));
    EXPECT_TRUE(Checked(ID_TOGGLE_PATH));
}

TEST_F(MainWindow, NewGameRereadsTheMapFromDiskAndKeepsTheOtherSettings)
{
    window->OnCommand(ID_TOGGLE_PATH);
    window->OnCommand(ID_SKIN_FIRST + 3);
    // Skin 3 has 24-pixel squares, so these two clicks hit the centres of squares (0, 0) and (1,
    // 0).
    QTest::mouseClick(&Board(), Qt::LeftButton, {}, QPoint(12, 12));
    QTest::mouseClick(&Board(), Qt::LeftButton, {}, QPoint(36, 12));
    // The path stays the same and only the content changes, so the new name and the width of 6
    // instead of 5 can come only from reading the file again.
    folder.Write("map/std.map", DUEL_MAP);
    window->OnCommand(ID_NEW_GAME);
    EXPECT_EQ(Pane(CMain::PANE_MAP), QStringLiteral("Small duel"));
    EXPECT_EQ(Pane(CMain::PANE_TURN), QStringLiteral("Ходит игрок 1 "));
    EXPECT_EQ(Board().currentNumber, 1);
    EXPECT_EQ(Board().board.width, 6);
    EXPECT_EQ(Board().sprites.skinIndex, 3);
    EXPECT_EQ(Settings().showPath, 1);
    EXPECT_TRUE(Checked(ID_SKIN_FIRST + 3));
}

TEST_F(MainWindow, PlayersOkAppliesTheKindsToTheRunningGameAndCancelChangesNothing)
{
    // Builds a handler that makes the first player a computer and then closes the dialog with the
    // given button. It also checks the opening state, so the second run proves that the cancelled
    // first run left nothing behind.
    const auto makeFirstComputer = [](int closeWith) {
        return [closeWith](QDialog& d) {
            EXPECT_TRUE(ControlById<QRadioButton>(d, CPlayersDlg::IDC_HUMAN[0])->isChecked());
            EXPECT_TRUE(ControlById<QRadioButton>(d, CPlayersDlg::IDC_COMPUTER[3])->isChecked());
            ClickButton(d, CPlayersDlg::IDC_COMPUTER[0]);
            ClickButton(d, closeWith);
        };
    };
    Command(ID_PLAYERS, makeFirstComputer(IDCANCEL));
    EXPECT_EQ(Settings().playerKinds, (std::array<std::int32_t, 4>{0, 1, 1, 1}));
    EXPECT_EQ(Board().currentPlayer->isComputer, 0);
    Command(ID_PLAYERS, makeFirstComputer(IDOK));
    EXPECT_EQ(Settings().playerKinds, (std::array<std::int32_t, 4>{1, 1, 1, 1}));
    // The running game takes the new kind at once; no new game is started between the dialog and
    // this check.
    EXPECT_EQ(Board().currentPlayer->isComputer, 1);
}

TEST_F(MainWindow, FieldOkTurnsBothOptionsOnAgainAndStartsOnTheChosenMap)
{
    window->OnCommand(ID_TOGGLE_HINTS);
    // Both options are off before the dialog opens, so finding them on afterwards shows that OK
    // with untouched boxes writes them as on.
    Settings().diagonalMoves = 0;
    Command(ID_FIELD_SETTINGS, [this](QDialog& d) {
        auto* list = ControlById<QListWidget>(d, CFieldDlg::IDC_MAP_LIST);
        list->setCurrentItem(list->findItems("wide.map", Qt::MatchExactly).front());
        // Choosing a list entry alone has no effect on the game; the map and the options change
        // only with OK.
        EXPECT_EQ(Pane(CMain::PANE_MAP), QStringLiteral("Narrow"));
        EXPECT_EQ(Settings().showHints, 0);
        ClickButton(d, IDOK);
    });
    EXPECT_EQ(window->CurrentMapPath(), "map\\wide.map");
    EXPECT_EQ(Settings().showHints, 1);
    EXPECT_EQ(Settings().diagonalMoves, 1);
    EXPECT_TRUE(Checked(ID_TOGGLE_HINTS));
    EXPECT_EQ(Pane(CMain::PANE_MAP), QStringLiteral("Поле"));
    // The wide map has 8 squares a row, 256 pixels at 32 each.
    EXPECT_EQ(Board().width(), 8 * 32);
}

TEST_F(MainWindow, FieldCancelChangesNothingNotEvenTheMarks)
{
    // Turned off first because OK would turn the hints back on; a mark that is still off therefore
    // proves that Cancel stored nothing.
    window->OnCommand(ID_TOGGLE_HINTS);
    Command(ID_FIELD_SETTINGS, [](QDialog& d) {
        ControlById<QListWidget>(d, CFieldDlg::IDC_MAP_LIST)->setCurrentRow(1);
        ClickButton(d, CFieldDlg::IDC_DIAGONAL);
        ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(window->CurrentMapPath(), "map\\std.map");
    EXPECT_EQ(Settings().showHints, 0);
    EXPECT_EQ(Settings().diagonalMoves, 1);
    EXPECT_FALSE(Checked(ID_TOGGLE_HINTS));
    EXPECT_EQ(Pane(CMain::PANE_MAP), QStringLiteral("Narrow"));
}

TEST_F(MainWindow, ABadMapKeepsThePreviousBoardButStaysThePathOfNewGames)
{
    Command(ID_FIELD_SETTINGS, [](QDialog& d) {
        auto* list = ControlById<QListWidget>(d, CFieldDlg::IDC_MAP_LIST);
        list->setCurrentItem(list->findItems("bad.map", Qt::MatchExactly).front());
        // The box starts checked, so one click clears it. The option is applied even though the
        // map chosen with it is refused.
        ClickButton(d, CFieldDlg::IDC_DIAGONAL);
        ClickButton(d, IDOK);
    });
    EXPECT_EQ(Settings().diagonalMoves, 0);
    EXPECT_EQ(window->CurrentMapPath(), "map\\bad.map");
    EXPECT_EQ(Pane(CMain::PANE_MAP), QStringLiteral("Narrow"));
    // The refused path was kept, so giving the same file valid content is enough for the next new
    // game to load it.
    folder.Write("map/bad.map", DUEL_MAP);
    window->OnCommand(ID_NEW_GAME);
    EXPECT_EQ(Pane(CMain::PANE_MAP), QStringLiteral("Small duel"));
}

TEST_F(MainWindow, ComputerPlayersKeepMovingWhileADialogIsOpen)
{
    ChooseMap("duel.map");
    // With all seats played by the computer, the game needs no input to go on.
    Board().ApplyPlayerKinds({1, 1, 1, 1});
    bool movedUnderTheDialog = false;
    Command(ID_ABOUT, [&](QDialog& d) {
        // qWaitFor processes events while the dialog is still open, which lets the computer's
        // moves run. Cells that differ from the start layout mean that at least one move was made.
        movedUnderTheDialog = QTest::qWaitFor([&] { return Board().board.cells != Board().startLayout.cells; },
                                              WAIT_MS);
        d.accept();
    });
    EXPECT_TRUE(movedUnderTheDialog);
}

TEST_F(MainWindow, ExitClosesAndDeletesTheWindow)
{
    // Ownership is given up because the window deletes itself on exit; a unique_ptr still holding
    // it would delete it twice. The QPointer turns null when the object is gone.
    QPointer<CMain> closing = window.release();
    closing->show();
    closing->OnCommand(ID_APP_EXIT);
    EXPECT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }, WAIT_MS));
}

// The parameter is the content for std.map; an empty view means that the file is not written at
// all.
class StartWithoutDefaultMap : public testing::TestWithParam<std::string_view> {};

// Shows the error box, writes what it saw to stderr and closes it as the user would.
void ReportTheBoxAndCloseIt()
{
    WhenModalOpens([](QDialog& d) {
        auto& box = static_cast<QMessageBox&>(d);
        bool windowShown = false;
        // The window is searched for among the top-level widgets because its constructor has not
        // returned yet, so no pointer to it is available.
        for (const QWidget* top : QApplication::topLevelWidgets())
            windowShown = windowShown || (qobject_cast<const CMain*>(top) != nullptr && top->isVisible());
        // This runs in the child process of the exit test, where variables cannot be handed back;
        // stderr is what the parent matches against its pattern.
        fprintf(stderr, "[%s|%s|%s|shown=%d]\n", qPrintable(box.text()), qPrintable(box.windowTitle()),
                box.icon() == QMessageBox::Critical ? "stop" : "other", windowShown ? 1 : 0);
        box.button(QMessageBox::Ok)->click();
    });
}

TEST_P(StartWithoutDefaultMap, ShowsTheStopBoxThenEndsWithExitCodeMinusOne)
{
    const std::string_view content = GetParam();
    // The statement runs in a child process, so the folder and the box handler are set up inside
    // it. An exit code of -1 reaches the parent as its low 8 bits, 255. The brackets and bars are
    // escaped because the expected text is a regular expression.
    EXPECT_EXIT(
        {
            WorkFolder folder;
            if (!content.empty())
                folder.Write("map/std.map", content);
            ReportTheBoxAndCloseIt();
            new CMain;
        },
        testing::ExitedWithCode(255), "\\[Немогу найти файл std.map\\|Ошибка\\|stop\\|shown=0\\]");
}

INSTANTIATE_TEST_SUITE_P(Maps, StartWithoutDefaultMap, testing::Values(std::string_view(), BAD_MAP),
                         [](const auto& test) { return test.param.empty() ? "Missing" : "Refused"; });

namespace {

// One player, one piece, one step from its target.
constexpr std::string_view ONE_STEP_MAP = "One step\n3\n2\n1\n1\nstart\n1..\n...\ntarget\n.1.\n...\n";

// Centres of squares (0, 0) and (1, 1) with 32-pixel squares; they do not fit skin 3, whose
// squares are 24 pixels.
constexpr QPoint FIRST_SQUARE(16, 16);
constexpr QPoint DIAGONAL_NEIGHBOUR(48, 48);

}  // namespace

// Keys as a player types them, into the window made active.
void Press(QWidget* window, const char* keys)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keySequence(window, QKeySequence(QString::fromLatin1(keys)));
}

class MainWindowPlay : public MainWindow {
protected:
    bool Enabled(int command) const { return window->Menu().Action(command)->isEnabled(); }
    // Hides the free function inside the fixture, which is why the call to that one is written
    // ::Press.
    void Press(const char* keys) const { ::Press(window.get(), keys); }
    // Player 1's piece one square down to the right, then the computer's reply.
    void MoveAndWaitForTheReply() const
    {
        QTest::mouseClick(&Board(), Qt::LeftButton, {}, FIRST_SQUARE);
        QTest::mouseClick(&Board(), Qt::LeftButton, {}, DIAGONAL_NEIGHBOUR);
        // The player's own move is complete as soon as the click returns, while the reply needs
        // the event loop. That is why turn 2 can be checked without waiting and turn 1 has to be
        // waited for. The helper needs a skin with 32-pixel squares and diagonal moves allowed.
        ASSERT_EQ(Board().currentNumber, 2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Board().currentNumber == 1; }, WAIT_MS));
    }
    QString SettingsFile() const { return folder.SettingsPath() + "/tessera/tessera.conf"; }
};

TEST_F(MainWindowPlay, TheNewItemsCarryTheDesktopsStandardKeys)
{
    struct Case {
        int command;
        QKeySequence::StandardKey key;
    };
    for (Case c : {Case{ID_NEW_GAME, QKeySequence::New}, Case{ID_UNDO, QKeySequence::Undo},
                   Case{ID_REDO, QKeySequence::Redo}, Case{ID_RULES, QKeySequence::HelpContents}}) {
        // Without this check a key the platform does not define would compare two empty lists
        // below and pass.
        EXPECT_FALSE(QKeySequence::keyBindings(c.key).isEmpty()) << c.command;
        EXPECT_EQ(window->Menu().Action(c.command)->shortcuts(), QKeySequence::keyBindings(c.key)) << c.command;
    }
    EXPECT_TRUE(window->Menu().Action(ID_REDO)->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Shift+Z"))));
    EXPECT_EQ(window->Menu().Action(ID_HINT)->shortcut(), QKeySequence(Qt::Key_H));
    EXPECT_FALSE(Checked(ID_TOGGLE_LAST_MOVE));
    EXPECT_FALSE(Checked(ID_TOGGLE_TARGETS));
    EXPECT_TRUE(Checked(ID_LEVEL_SIMPLE));
}

TEST_F(MainWindowPlay, AMoveAndItsReplyAreTakenBackAndPlayedAgainByKeysAndByTheMenu)
{
    const std::vector<std::uint8_t> start = Board().board.cells;
    EXPECT_FALSE(Enabled(ID_UNDO));
    EXPECT_FALSE(Enabled(ID_REDO));
    MoveAndWaitForTheReply();
    const std::vector<std::uint8_t> replied = Board().board.cells;
    const QImage repliedShown = Board().BackBuffer();
    EXPECT_TRUE(Enabled(ID_UNDO));
    EXPECT_FALSE(Enabled(ID_REDO));

    // One undo takes back the computer's reply together with the player's move, so the board is at
    // the start again and nothing is left to undo.
    Press("Ctrl+Z");
    EXPECT_EQ(Board().board.cells, start);
    EXPECT_EQ(Pane(CMain::PANE_TURN), QStringLiteral("Ходит игрок 1 "));
    EXPECT_FALSE(Enabled(ID_UNDO));
    EXPECT_TRUE(Enabled(ID_REDO));
    Press("Ctrl+Shift+Z");
    EXPECT_EQ(Board().board.cells, replied);
    // Comparing the picture as well shows that redo restores what was drawn, not just the cells.
    EXPECT_EQ(Board().BackBuffer(), repliedShown);

    window->Menu().Action(ID_UNDO)->trigger();
    EXPECT_EQ(Board().board.cells, start);
    window->Menu().Action(ID_REDO)->trigger();
    EXPECT_EQ(Board().board.cells, replied);
    EXPECT_EQ(Board().QueueLength(), 0);
}

TEST_F(MainWindowPlay, KeysStartANewGameSuggestAMoveOpenTheRulesAndQuit)
{
    MoveAndWaitForTheReply();
    Press("Ctrl+N");
    EXPECT_EQ(Board().board.cells, Board().startLayout.cells);
    // A new game also drops the history, so the earlier move can no longer be taken back.
    EXPECT_FALSE(Enabled(ID_UNDO));

    Press("H");
    EXPECT_EQ(Board().hasSelection, 1);
    EXPECT_EQ(Board().selectedPos, (CellPos{0, 0}));

    QString opened;
    // The handler must be ready before F1 is pressed, since the key press does not return until
    // the rules dialog is closed.
    WhenModalOpens([&](QDialog& d) {
        opened = d.windowTitle();
        d.accept();
    });
    Press("F1");
    EXPECT_EQ(opened, QStringLiteral("Помощь"));

    // After release() the fixture's own Press would use a null window, so the free function gets
    // the pointer. The window deletes itself on quitting.
    QPointer<CMain> closing = window.release();
    ::Press(closing.data(), "Ctrl+Q");
    EXPECT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }, WAIT_MS));
}

TEST_F(MainWindowPlay, MoveCommandsThatCannotActAreDisabled)
{
    EXPECT_TRUE(Enabled(ID_HINT));
    Board().ApplyPlayerKinds({1, 1, 1, 1});
    EXPECT_FALSE(Enabled(ID_HINT));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Board().board.cells != Board().startLayout.cells; }, WAIT_MS));
    // Moves have been made, but all by computer seats, and those alone do not enable undo.
    EXPECT_FALSE(Enabled(ID_UNDO));
    EXPECT_FALSE(Enabled(ID_REDO));

    folder.Write("map/std.map", ONE_STEP_MAP);
    // Seat 1 goes back to a human so that the clicks below can play the one-step map.
    Board().ApplyPlayerKinds({0, 1, 1, 1});
    window->OnCommand(ID_NEW_GAME);
    // The winning move opens a dialog from inside the click, so its handler is registered before
    // the piece is moved.
    WhenModalOpens([](QDialog& d) { d.accept(); });
    QTest::mouseClick(&Board(), Qt::LeftButton, {}, FIRST_SQUARE);
    QTest::mouseClick(&Board(), Qt::LeftButton, {}, QPoint(48, 16));
    ASSERT_EQ(Board().active, 0);
    EXPECT_FALSE(Enabled(ID_HINT));
    // A finished game offers no hint, but its last move can still be taken back.
    EXPECT_TRUE(Enabled(ID_UNDO));
}

TEST_F(MainWindowPlay, TheThreeMenuTitlesFitTheNarrowestWindow)
{
    folder.Write("map/std.map", WIDE_MAP);
    window->OnCommand(ID_NEW_GAME);
    window->SelectSkin(3);
    // 8 squares of 24 pixels make 192, exactly the minimum, so with the margins the window is 196
    // wide, the least it can be.
    ASSERT_EQ(window->width(), 196);
    const QMenuBar& bar = *window->menuBar();
    const QList<QAction*> titles = bar.actions();
    ASSERT_EQ(titles.size(), 3);
    for (QAction* title : titles) {
        // The same top edge for all titles means that the menu bar has not wrapped onto a second
        // row.
        EXPECT_EQ(bar.actionGeometry(title).top(), bar.actionGeometry(titles.front()).top());
        EXPECT_LE(bar.actionGeometry(title).right(), bar.width());
    }
}

TEST_F(MainWindowPlay, ASettingChangedIsThereAtTheNextStart)
{
    // Starting the window writes no settings; the file appears once something has been changed.
    EXPECT_FALSE(QFile::exists(SettingsFile()));
    ChooseMap("duel.map");
    window->OnCommand(ID_TOGGLE_HINTS);
    window->OnCommand(ID_TOGGLE_PATH);
    window->OnCommand(ID_TOGGLE_LAST_MOVE);
    window->OnCommand(ID_TOGGLE_TARGETS);
    window->OnCommand(ID_SKIN_FIRST + 3);
    Command(ID_PLAYERS, [](QDialog& d) {
        ClickButton(d, CPlayersDlg::IDC_HUMAN[1]);
        ClickButton(d, IDOK);
    });
    Command(ID_FIELD_SETTINGS, [](QDialog& d) {
        auto* list = ControlById<QListWidget>(d, CFieldDlg::IDC_MAP_LIST);
        list->setCurrentItem(list->findItems("duel.map", Qt::MatchExactly).front());
        ClickButton(d, CFieldDlg::IDC_DIAGONAL);
        ClickButton(d, IDOK);
    });
    // Toggled a second time on purpose: the first toggle turned the hints off, OK in the Field
    // dialog turned them on again, and this one leaves them off for the next start.
    window->OnCommand(ID_TOGGLE_HINTS);
    window->OnCommand(ID_LEVEL_SIMPLE);
    ASSERT_TRUE(QFile::exists(SettingsFile()));
    // Read through a separate QSettings while the window is still open, which shows that a change
    // is stored when it is made and not on closing.
    EXPECT_EQ(QSettings(SettingsFile(), QSettings::IniFormat).value("computer/level").toString(), "simple");

    // The new window is fully built before the assignment destroys the old one, so it can load
    // only what was already on disk by then.
    window = std::make_unique<CMain>();
    EXPECT_EQ(window->CurrentMapPath(), "map\\duel.map");
    EXPECT_EQ(Pane(CMain::PANE_MAP), QStringLiteral("Small duel"));
    EXPECT_EQ(Board().sprites.skinIndex, 3);
    EXPECT_TRUE(Checked(ID_SKIN_FIRST + 3));
    EXPECT_EQ(Settings().showHints, 0);
    EXPECT_FALSE(Checked(ID_TOGGLE_HINTS));
    EXPECT_EQ(Settings().showPath, 1);
    EXPECT_TRUE(Checked(ID_TOGGLE_PATH));
    EXPECT_EQ(Settings().showLastMove, 1);
    EXPECT_TRUE(Checked(ID_TOGGLE_LAST_MOVE));
    EXPECT_EQ(Settings().showTargets, 1);
    EXPECT_TRUE(Checked(ID_TOGGLE_TARGETS));
    EXPECT_EQ(Settings().diagonalMoves, 0);
    EXPECT_EQ(Settings().playerKinds, (std::array<std::int32_t, 4>{0, 0, 1, 1}));
    EXPECT_EQ(Board().players[1].isComputer, 0);
    EXPECT_EQ(window->LevelKey(), "simple");
    EXPECT_EQ(Pane(CMain::PANE_TURN), QStringLiteral("Ходит игрок 1 "));
}

// The window's own sounds stay unopened here: the board plays into a log.
TEST_F(MainWindowPlay, SoundIsOffInAFreshFolderAndCtrlMSwitchesItOnAndOffRemembered)
{
    EXPECT_FALSE(Checked(ID_TOGGLE_SOUND));
    EXPECT_FALSE(Board().sounds.On());
    SoundLog log(Board());
    // The logging sounds go in before Ctrl+M, so that switching the sound on opens the log and not
    // the real output.
    Board().sounds = GameSounds(log.Opener());
    Press("Ctrl+M");
    EXPECT_TRUE(Checked(ID_TOGGLE_SOUND));
    EXPECT_EQ(log.opened, 1);
    EXPECT_EQ(SettingsStore().Load().sound, 1);

    MoveAndWaitForTheReply();
    // At least three, because later sounds may follow; the ASSERT also protects the indexing
    // below.
    ASSERT_GE(log.heard.size(), 3U);
    EXPECT_EQ(log.heard[0], (SoundLog::Heard{SoundCue::SELECTED, 0}));
    EXPECT_EQ(log.heard[1], (SoundLog::Heard{SoundCue::STEP, 1}));
    EXPECT_EQ(log.heard[2], (SoundLog::Heard{SoundCue::COMPUTER, 2}));

    Press("Ctrl+M");
    EXPECT_FALSE(Checked(ID_TOGGLE_SOUND));
    EXPECT_EQ(SettingsStore().Load().sound, 0);
    const std::size_t heard = log.heard.size();
    QTest::mouseClick(&Board(), Qt::LeftButton, {}, FIRST_SQUARE);
    // The sum is (32, 32), the first pixel of square (1, 1), so this is the same diagonal move as
    // before, now with the sound off.
    QTest::mouseClick(&Board(), Qt::LeftButton, {}, FIRST_SQUARE + FIRST_SQUARE);
    EXPECT_EQ(log.heard.size(), heard);
}

TEST_F(MainWindowPlay, TheStrongLevelRepliesFromItsWorkerIsRememberedAndGivesWayToTheSimple)
{
    window->OnCommand(ID_LEVEL_STRONG);
    EXPECT_TRUE(Checked(ID_LEVEL_STRONG));
    EXPECT_FALSE(Checked(ID_LEVEL_SIMPLE));
    EXPECT_EQ(Settings().computerLevel, LEVEL_STRONG);
    EXPECT_EQ(Board().players[1].level, LEVEL_STRONG);
    EXPECT_EQ(QSettings(SettingsFile(), QSettings::IniFormat).value("computer/level").toString(), "strong");

    // Clicked here instead of through the helper, because the state between the move and its reply
    // is checked too: player 2 to move and no hint offered.
    QTest::mouseClick(&Board(), Qt::LeftButton, {}, FIRST_SQUARE);
    QTest::mouseClick(&Board(), Qt::LeftButton, {}, DIAGONAL_NEIGHBOUR);
    const std::vector<std::uint8_t> moved = Board().board.cells;
    EXPECT_EQ(Pane(CMain::PANE_TURN), QStringLiteral("Ходит игрок 2 "));
    EXPECT_FALSE(Enabled(ID_HINT));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Board().currentNumber == 1; }, WAIT_MS));
    EXPECT_FALSE(Board().Thinking());
    EXPECT_NE(Board().board.cells, moved);
    EXPECT_EQ(Pane(CMain::PANE_TURN), QStringLiteral("Ходит игрок 1 "));
    EXPECT_TRUE(Enabled(ID_UNDO));

    // The second window must take the strong level from the settings file, both for its menu mark
    // and for the computer's seat.
    window = std::make_unique<CMain>();
    EXPECT_TRUE(Checked(ID_LEVEL_STRONG));
    EXPECT_EQ(Board().players[1].level, LEVEL_STRONG);
    window->OnCommand(ID_LEVEL_SIMPLE);
    EXPECT_EQ(Settings().computerLevel, LEVEL_SIMPLE);
    EXPECT_EQ(Board().players[1].level, LEVEL_SIMPLE);
    MoveAndWaitForTheReply();
    EXPECT_FALSE(Board().Thinking());
}

// The strength menu is the table's levels in order; each item plays its
// level, is kept under its word and comes back with the next window.
TEST_F(MainWindowPlay, TheStrengthMenuIsTheTableOfLevels)
{
    std::vector<QString> items;
    ListItems(window->menuBar()->actions(), QString(), items);
    // No other item takes a level's id or one kept for the levels to come.
    std::set<int> commands;
    for (const QString& item : items) {
        // Only items with a command contain "="; submenu titles and separators are passed over.
        if (!item.contains('='))
            continue;
        const int command = item.section('=', -1).toInt();
        // insert() reports false for a number already in the set, so this fails when two items
        // share a command.
        EXPECT_TRUE(commands.insert(command).second) << command;
        const bool kept = command >= ID_LEVEL_MORE_FIRST && command <= ID_LEVEL_MORE_LAST;
        // Holds in both directions: an item in the strength menu must be a known level, and an
        // item elsewhere must not be one.
        EXPECT_EQ(LevelByCommand(command) != nullptr, item.contains("/Сила компьютера/")) << command;
        // Reads as "if the id lies in the kept range, it must be a level": ids in that range which
        // are not yet levels may not be used by other items.
        EXPECT_TRUE(!kept || LevelByCommand(command) != nullptr) << command;
    }
    const QString menu = QStringLiteral("Настройка/Сила компьютера/");
    // The prefix ends with a slash, so the submenu's own title is dropped along with all items
    // outside it.
    std::erase_if(items, [&](const QString& item) { return !item.startsWith(menu); });
    std::vector<QString> expected;
    // The table also holds seats that are not computers; those have no item in this menu.
    for (const SeatChoice& seat : SEAT_CHOICES)
        if (seat.kind == SEAT_COMPUTER)
            expected.push_back(menu + QString::fromUtf8(seat.menuText) + "=" + QString::number(seat.command));
    EXPECT_EQ(items, expected);

    for (const SeatChoice& level : SEAT_CHOICES) {
        if (level.kind != SEAT_COMPUTER)
            continue;
        SCOPED_TRACE(std::string(level.levelWord));
        window->OnCommand(level.command);
        EXPECT_EQ(Settings().computerLevel, level.level);
        EXPECT_EQ(Board().players[1].level, level.level);
        EXPECT_EQ(QSettings(SettingsFile(), QSettings::IniFormat).value("computer/level").toString().toStdString(),
                  level.levelWord);
        window = std::make_unique<CMain>();
        for (const SeatChoice& other : SEAT_CHOICES) {
            if (other.kind != SEAT_COMPUTER)
                continue;
            // Exactly one level may be marked after the restart, so every computer level is
            // checked and not just the remembered one.
            EXPECT_EQ(Checked(other.command), other.command == level.command) << other.command;
        }
        EXPECT_EQ(Board().players[1].level, level.level);
    }
}

TEST_F(MainWindowPlay, ARememberedMapThatNoLongerLoadsGivesTheDefaultStart)
{
    // The first file does not exist, while the second is written by the fixture but refused by the
    // loader; both must lead to the default map.
    for (const char* gone : {"map\\gone.map", "map\\bad.map"}) {
        RememberedSettings remembered;
        remembered.mapPath = gone;
        SettingsStore().Save(remembered);
        window = std::make_unique<CMain>();
        EXPECT_EQ(window->CurrentMapPath(), "map\\std.map") << gone;
        EXPECT_EQ(Pane(CMain::PANE_MAP), QStringLiteral("Narrow")) << gone;
    }
}

// A pipe would block the start until some writer came.
TEST_F(MainWindowPlay, ARememberedMapThatIsNoRegularFileIsNotWaitedOn)
{
    // The path is relative, so this relies on the work folder being the current directory.
    ASSERT_EQ(::mkfifo("map/pipe.map", 0600), 0);
    ASSERT_TRUE(QDir().mkpath("map/folder.map"));
    for (const char* odd : {"map\\pipe.map", "map\\folder.map"}) {
        RememberedSettings remembered;
        remembered.mapPath = odd;
        SettingsStore().Save(remembered);
        window = std::make_unique<CMain>();
        EXPECT_EQ(window->CurrentMapPath(), "map\\std.map") << odd;
        EXPECT_EQ(Pane(CMain::PANE_MAP), QStringLiteral("Narrow")) << odd;
    }
}

TEST_F(MainWindowPlay, ABrokenSettingsFileGivesTheDefaultStart)
{
    QDir().mkpath(folder.SettingsPath() + "/tessera");
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end. The 26 bytes hold two bytes that are not text, a skin of 9, a hints value that is not a
    // number and an unfinished section; none of them may reach the window.
    folder.Write("config/tessera/tessera.conf", std::string_view("\x00\xff[board]\nskin=9\nhints=x\n[", 26));
    window = std::make_unique<CMain>();
    EXPECT_TRUE(Checked(ID_TOGGLE_HINTS));
    EXPECT_TRUE(Checked(ID_SKIN_FIRST + 1));
    EXPECT_FALSE(Checked(ID_TOGGLE_PATH));
    EXPECT_EQ(window->CurrentMapPath(), "map\\std.map");
    EXPECT_EQ(Pane(CMain::PANE_TURN), QStringLiteral("Ходит игрок 1 "));
}
