#include "cmain.h"

#include "commandids.h"
#include "dialogs/caboutdlg.h"
#include "dialogs/cfielddlg.h"
#include "dialogs/cplayersdlg.h"
#include "dialogs/crulesdlg.h"
#include "panestatusbar.h"
#include "platform/images.h"
#include "platform/messagebox.h"
#include "platform/qtmessagebox.h"
#include "platform/stringtable.h"
#include "platform/textdecode.h"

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
    : QMainWindow(nullptr, FRAME_FLAGS),
      menu(*menuBar(), [this](int command) { OnCommand(command); }),
      client(new QWidget(this)),
      statusBar(new PaneStatusBar({PANE_TURN_RIGHT, PANE_MAP_RIGHT}, client))
{
    BuildFrame();
    BuildStatusBar();
    currentMapPath = DEFAULT_MAP;
    RequireDefaultMap();
    boardView.Create(BOARD_MARGIN, BOARD_MARGIN, client);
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

void CMain::StartGame()
{
    boardView.LoadMap(currentMapPath);
    FitToBoard();
    UpdateMenuChecks();
    SetStatusText(PANE_MAP, boardView.settings.mapName);
    SetStatusText(PANE_TURN, FormatString(IDS_TURN, FIRST_PLAYER));
}

// The client area is max(w, 192) + 4 by h + s + 4 pixels for a board view of
// w by h and a status bar s high; the window keeps its top-left corner.
void CMain::FitToBoard()
{
    const int width = std::max(boardView.width(), MIN_BOARD_WIDTH) + 2 * BOARD_MARGIN;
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
    default: OnSkin(command); break;
    }
}

void CMain::OnNewGame()
{
    StartGame();
}

void CMain::OnToggleHints()
{
    menu.SetCheck(ID_TOGGLE_HINTS, boardView.ToggleHints() == 1);
}

void CMain::OnTogglePath()
{
    boardView.settings.showPath = 1 - boardView.settings.showPath;
    menu.SetCheck(ID_TOGGLE_PATH, boardView.settings.showPath == 1);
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
    boardView.ApplyPlayerKinds(kinds);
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
