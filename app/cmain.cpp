#include "cmain.h"

#include "commandids.h"
#include "computerlevel.h"
#include "dialogs/caboutdlg.h"
#include "dialogs/cfielddlg.h"
#include "dialogs/cplayersdlg.h"
#include "dialogs/crulesdlg.h"
#include "dialogs/cstatisticsdlg.h"
#include "engine/layoutdigest.h"
#include "panestatusbar.h"
#include "platform/images.h"
#include "platform/messagebox.h"
#include "platform/qtmessagebox.h"
#include "platform/resultsfile.h"
#include "platform/stringtable.h"
#include "platform/textdecode.h"
#include "settingsstore.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <algorithm>
#include <cstdlib>

namespace {

const QColor CLIENT_BACKGROUND(192, 192, 192);
constexpr int PANE_TURN_RIGHT = 120;
constexpr int PANE_MAP_RIGHT = 3000;  // beyond any window: the pane runs to the right end
constexpr int FIRST_PLAYER = 1;

constexpr Qt::WindowFlags FRAME_FLAGS = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                        Qt::WindowCloseButtonHint;

}  // namespace

CMain::CMain()
    : QMainWindow(nullptr, FRAME_FLAGS), menu(*menuBar(), [this](int command) { OnCommand(command); }),
      client(new QWidget(this)), statusBar(new PaneStatusBar({PANE_TURN_RIGHT, PANE_MAP_RIGHT}, client))
{
    BuildFrame();
    BuildStatusBar();
    currentMapPath = DEFAULT_MAP;
    RequireDefaultMap();
    boardView.Create(BOARD_MARGIN, BOARD_MARGIN, client);
    Recall(SettingsStore().Load());
    StartGame();
}

void CMain::BuildFrame()
{
    setAttribute(Qt::WA_DeleteOnClose);
    InstallQtMessageBox(this);
    setWindowTitle(QStringLiteral("Тессера"));
    setWindowIcon(QIcon(LoadImageById(ICON_ID)));
    QPalette background = client->palette();
    background.setColor(QPalette::Window, CLIENT_BACKGROUND);
    client->setPalette(background);
    client->setAutoFillBackground(true);
    setCentralWidget(client);
}

void CMain::BuildStatusBar()
{
    statusBar->setObjectName(QString::number(STATUS_BAR_ID));
    statusBar->SetPaneText(PANE_TURN, QStringLiteral("Cool"));
}

// The board must exist before the board view does; without the default map
// the program does not start.
void CMain::RequireDefaultMap()
{
    if (!boardView.CGame::LoadMap(currentMapPath)) {
        ShowMessageBox("Немогу найти файл std.map", "Ошибка", MessageIcon::Stop);
        std::exit(EXIT_NO_DEFAULT_MAP);
    }
}

// What the last run changed: the options, the skin, and the map as long as it still loads.
void CMain::Recall(const RememberedSettings& remembered)
{
    GameSettings& settings = boardView.settings;
    settings.showHints = remembered.showHints;
    settings.showPath = remembered.showPath;
    settings.showLastMove = remembered.showLastMove;
    settings.showTargets = remembered.showTargets;
    settings.diagonalMoves = remembered.diagonalMoves;
    settings.playerKinds = remembered.playerKinds;
    CGame probe;
    if (remembered.mapPath != currentMapPath && probe.LoadMap(remembered.mapPath)) {
        currentMapPath = remembered.mapPath;
    }
    if (remembered.skin != boardView.sprites.skinIndex) {
        boardView.SetSkin(remembered.skin);
    }
    menu.SetCheck(ID_TOGGLE_PATH, settings.showPath == 1);
    menu.SetCheck(ID_TOGGLE_LAST_MOVE, settings.showLastMove == 1);
    menu.SetCheck(ID_TOGGLE_TARGETS, settings.showTargets == 1);
    const auto level = std::find_if(COMPUTER_LEVELS.begin(), COMPUTER_LEVELS.end(),
                                    [&](const LevelChoice& l) { return l.key == remembered.computerLevel; });
    SelectLevel(level == COMPUTER_LEVELS.end() ? ID_LEVEL_FIRST : level->command);
}

void CMain::Remember() const
{
    const GameSettings& settings = boardView.settings;
    RememberedSettings remembered;
    remembered.skin = boardView.sprites.skinIndex;
    remembered.showHints = settings.showHints;
    remembered.showPath = settings.showPath;
    remembered.showLastMove = settings.showLastMove;
    remembered.showTargets = settings.showTargets;
    remembered.diagonalMoves = settings.diagonalMoves;
    remembered.playerKinds = settings.playerKinds;
    remembered.mapPath = currentMapPath;
    remembered.computerLevel = computerLevel;
    SettingsStore().Save(remembered);
}

void CMain::StartGame()
{
    GiveUpTheGame();
    boardView.LoadMap(currentMapPath);
    results.Start(ResultTracker::Clock::now());
    FitToBoard();
    UpdateMenuChecks();
    SetStatusText(PANE_MAP, boardView.settings.mapName);
    SetStatusText(PANE_TURN, FormatString(IDS_TURN, FIRST_PLAYER));
}

// The client area is max(w, 192) + 4 by h + s + 4 pixels for a board view of
// w by h and a status bar s high; the window keeps its top-left corner.
void CMain::FitToBoard()
{
    const int width = std::max(boardView.width(), MIN_VIEW_WIDTH_PX) + 2 * BOARD_MARGIN;
    const int boardBottom = boardView.height() + 2 * BOARD_MARGIN;
    const int statusHeight = statusBar->sizeHint().height();
    client->setFixedSize(width, boardBottom + statusHeight);
    statusBar->setGeometry(0, boardBottom, width, statusHeight);
    setFixedSize(width, menuBar()->heightForWidth(width) + client->height());
    update();
}

void CMain::UpdateMenuChecks()
{
    menu.SetCheck(ID_TOGGLE_HINTS, boardView.settings.showHints == 1);
    menu.SetRadio(ID_SKIN_FIRST, ID_SKIN_LAST, ID_SKIN_FIRST + boardView.sprites.skinIndex);
}

void CMain::SetStatusText(int pane, std::string_view text)
{
    statusBar->SetPaneText(pane, DecodeText(text));
    // The turn pane is written after every move, a win's before the winner's
    // message: where a game's end shows, timed by its last move.
    if (pane == PANE_TURN) {
        RecordResult(results.Observe(boardView, ResultTracker::Clock::now()));
    }
}

void CMain::SetMoveCommands(bool canUndo, bool canRedo, bool canHint)
{
    menu.SetEnabled(ID_UNDO, canUndo);
    menu.SetEnabled(ID_REDO, canRedo);
    menu.SetEnabled(ID_HINT, canHint);
}

void CMain::GiveUpTheGame()
{
    RecordResult(results.GiveUp(boardView, ResultTracker::Clock::now()));
}

// A results file that cannot be written loses the line, never the game.
void CMain::RecordResult(const std::optional<ResultLine>& line) const
{
    if (line) {
        ResultsFile().Append(FormatResultLine(*line));
    }
}

void CMain::closeEvent(QCloseEvent* event)
{
    if (QuitGivesUpTheGame()) {
        GiveUpTheGame();
    }
    QMainWindow::closeEvent(event);
}

void CMain::OnCommand(int command)
{
    switch (command) {
    case ID_NEW_GAME: OnNewGame(); break;
    case ID_APP_EXIT: close(); break;
    case ID_TOGGLE_HINTS: OnToggleHints(); break;
    case ID_TOGGLE_PATH: OnTogglePath(); break;
    case ID_PLAYERS: OnPlayers(); break;
    case ID_FIELD_SETTINGS: OnFieldSettings(); break;
    case ID_RULES: OnRules(); break;
    case ID_ABOUT: OnAbout(); break;
    case ID_UNDO: boardView.Undo(); break;
    case ID_REDO: boardView.Redo(); break;
    case ID_HINT: boardView.SuggestMove(); break;
    case ID_TOGGLE_LAST_MOVE: OnToggleLastMove(); break;
    case ID_TOGGLE_TARGETS: OnToggleTargets(); break;
    case ID_STATISTICS: OnStatistics(); break;
    default:
        OnSkin(command);
        OnLevel(command);
        break;
    }
}

void CMain::OnNewGame()
{
    StartGame();
}

void CMain::OnToggleHints()
{
    menu.SetCheck(ID_TOGGLE_HINTS, boardView.ToggleHints() == 1);
    Remember();
}

void CMain::OnTogglePath()
{
    boardView.settings.showPath = 1 - boardView.settings.showPath;
    menu.SetCheck(ID_TOGGLE_PATH, boardView.settings.showPath == 1);
    Remember();
}

void CMain::OnSkin(int command)
{
    if (command >= ID_SKIN_FIRST && command <= ID_SKIN_LAST) {
        SelectSkin(command - ID_SKIN_FIRST);
    }
}

void CMain::SelectSkin(int index)
{
    menu.SetRadio(ID_SKIN_FIRST, ID_SKIN_LAST, ID_SKIN_FIRST + index);
    boardView.SetSkin(index);
    FitToBoard();
    Remember();
}

void CMain::OnPlayers()
{
    CPlayersDlg dialog(this);
    for (int i = 0; i < MAX_PLAYERS; ++i) {
        dialog.kinds[i] = boardView.settings.playerKinds[i] != 0 ? 1 : 0;
    }
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    for (int i = 0; i < MAX_PLAYERS; ++i) {
        boardView.settings.playerKinds[i] = dialog.kinds[i] != 0 ? 1 : 0;
    }
    const std::array<std::int32_t, 4> kinds = boardView.settings.playerKinds;
    // Other players end the game played so far; the board plays on as a new one.
    bool otherPlayers = false;
    for (std::int32_t j = 0; j < boardView.playerTotal; ++j) {
        otherPlayers = otherPlayers || boardView.players[j].isComputer != kinds[std::size_t(j)];
    }
    if (otherPlayers) {
        GiveUpTheGame();
    }
    boardView.ApplyPlayerKinds(kinds);
    if (otherPlayers) {
        results.Start(ResultTracker::Clock::now());
    }
    Remember();
}

void CMain::OnFieldSettings()
{
    CFieldDlg dialog(this);
    dialog.selectedPath = currentMapPath;
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    currentMapPath = dialog.selectedPath;
    boardView.settings.diagonalMoves = dialog.diagonalOption;
    boardView.settings.showHints = dialog.hintsOption;
    StartGame();
    Remember();
}

void CMain::OnRules()
{
    CRulesDlg dialog(this);
    dialog.exec();
}

void CMain::OnAbout()
{
    CAboutDlg dialog(this);
    dialog.exec();
}

void CMain::OnToggleLastMove()
{
    menu.SetCheck(ID_TOGGLE_LAST_MOVE, boardView.ToggleLastMove() == 1);
    Remember();
}

void CMain::OnToggleTargets()
{
    menu.SetCheck(ID_TOGGLE_TARGETS, boardView.ToggleTargets() == 1);
    Remember();
}

void CMain::OnLevel(int command)
{
    if (command >= ID_LEVEL_FIRST && command <= ID_LEVEL_LAST) {
        SelectLevel(command);
        Remember();
    }
}

// The strength is kept for the settings and plays from the computer's next move on.
void CMain::SelectLevel(int command)
{
    menu.SetRadio(ID_LEVEL_FIRST, ID_LEVEL_LAST, command);
    for (const LevelChoice& level : COMPUTER_LEVELS) {
        if (level.command == command) {
            computerLevel = level.key;
            boardView.SetComputerLevel(level.level);
        }
    }
}

void CMain::OnStatistics()
{
    CStatisticsDlg dialog(this,
                          {boardView.settings.mapName, LayoutDigest(boardView.startLayout, boardView.targetLayout)});
    dialog.exec();
}
