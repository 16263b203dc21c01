#include "cmain.h"

#include "commandids.h"
#include "computerlevel.h"
#include "dialogs/caboutdlg.h"
#include "dialogs/cfielddlg.h"
#include "dialogs/cplayersdlg.h"
#include "dialogs/crulesdlg.h"
#include "engine/gamerecord.h"
#include "movehistorylist.h"
#include "panestatusbar.h"
#include "platform/images.h"
#include "platform/messagebox.h"
#include "platform/qtmessagebox.h"
#include "platform/stringtable.h"
#include "platform/textdecode.h"
#include "settingsstore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenuBar>
#include <QSaveFile>
#include <QSessionManager>
#include <QStandardPaths>
#include <algorithm>
#include <cstdlib>

namespace {

const QColor CLIENT_BACKGROUND(192, 192, 192);
constexpr int PANE_TURN_RIGHT = 120;
constexpr int PANE_MAP_RIGHT = 3000;  // beyond any window: the pane runs to the right end
constexpr int FIRST_PLAYER = 1;
constexpr const char* ERROR_CAPTION = "Ошибка";
const QString RECORD_FILTER = QStringLiteral("Партии Тессеры (*.tessera)");
const QString RECORD_SUFFIX = QStringLiteral("tessera");
const QString UNFINISHED_NAME = QStringLiteral("tessera/unfinished.tessera");
const QString SET_ASIDE_SUFFIX = QStringLiteral(".broken");

void ShowError(const QString& text)
{
    ShowMessageBox(text.toStdString(), ERROR_CAPTION, MessageIcon::Stop);
}

constexpr Qt::WindowFlags FRAME_FLAGS = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                        Qt::WindowCloseButtonHint;

}  // namespace

CMain::CMain()
    : QMainWindow(nullptr, FRAME_FLAGS), menu(*menuBar(), [this](int command) { OnCommand(command); }),
      client(new QWidget(this)), statusBar(new PaneStatusBar({PANE_TURN_RIGHT, PANE_MAP_RIGHT}, client)),
      historyList(new MoveHistoryList(client, [this](std::size_t played) { boardView.GoToMove(played); }))
{
    historyList->hide();
    BuildFrame();
    BuildStatusBar();
    currentMapPath = DEFAULT_MAP;
    RequireDefaultMap();
    boardView.Create(BOARD_MARGIN, BOARD_MARGIN, client);
    Recall(SettingsStore().Load());
    StartGame();
    // However the game ends, an unfinished game is kept for the next start.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { KeepUnfinished(); });
    connect(qGuiApp, &QCoreApplication::aboutToQuit, this, &CMain::KeepUnfinished);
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
    recordFolder = QString::fromStdString(remembered.recordFolder);
    menu.SetCheck(ID_TOGGLE_HISTORY, remembered.showHistory == 1);
    ShowHistory(remembered.showHistory == 1);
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
    remembered.showHistory = showHistory ? 1 : 0;
    remembered.recordFolder = recordFolder.toStdString();
    SettingsStore().Save(remembered);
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
// w by h and a status bar s high; the window keeps its top-left corner. The
// list of moves, when shown, adds its width and a margin to w.
void CMain::FitToBoard()
{
    int contentWidth = boardView.width();
    if (showHistory) {
        const int listLeft = BOARD_MARGIN + boardView.width() + BOARD_MARGIN;
        historyList->setGeometry(listLeft, BOARD_MARGIN, historyList->PreferredWidth(), boardView.height());
        contentWidth += BOARD_MARGIN + historyList->width();
    }
    const int width = std::max(contentWidth, MIN_VIEW_WIDTH_PX) + 2 * BOARD_MARGIN;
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

void CMain::SetMoveCommands(bool canUndo, bool canRedo, bool canHint)
{
    menu.SetEnabled(ID_UNDO, canUndo);
    menu.SetEnabled(ID_REDO, canRedo);
    menu.SetEnabled(ID_HINT, canHint);
    if (showHistory) {
        historyList->Follow(boardView.history);
    }
    // A game played to its end is not resumed.
    if (boardView.active == 0 && boardView.history.Played() > 0) {
        QFile::remove(UnfinishedPath());
    }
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
    case ID_TOGGLE_HISTORY: OnToggleHistory(); break;
    case ID_OPEN_GAME: OnOpenGame(); break;
    case ID_SAVE_GAME: OnSaveGame(); break;
    default:
        OnSkin(command);
        OnLevel(command);
        break;
    }
}

void CMain::OnNewGame()
{
    QFile::remove(UnfinishedPath());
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
    boardView.ApplyPlayerKinds(kinds);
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
    QFile::remove(UnfinishedPath());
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

void CMain::OnToggleHistory()
{
    ShowHistory(!showHistory);
    menu.SetCheck(ID_TOGGLE_HISTORY, showHistory);
    Remember();
}

void CMain::ShowHistory(bool shown)
{
    showHistory = shown;
    historyList->setVisible(shown);
    if (shown) {
        historyList->Follow(boardView.history);
    }
    FitToBoard();
}

void CMain::closeEvent(QCloseEvent* event)
{
    KeepUnfinished();
    QMainWindow::closeEvent(event);
}

QString CMain::UnfinishedPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(UNFINISHED_NAME);
}

QString CMain::SetAsidePath()
{
    return UnfinishedPath() + SET_ASIDE_SUFFIX;
}

void CMain::KeepUnfinished()
{
    const QString path = UnfinishedPath();
    if (boardView.active == 0 || boardView.history.Played() == 0) {
        QFile::remove(path);
        return;
    }
    QDir().mkpath(QFileInfo(path).path());
    QString why;
    WriteRecord(path, why);  // the game is ending: there is no one left to tell
}

bool CMain::ResumeUnfinished()
{
    const QString path = UnfinishedPath();
    if (!QFile::exists(path)) {
        return false;
    }
    QString why;
    if (ReadRecord(path, why)) {
        return true;
    }
    QFile::remove(SetAsidePath());
    QFile::rename(path, SetAsidePath());
    return false;
}

bool CMain::ReadRecord(const QString& path, QString& why)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString();
        return false;
    }
    // One byte more than a record may hold is enough for the refusal.
    const QByteArray bytes = file.read(static_cast<qint64>(GAME_RECORD_MAX_BYTES) + 1);
    if (file.error() != QFileDevice::NoError) {
        why = file.errorString();
        return false;
    }
    std::string refusal;
    if (!boardView.OpenRecordText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                  refusal)) {
        why = QString::fromStdString(refusal);
        return false;
    }
    ShowGame();
    return true;
}

// The window follows a game that came whole from a record: the board's size,
// the panes, the players' strength and the list of moves.
void CMain::ShowGame()
{
    // A new game starts on the record's map file, or on its board when the file is gone.
    currentMapPath = boardView.settings.mapPath;
    FitToBoard();
    UpdateMenuChecks();
    SetStatusText(PANE_MAP, boardView.settings.mapName);
    for (std::int32_t j = 0; j < boardView.playerTotal; ++j) {
        if (boardView.players[j].isComputer != 0) {
            const auto level = std::find_if(COMPUTER_LEVELS.begin(), COMPUTER_LEVELS.end(), [&](const LevelChoice& l) {
                return l.level == boardView.players[j].level;
            });
            menu.SetRadio(ID_LEVEL_FIRST, ID_LEVEL_LAST, level->command);
            computerLevel = level->key;
            break;
        }
    }
    boardView.ShowCommands(boardView.CanUndo(), boardView.CanRedo(), boardView.CanHint());
}

bool CMain::OpenRecord(const QString& path)
{
    QString why;
    if (ReadRecord(path, why)) {
        return true;
    }
    ShowError(QStringLiteral("Не удалось открыть партию %1:\n%2").arg(QDir::toNativeSeparators(path), why));
    return false;
}

// Whole or not at all: the file is replaced only once every byte is written.
bool CMain::WriteRecord(const QString& path, QString& why) const
{
    QSaveFile file(path);
    const std::string text = boardView.RecordText();
    if (file.open(QIODevice::WriteOnly) &&
        file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size()) &&
        file.commit()) {
        return true;
    }
    why = file.errorString();
    return false;
}

bool CMain::SaveRecord(const QString& path)
{
    QString why;
    if (WriteRecord(path, why)) {
        return true;
    }
    ShowError(QStringLiteral("Не удалось сохранить партию %1:\n%2").arg(QDir::toNativeSeparators(path), why));
    return false;
}

bool CMain::StartOnMap(const QString& path)
{
    const std::string bytes = QFile::encodeName(path).toStdString();
    CGame probe;
    if (!probe.LoadMap(bytes)) {
        ShowError(QStringLiteral("Не удалось загрузить поле %1:\n%2")
                      .arg(QDir::toNativeSeparators(path), DecodeText(probe.loadError)));
        return false;
    }
    currentMapPath = bytes;
    StartGame();
    return true;
}

bool CMain::ChooseRecordFile(bool saving, QString& path)
{
    QFileDialog dialog(this, saving ? QStringLiteral("Сохранить партию") : QStringLiteral("Открыть партию"),
                       recordFolder.isEmpty() ? QDir::homePath() : recordFolder, RECORD_FILTER);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(RECORD_SUFFIX);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    path = dialog.selectedFiles().front();
    recordFolder = QFileInfo(path).absolutePath();
    Remember();
    return true;
}

void CMain::OnOpenGame()
{
    QString path;
    if (ChooseRecordFile(false, path)) {
        OpenRecord(path);
    }
}

void CMain::OnSaveGame()
{
    QString path;
    if (ChooseRecordFile(true, path)) {
        SaveRecord(path);
    }
}
