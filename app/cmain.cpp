#include "cmain.h"

#include "applog.h"
#include "chatpane.h"
#include "commandids.h"
#include "dialogs/caboutdlg.h"
#include "dialogs/cfielddlg.h"
#include "dialogs/chostgamedlg.h"
#include "dialogs/cinvitesdlg.h"
#include "dialogs/cjoingamedlg.h"
#include "dialogs/cplayersdlg.h"
#include "dialogs/crulesdlg.h"
#include "dialogs/cstatisticsdlg.h"
#include "dialogs/resultchartview.h"
#include "editor/mapeditwindow.h"
#include "engine/gamemap.h"
#include "engine/seatkinds.h"
#include "movehistorylist.h"
#include "net/invite.h"
#include "net/jointarget.h"
#include "net/lanbrowse.h"
#include "net/table.h"
#include "net/tableserver.h"
#include "panestatusbar.h"
#include "platform/filerefusal.h"
#include "platform/images.h"
#include "platform/messagebox.h"
#include "platform/qtmessagebox.h"
#include "platform/stringtable.h"
#include "platform/textdecode.h"
#include "platform/textfile.h"
#include "session/layoutdigest.h"
#include "settingsstore.h"
#include "tablegame.h"
#include "view/narration.h"
#include "view/spokenlabel.h"
#include "zoomchoice.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QSessionManager>
#include <algorithm>
#include <cstdlib>

namespace {

const QColor CLIENT_BACKGROUND(192, 192, 192);
constexpr int PANE_TURN_RIGHT = 120;
constexpr int PANE_MAP_RIGHT = 3000;  // beyond any window: the pane runs to the right end
constexpr int FIRST_PLAYER = 1;
constexpr const char* ERROR_CAPTION = QT_TRANSLATE_NOOP("CMain", "Ошибка");
const char* const RECORD_FILTER = QT_TRANSLATE_NOOP("CMain", "Партии Тессеры (*.tessera)");
const QString RECORD_SUFFIX = QStringLiteral("tessera");

void ShowError(const QString& text)
{
    ShowMessageBox(text.toStdString(), QCoreApplication::translate("CMain", ERROR_CAPTION).toStdString(),
                   MessageIcon::Stop);
}

constexpr Qt::WindowFlags FRAME_FLAGS = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                        Qt::WindowCloseButtonHint;

}  // namespace

CMain::CMain()
    : QMainWindow(nullptr, FRAME_FLAGS), menu(*menuBar(), [this](int command) { OnCommand(command); }),
      client(new QWidget(this)), statusBar(new PaneStatusBar({PANE_TURN_RIGHT, PANE_MAP_RIGHT}, client)),
      historyList(new MoveHistoryList(client,
                                      [this](std::size_t played) {
                                          if (!boardView.AtTable())
                                              boardView.GoToMove(played);
                                      })),
      chat(new ChatPane(client))
{
    historyList->hide();
    chat->hide();
    chat->SetOpen(false);
    connect(chat, &ChatPane::Said, this, [this](const QString& text) {
        if (table)
            table->Chat(text);
    });
    boardView.SetSpeaker(new SpokenLabel(client));
    BuildFrame();
    BuildStatusBar();
    currentMapPath = DEFAULT_MAP;
    RequireDefaultMap();
    boardView.Create(BOARD_MARGIN, BOARD_MARGIN, client);
    boardView.setFocus();
    Recall(SettingsStore().Load());
    StartGame();
    // However the game ends, an unfinished game is kept for the next start.
    connect(
        qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { KeepUnfinished(); });
    connect(qGuiApp, &QCoreApplication::aboutToQuit, this, [this] { KeepUnfinished(); });
}

// The table goes first, so that the host's closing reaches no window.
CMain::~CMain()
{
    table.reset();
    host.Stop();
}

void CMain::BuildFrame()
{
    setAttribute(Qt::WA_DeleteOnClose);
    InstallQtMessageBox(this);
    setWindowTitle(tr("Тессера"));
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
    //: The status pane's first text, before the first game starts.
    statusBar->SetPaneText(PANE_TURN, tr("Cool"));
}

// The board must exist before the board view does; without the default map
// the program does not start.
void CMain::RequireDefaultMap()
{
    if (!boardView.CGame::LoadMap(currentMapPath)) {
        ShowMessageBox(tr("Немогу найти файл std.map").toStdString(), tr("Ошибка").toStdString(), MessageIcon::Stop);
        std::exit(EXIT_NO_DEFAULT_MAP);
    }
}

// What the last run changed: the options, the skin, and the map as long as it still loads.
void CMain::Recall(const RememberedSettings& remembered)
{
    const std::int32_t shownSkin = boardView.sprites.skinIndex;
    const std::string loadedMap = currentMapPath;
    SettingsStore::Put(remembered, Live());
    saved = remembered;
    qCDebug(lcApp, "settings recalled: map %s, skin %d, level %s", remembered.mapPath.c_str(), remembered.skin,
            remembered.computerLevel.c_str());
    if (currentMapPath != loadedMap && !GameMap().Read(currentMapPath).empty())
        currentMapPath = loadedMap;
    if (boardView.sprites.skinIndex != shownSkin)
        boardView.SetSkin(boardView.sprites.skinIndex);
    // The start fits it to the screen, once the remembered map is loaded.
    if (shownZoom != boardView.sprites.Zoom())
        boardView.SetZoom(shownZoom);
    const GameSettings& settings = boardView.settings;
    menu.SetCheck(ID_TOGGLE_PATH, settings.showPath == 1);
    menu.SetCheck(ID_TOGGLE_LAST_MOVE, settings.showLastMove == 1);
    menu.SetCheck(ID_TOGGLE_TARGETS, settings.showTargets == 1);
    const std::optional<SeatId> level = SeatByWord(&SeatChoice::levelWord, computerLevel);
    SelectLevel(level ? SeatChoiceOf(*level).command : LevelRow(GameSettings{}.computerLevel).command);
    menu.SetCheck(ID_TOGGLE_HISTORY, showHistory == 1);
    ShowHistory(showHistory == 1);
    menu.SetCheck(ID_TOGGLE_SOUND, soundOn == 1);
    boardView.sounds.SetOn(soundOn == 1);
}

// Writes what changed since the file was read or last written here, so that
// a second window's other changes stay.
void CMain::Remember()
{
    const RememberedSettings now = SettingsStore::Take(Live());
    const QString path = SettingsStore::Path();
    QString why;
    if (!SettingsStore().Save(now, saved, &why)) {
        // What was not written is written with the next change.
        store.Failures().Failed(
            path, why, tr("Не удалось сохранить настройки в %1:\n%2").arg(QDir::toNativeSeparators(path), why));
        return;
    }
    store.Failures().Written(path);
    saved = now;
}

LiveSettings CMain::Live()
{
    shownZoom = boardView.sprites.Zoom();
    return {boardView.settings, boardView.sprites.skinIndex,
            currentMapPath,     computerLevel,
            shownZoom,          showHistory,
            recordFolder,       soundOn};
}

void CMain::StartGame()
{
    LeaveTable();
    session.Left(boardView);
    qCDebug(lcApp, "new game on %s", currentMapPath.c_str());
    boardView.LoadMap(currentMapPath);
    ShowNewGame();
}

// A new game's board, panes and first words, however its map came.
void CMain::ShowNewGame()
{
    session.Started();
    FitToBoard();
    UpdateMenuChecks();
    SetStatusText(PANE_MAP, boardView.settings.mapName);
    SetStatusText(PANE_TURN, FormatString(IDS_TURN, FIRST_PLAYER));
    boardView.Say(Narration::NewGame(boardView));
}

// The client area is max(w, 192) + 4 by h + s + 4 pixels for a board view of
// w by h and a status bar s high; the window keeps its top-left corner. A
// zoomed board has a zoomed minimum width; a zoom whose window would not fit
// the screen gives way to the largest one that does. The list of moves, when
// shown, adds its width and a margin to w.
void CMain::FitToBoard()
{
    const int zoom = FittingZoom(boardView.sprites.Zoom());
    if (zoom != boardView.sprites.Zoom())
        boardView.SetZoom(zoom);
    int contentWidth = boardView.width();
    if (showHistory) {
        const int listLeft = BOARD_MARGIN + boardView.width() + BOARD_MARGIN;
        historyList->setGeometry(listLeft, BOARD_MARGIN, historyList->PreferredWidth(), boardView.height());
        contentWidth += BOARD_MARGIN + historyList->width();
    }
    const int minimum = MIN_VIEW_WIDTH_PX * zoom / SpriteSheet::NORMAL_ZOOM;
    const int width = std::max(contentWidth, minimum) + 2 * BOARD_MARGIN;
    const int boardBottom = boardView.height() + 2 * BOARD_MARGIN;
    const int chatHeight = chat->isVisibleTo(this) ? chat->sizeHint().height() + BOARD_MARGIN : 0;
    if (chatHeight > 0)
        chat->setGeometry(BOARD_MARGIN, boardBottom, width - 2 * BOARD_MARGIN, chatHeight - BOARD_MARGIN);
    const int statusHeight = statusBar->sizeHint().height();
    client->setFixedSize(width, boardBottom + chatHeight + statusHeight);
    statusBar->setGeometry(0, boardBottom + chatHeight, width, statusHeight);
    setFixedSize(width, menuBar()->heightForWidth(width) + client->height());
    update();
    UpdateZoomChoices();
}

QSize CMain::WindowSizeAt(int percent) const
{
    const QSize cell = boardView.sprites.CellAt(percent);
    const int minimum = MIN_VIEW_WIDTH_PX * percent / SpriteSheet::NORMAL_ZOOM;
    const int width = std::max(cell.width() * boardView.board.width, minimum) + 2 * BOARD_MARGIN;
    const int chatHeight = chat->isVisibleTo(this) ? chat->sizeHint().height() + BOARD_MARGIN : 0;
    const int clientHeight = cell.height() * boardView.board.height + 2 * BOARD_MARGIN + chatHeight +
                             statusBar->sizeHint().height();
    const QSize frame = frameGeometry().size() - geometry().size();
    return QSize(width, menuBar()->heightForWidth(width) + clientHeight) + frame;
}

bool CMain::ZoomFits(int percent) const
{
    const QScreen* shown = screen();
    if (shown == nullptr)
        return true;
    const QSize available = shown->availableGeometry().size();
    const QSize window = WindowSizeAt(percent);
    return window.width() <= available.width() && window.height() <= available.height();
}

// The normal size is always offered: it is the game's own.
int CMain::FittingZoom(int percent) const
{
    int fitting = SpriteSheet::NORMAL_ZOOM;
    for (const ZoomChoice& zoom : ZOOMS)
        if (zoom.percent <= percent && ZoomFits(zoom.percent))
            fitting = zoom.percent;
    return fitting;
}

void CMain::UpdateZoomChoices()
{
    for (const ZoomChoice& zoom : ZOOMS) {
        menu.SetEnabled(zoom.command, zoom.percent == SpriteSheet::NORMAL_ZOOM || ZoomFits(zoom.percent));
        menu.SetCheck(zoom.command, zoom.percent == boardView.sprites.Zoom());
    }
}

void CMain::UpdateMenuChecks()
{
    menu.SetCheck(ID_TOGGLE_HINTS, boardView.settings.showHints == 1);
    MarkSkin(boardView.sprites.skinIndex);
}

void CMain::MarkSkin(int index)
{
    menu.SetRadio(ID_SKIN_FIRST, ID_SKIN_LAST, ID_SKIN_FIRST + index);
    menu.SetCheck(ID_SKIN_CONTRAST, index == ImageIds::CONTRAST_SKIN);
}

void CMain::SetStatusText(int pane, std::string_view text)
{
    statusBar->SetPaneText(pane, DecodeText(text));
}

// A win counted is kept no more, even while its message still shows.
// A table's game is counted and kept where it is held, not here.
void CMain::GameOver()
{
    if (!boardView.AtTable())
        session.Over(boardView);
}

// At a table the moves are the server's: none is taken back or suggested here.
void CMain::SetMoveCommands(bool canUndo, bool canRedo, bool canHint)
{
    const bool own = !boardView.AtTable();
    menu.SetEnabled(ID_UNDO, own && canUndo);
    menu.SetEnabled(ID_REDO, own && canRedo);
    menu.SetEnabled(ID_HINT, own && canHint);
    if (showHistory)
        historyList->Follow(boardView.history);
}

void CMain::MovesChanged()
{
    if (!boardView.AtTable())
        KeepUnfinished();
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
    case ID_UNDO:
        if (boardView.Undo())
            boardView.Say(Narration::Undone(boardView));
        break;
    case ID_REDO:
        if (boardView.Redo())
            boardView.Say(Narration::Redone(boardView));
        break;
    case ID_HINT: boardView.ShowHint(); break;
    case ID_TOGGLE_LAST_MOVE: OnToggleLastMove(); break;
    case ID_TOGGLE_TARGETS: OnToggleTargets(); break;
    case ID_TOGGLE_HISTORY: OnToggleHistory(); break;
    case ID_TOGGLE_SOUND: OnToggleSound(); break;
    case ID_OPEN_GAME: OnOpenGame(); break;
    case ID_SAVE_GAME: OnSaveGame(); break;
    case ID_STATISTICS: OnStatistics(); break;
    case ID_MAP_EDITOR: OpenMapEditor(); break;
    case ID_HOST_GAME: OnHostGame(); break;
    case ID_JOIN_GAME: OnJoinGame(); break;
    case ID_TOGGLE_CHAT: OnToggleChat(); break;
    case ID_SHOW_INVITES: OnShowInvites(); break;
    case ID_GIVE_SEAT: OnGiveSeat(); break;
    default:
        OnSkin(command);
        OnLevel(command);
        OnZoom(command);
        break;
    }
}

// A dialog closed from a window of its own, as the file name's completions
// are, leaves no window active, and the keys and the screen reader with
// nothing: the game's window takes them back itself, to where they were.
int CMain::RunDialog(QDialog& dialog)
{
    const int result = dialog.exec();
    activateWindow();
    raise();
    return result;
}

void CMain::OnNewGame()
{
    store.DropKept();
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
    if (command >= ID_SKIN_FIRST && command <= ID_SKIN_LAST)
        SelectSkin(command - ID_SKIN_FIRST);
    else if (command == ID_SKIN_CONTRAST)
        SelectSkin(ImageIds::CONTRAST_SKIN);
}

void CMain::SelectSkin(int index)
{
    MarkSkin(index);
    boardView.SetSkin(index);
    FitToBoard();
    Remember();
}

void CMain::OnPlayers()
{
    if (host.Hosting()) {
        OnTablePlayers();
        return;
    }
    if (boardView.AtTable())
        return;
    CPlayersDlg dialog(this);
    for (int i = 0; i < MAX_PLAYERS; ++i)
        dialog.kinds[i] = boardView.settings.playerKinds[i] != 0 ? 1 : 0;
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    for (int i = 0; i < MAX_PLAYERS; ++i)
        boardView.settings.playerKinds[i] = dialog.kinds[i] != 0 ? 1 : 0;
    const std::array<std::int32_t, 4> kinds = boardView.settings.playerKinds;
    // Other players end the game played so far; the board plays on as a new one.
    bool otherPlayers = false;
    for (std::int32_t j = 0; j < boardView.playerTotal; ++j)
        otherPlayers = otherPlayers || boardView.players[j].isComputer != kinds[std::size_t(j)];
    if (otherPlayers)
        session.Left(boardView);
    boardView.ApplyPlayerKinds(kinds);
    if (otherPlayers) {
        session.Started();
        KeepUnfinished();
    }
    Remember();
}

// At the table hosted the seats change hands as the game goes on: a seat
// opened to another machine gets its invite, shown at once, and this
// window's player comes to the seat chosen for it last, so that it joins once.
void CMain::OnTablePlayers()
{
    const ::Table* held = host.Held();
    if (held == nullptr || held->Over())
        return;
    CPlayersDlg dialog(this, held->SeatCount());
    std::array<std::int32_t, 4> before = dialog.kinds;
    for (int j = 0; j < held->SeatCount(); ++j) {
        const bool computer = held->Game().players[j].isComputer != 0;
        before[std::size_t(j)] = computer                  ? CPlayersDlg::KIND_COMPUTER
                                 : j + 1 == host.OwnSeat() ? CPlayersDlg::KIND_HUMAN
                                                           : CPlayersDlg::KIND_REMOTE;
    }
    dialog.kinds = before;
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    QString why;
    bool invited = false;
    int own = 0;
    for (int j = 0; j < held->SeatCount(); ++j) {
        const std::int32_t kind = dialog.kinds[std::size_t(j)];
        if (kind == before[std::size_t(j)])
            continue;
        if (kind == CPlayersDlg::KIND_HUMAN) {
            own = j + 1;
            continue;
        }
        if (!host.Reseat(j + 1, {kind == CPlayersDlg::KIND_REMOTE, boardView.settings.computerLevel}, false, why))
            break;
        invited = invited || kind == CPlayersDlg::KIND_REMOTE;
    }
    if (why.isEmpty() && own > 0 && host.Reseat(own, {}, true, why) && table)
        table->Join(*host.Served()->own);
    ShowHostCommands();
    if (!why.isEmpty())
        ShowError(why);
    else if (invited)
        OnShowInvites();
}

void CMain::OnFieldSettings()
{
    CFieldDlg dialog(this);
    dialog.selectedPath = currentMapPath;
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    currentMapPath = dialog.selectedPath;
    boardView.settings.diagonalMoves = dialog.diagonalOption;
    boardView.settings.showHints = dialog.hintsOption;
    store.DropKept();
    StartGame();
    Remember();
}

void CMain::OnRules()
{
    CRulesDlg dialog(this);
    RunDialog(dialog);
}

void CMain::OnAbout()
{
    CAboutDlg dialog(this);
    RunDialog(dialog);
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
    if (LevelByCommand(command) != nullptr) {
        SelectLevel(command);
        Remember();
    }
}

// The strength is kept for the settings and plays from the computer's next move on.
void CMain::SelectLevel(int command)
{
    MarkLevel(command);
    if (const SeatChoice* level = LevelByCommand(command)) {
        computerLevel = level->levelWord;
        boardView.SetComputerLevel(level->level);
    }
}

void CMain::MarkLevel(int command)
{
    for (const SeatChoice& level : SEAT_CHOICES)
        if (level.kind == SEAT_COMPUTER)
            menu.SetCheck(level.command, level.command == command);
}

// The keys step to the next size that fits, or back to the normal one.
void CMain::OnZoom(int command)
{
    const int current = boardView.sprites.Zoom();
    const auto at = std::find_if(ZOOMS.begin(), ZOOMS.end(), [&](const ZoomChoice& z) { return z.percent == current; });
    const auto index = at == ZOOMS.end() ? 0 : at - ZOOMS.begin();
    if (command >= ID_ZOOM_FIRST && command <= ID_ZOOM_LAST)
        SelectZoom(ZOOMS[std::size_t(command - ID_ZOOM_FIRST)].percent);
    else if (command == ID_ZOOM_IN && index + 1 < std::ssize(ZOOMS) && ZoomFits(ZOOMS[std::size_t(index + 1)].percent))
        SelectZoom(ZOOMS[std::size_t(index + 1)].percent);
    else if (command == ID_ZOOM_OUT && index > 0)
        SelectZoom(ZOOMS[std::size_t(index - 1)].percent);
    else if (command == ID_ZOOM_RESET)
        SelectZoom(SpriteSheet::NORMAL_ZOOM);
}

// The game goes on unchanged, as after a skin change.
void CMain::SelectZoom(int percent)
{
    boardView.SetZoom(FittingZoom(percent));
    FitToBoard();
    // A larger window moves back onto the screen where it would run off it.
    if (const QScreen* shown = screen()) {
        const QRect available = shown->availableGeometry();
        const QRect frame = frameGeometry();
        const QPoint inside(std::clamp(frame.left(), available.left(),
                                       std::max(available.left(), available.right() - frame.width() + 1)),
                            std::clamp(frame.top(), available.top(),
                                       std::max(available.top(), available.bottom() - frame.height() + 1)));
        if (inside != frame.topLeft())
            move(inside);
    }
    Remember();
}

void CMain::OnToggleHistory()
{
    ShowHistory(showHistory == 0);
    menu.SetCheck(ID_TOGGLE_HISTORY, showHistory == 1);
    Remember();
}

void CMain::ShowHistory(bool shown)
{
    showHistory = shown ? 1 : 0;
    historyList->setVisible(shown);
    if (shown)
        historyList->Follow(boardView.history);
    FitToBoard();
}

// The sound system is reached only once the sounds are first switched on.
void CMain::OnToggleSound()
{
    soundOn = 1 - soundOn;
    boardView.sounds.SetOn(soundOn == 1);
    menu.SetCheck(ID_TOGGLE_SOUND, soundOn == 1);
    Remember();
}

// A game kept to be resumed is not given up.
MapEditWindow* CMain::OpenMapEditor(const QString& path)
{
    if (editor == nullptr) {
        editor = new MapEditWindow([main = QPointer<CMain>(this)](const GameMap& map) {
            if (main != nullptr)
                main->TryMap(map);
        });
    }
    if (!path.isEmpty())
        editor->Open(path);
    editor->show();
    editor->raise();
    editor->activateWindow();
    return editor;
}

// A game on a map of the editor, which no file holds: the next new game is on
// the chosen map again, and the settings keep that one.
void CMain::TryMap(const GameMap& map)
{
    session.Left(boardView);
    store.DropKept();
    qCDebug(lcApp, "new game on the editor's map");
    boardView.PlayMap(map);
    ShowNewGame();
    show();
    raise();
    activateWindow();
}

void CMain::closeEvent(QCloseEvent* event)
{
    if (!KeepUnfinished())
        session.Left(boardView);
    QMainWindow::closeEvent(event);
}

QString CMain::UnfinishedPath()
{
    return KeptGame::FirstPath();
}

QString CMain::SetAsidePath()
{
    return KeptGame::SetAsidePath(UnfinishedPath());
}

// A window that owns no kept game, started on a file or a refused record, removes none.
bool CMain::KeepUnfinished()
{
    if (boardView.AtTable())  // this window's own game was kept on joining
        return true;
    return session.Moved(boardView);
}

void CMain::CheckDataFolder()
{
    store.CheckDataFolder(SettingsStore::Path());
}

bool CMain::ResumeUnfinished()
{
    const bool resumed = store.Resume([this](const std::string& record) {
        QString why;
        return TakeRecord(record, why);
    });
    if (resumed)
        boardView.Say(Narration::Resumed(boardView));
    return resumed;
}

bool CMain::ReadRecord(const QString& path, QString& why)
{
    std::string record;
    return FileStore::ReadRecord(path, record, why) && TakeRecord(record, why);
}

bool CMain::TakeRecord(const std::string& record, QString& why)
{
    LeaveTable();
    std::string refusal;
    if (!session.Take(boardView, [&] { return boardView.OpenRecordText(record, refusal); })) {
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
            const SeatChoice& level = LevelRow(boardView.players[j].level);
            MarkLevel(level.command);
            computerLevel = level.levelWord;
            break;
        }
    }
    boardView.ShowCommands(boardView.CanUndo(), boardView.CanRedo(), boardView.CanHint());
}

// The record's game is kept at once, under this window's own name.
bool CMain::OpenRecord(const QString& path)
{
    QString why;
    if (ReadRecord(path, why)) {
        KeepUnfinished();
        boardView.Say(Narration::Opened(boardView));
        return true;
    }
    ShowError(tr("Не удалось открыть партию %1:\n%2").arg(QDir::toNativeSeparators(path), why));
    return false;
}

bool CMain::SaveRecord(const QString& path)
{
    QString why;
    const std::string record = table && table->Joined() ? table->Record() : boardView.RecordText();
    if (FileStore::WriteRecord(path, record, why))
        return true;
    ShowError(tr("Не удалось сохранить партию %1:\n%2").arg(QDir::toNativeSeparators(path), why));
    return false;
}

bool CMain::StartOnMap(const QString& path)
{
    const std::string bytes = QFile::encodeName(path).toStdString();
    RegularFile regular;
    if (!regular.Open(NativePath(bytes))) {
        ShowError(tr("Не удалось загрузить поле %1:\n%2").arg(QDir::toNativeSeparators(path), RefusalReason(regular)));
        return false;
    }
    TextFile file;
    const bool opened = file.Open(regular);
    const std::string why = opened ? GameMap().Read(file) : file.OpenError();
    if (!why.empty()) {
        ShowError(tr("Не удалось загрузить поле %1:\n%2").arg(QDir::toNativeSeparators(path), DecodeText(why)));
        return false;
    }
    currentMapPath = bytes;
    StartGame();
    return true;
}

bool CMain::ChooseRecordFile(bool saving, QString& path)
{
    QFileDialog dialog(this, saving ? tr("Сохранить партию") : tr("Открыть партию"),
                       recordFolder.empty() ? QDir::homePath() : QString::fromStdString(recordFolder),
                       tr(RECORD_FILTER));
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(RECORD_SUFFIX);
    if (RunDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().front();
    recordFolder = QFileInfo(path).absolutePath().toStdString();
    Remember();
    return true;
}

void CMain::OnOpenGame()
{
    QString path;
    if (ChooseRecordFile(false, path))
        OpenRecord(path);
}

void CMain::OnSaveGame()
{
    QString path;
    if (ChooseRecordFile(true, path))
        SaveRecord(path);
}

void CMain::OnStatistics()
{
    CStatisticsDlg dialog(this,
                          {boardView.settings.mapName, LayoutDigest(boardView.startLayout, boardView.targetLayout)},
                          ResultsFile(), ResultChartView::SeatColoursOf(boardView.sprites));
    RunDialog(dialog);
}

void CMain::JoinTable(const JoinTarget& at)
{
    if (!boardView.AtTable())
        KeepUnfinished();
    DropTable();
    session.Started();
    table = std::make_unique<TableGame>(boardView);
    connect(table.get(), &TableGame::Shown, this, [this] {
        ShowGame();
        boardView.Say(Narration::Opened(boardView));
    });
    connect(table.get(), &TableGame::NoticeChanged, this, &CMain::ShowMapPane);
    connect(table.get(), &TableGame::ChatReceived, chat, &ChatPane::Add);
    chat->Clear();
    chat->SetOpen(true);
    menu.SetEnabled(ID_TOGGLE_CHAT, true);
    table->Join(at);
}

void CMain::DropTable()
{
    if (!table)
        return;
    table->Leave();
    table.reset();
    chat->SetOpen(false);
    menu.SetEnabled(ID_TOGGLE_CHAT, false);
    if (chat->isVisibleTo(this))
        OnToggleChat();
    // The table's game stays the table's: the board starts one of its own, counted from now.
    boardView.NewGame();
    session.Started();
    ShowMapPane();
    boardView.ShowCommands(boardView.CanUndo(), boardView.CanRedo(), boardView.CanHint());
}

void CMain::LeaveTable()
{
    DropTable();
    host.Stop();
    ShowHostCommands();
}

void CMain::ShowHostCommands()
{
    menu.SetEnabled(ID_SHOW_INVITES, host.Hosting());
    menu.SetEnabled(ID_GIVE_SEAT, !host.PastGrace().empty());
}

void CMain::ShowMapPane()
{
    const QString notice = table ? table->Notice() : QString();
    statusBar->SetPaneText(PANE_MAP, notice.isEmpty() ? DecodeText(boardView.settings.mapName) : notice);
}

std::optional<TableHost::Hosted> CMain::HostTable(const std::vector<TableSeat>& seats, int ownSeat,
                                                  const QHostAddress& address, QString& why)
{
    // Players found on the LAN may take the seats left open; this window's own is joined at once.
    const TableSetup setup{boardView.Map(), currentMapPath, boardView.settings.diagonalMoves != 0, seats, true};
    const QString name = tr("Тессера: %1").arg(DecodeText(boardView.settings.mapName));
    std::optional<TableHost::Hosted> hosted = host.Start(setup, ownSeat, name, address, 0, why);
    if (hosted) {
        JoinTable(hosted->own ? *hosted->own : hosted->watch);
        connect(host.Server(), &TableServer::PastGraceChanged, this, &CMain::ShowHostCommands);
    }
    ShowHostCommands();
    return hosted;
}

// Served to the LAN and beyond, by TLS; the invites are shown once the window is at the table.
void CMain::OnHostGame()
{
    CHostGameDlg dialog(this, DecodeText(boardView.settings.mapName), boardView.settings.diagonalMoves != 0,
                        boardView.playerTotal);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    std::vector<TableSeat> seats;
    int own = 0;
    for (const CHostGameDlg::Seat& seat : dialog.Seats()) {
        seats.push_back({seat.kind != CHostGameDlg::Seat::Kind::COMPUTER, seat.level});
        if (seat.kind == CHostGameDlg::Seat::Kind::OWN)
            own = int(seats.size());
    }
    QString why;
    const std::optional<TableHost::Hosted> hosted = HostTable(seats, own, QHostAddress::Any, why);
    if (!hosted) {
        ShowError(tr("Не удалось создать сетевую игру:\n%1").arg(why));
        return;
    }
    OnShowInvites();
}

void CMain::OnShowInvites()
{
    if (!host.Served())
        return;
    CInvitesDlg invites(this, tr("Стол открыт: %1").arg(host.Served()->where), host.Invites());
    RunDialog(invites);
}

// Only the host gives a seat away: its player may yet come back, whatever the grace.
void CMain::OnGiveSeat()
{
    for (const int seat : host.PastGrace())
        host.GiveToComputer(seat);
    ShowHostCommands();
}

// A table found on the LAN is watched by its address, or a free seat of it taken; an invite takes its own seat.
void CMain::OnJoinGame()
{
    CJoinGameDlg dialog(this);
    LanBrowse browse;
    connect(
        &browse, &LanBrowse::Found, &dialog,
        [&](const LanTable& found) {
            dialog.AddTable(tr("%1 — свободных мест: %2").arg(found.name).arg(found.freeSeats),
                            JoinTarget::LinkOf(found), found.freeSeats > 0);
        });
    connect(&browse, &LanBrowse::Lost, &dialog,
            [&](const LanTable& found) { dialog.RemoveTable(JoinTarget::LinkOf(found)); });
    browse.Start();
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    QString link = dialog.Link();
    if (!Invite::LooksLikeInvite(link.toStdString()))
        link = QStringLiteral("tessera://") + link;
    QString why;
    std::optional<JoinTarget> target = JoinTarget::FromUrl(link, why);
    if (!target) {
        ShowError(tr("Не удалось присоединиться к столу:\n%1").arg(why));
        return;
    }
    target->claim = dialog.ClaimSeat() && target->token.isEmpty();
    LeaveTable();
    JoinTable(*target);
}

void CMain::OnToggleChat()
{
    chat->setVisible(!chat->isVisibleTo(this));
    menu.SetCheck(ID_TOGGLE_CHAT, chat->isVisibleTo(this));
    FitToBoard();
    if (chat->isVisibleTo(this))
        chat->Field().setFocus();
    else
        boardView.setFocus();
}
