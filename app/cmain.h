#pragma once

#include "commandmenu.h"
#include "platform/commandhost.h"
#include "platform/filestore.h"
#include "platform/statusbarhost.h"
#include "resources/imageids.h"
#include "session/gamesession.h"
#include "settingsstore.h"
#include "tablehost.h"
#include "view/cboardview.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class MapEditWindow;
struct JoinTarget;
class ChatPane;
class MoveHistoryList;
class TableGame;
class PaneStatusBar;
class QDialog;

// The main window: the menu, the board view at (2, 2) of a light-gray client
// area, the list of moves right of it when asked for, and the two-pane status
// bar below them. It cannot be resized; it fits itself around the board.
class CMain : public QMainWindow, public StatusBarHost, public CommandHost {
    Q_OBJECT

public:
    static constexpr const char* DEFAULT_MAP = "map\\std.map";
    static constexpr int EXIT_NO_DEFAULT_MAP = -1;
    static constexpr int ICON_ID = ImageIds::WINDOW_ICON;
    static constexpr int STATUS_BAR_ID = 1020;
    static constexpr int PANE_TURN = 0;
    static constexpr int PANE_MAP = 1;
    static constexpr int BOARD_MARGIN = 2;         // background around the board view
    static constexpr int MIN_VIEW_WIDTH_PX = 192;  // narrowest board area, in pixels

    // Loads the default map first; without it shows an error and ends the program.
    CMain();
    ~CMain() override;

    void StartGame();
    void FitToBoard();
    void UpdateMenuChecks();

    void SetStatusText(int pane, std::string_view text) override;
    void SetMoveCommands(bool canUndo, bool canRedo, bool canHint) override;
    // The game is kept as it goes, so that a kill or a crash loses at most the move being made.
    void MovesChanged() override;
    void GameOver() override;

    void OnCommand(int command);
    void OnNewGame();
    void OnToggleHints();
    void OnTogglePath();
    void OnSkin(int command);
    void SelectSkin(int index);
    void OnPlayers();
    // The Players dialog at the table this window hosts.
    void OnTablePlayers();
    void OnFieldSettings();
    void OnRules();
    void OnAbout();
    void OnToggleLastMove();
    void OnToggleTargets();
    void OnLevel(int command);
    void SelectLevel(int command);
    // Gives the radio mark among the levels' items to `command`.
    void MarkLevel(int command);
    void OnZoom(int command);
    // Shows the board at `percent` of the skin's size, or the largest size below it that fits the screen.
    void SelectZoom(int percent);
    // Whether the window, fitted to the board at that size, fits the screen's available area.
    bool ZoomFits(int percent) const;
    void OnToggleHistory();
    void ShowHistory(bool shown);
    void OnToggleSound();
    void OnOpenGame();
    void OnSaveGame();
    // A record read into the game; a record that does not read says why and changes nothing.
    bool OpenRecord(const QString& path);
    bool SaveRecord(const QString& path);
    // A new game on the map file `path`; a map that does not load says why and the default start stands.
    bool StartOnMap(const QString& path);
    // At start: the newest game left unfinished that no running window owns
    // goes on, and this window owns it; a file that does not read is set aside
    // under another name.
    bool ResumeUnfinished();
    // After a change and at the end: an unfinished game of at least one move is
    // kept, else this window's kept game goes; true when a game was kept. A
    // window keeps its game under a name of its own and never touches another's.
    bool KeepUnfinished();
    // At start: an unusable data folder is told, once, with what will not be
    // kept; temporary files a killed write left there, or beside the
    // settings, go.
    void CheckDataFolder();
    // $XDG_DATA_HOME/tessera/unfinished.tessera, the first window's kept game,
    // and where it goes when it does not read.
    static QString UnfinishedPath();
    static QString SetAsidePath();
    void OnStatistics();
    // The map editor's window, opened once and raised after, on a map file if one is named.
    MapEditWindow* OpenMapEditor(const QString& path = QString());
    // Starts a game on a map drawn in the editor, with the seats as set.
    void TryMap(const GameMap& map);
    // Plays the seat of a table on another machine, or watches it, from when
    // its state comes; the game here is kept for later as on leaving.
    void JoinTable(const JoinTarget& at);
    // Back to a game of the board's own; the table is left, and the one hosted closed.
    void LeaveTable();
    void OnHostGame();
    // The invites of the table hosted, shown again.
    void OnShowInvites();
    // The seats of the table hosted that are away past their grace go to the simple computer.
    void OnGiveSeat();
    // Shows or hides the table's chat below the board; it starts hidden.
    void OnToggleChat();
    const ChatPane& Chat() const { return *chat; }
    void OnJoinGame();
    // Hosts the board's map and diagonal setting with `seats` at `address`
    // and joins it at `ownSeat`, a remote one, or watches (0); none, with
    // `why`, when it cannot be served.
    std::optional<TableHost::Hosted> HostTable(const std::vector<TableSeat>& seats, int ownSeat,
                                               const QHostAddress& address, QString& why);
    const TableHost& Host() const { return host; }
    // The table joined, or null.
    const TableGame* Table() const { return table.get(); }

    CBoardView& BoardView() { return boardView; }
    const std::string& CurrentMapPath() const { return currentMapPath; }
    const std::string& LevelKey() const { return computerLevel; }
    const CommandMenu& Menu() const { return menu; }
    const PaneStatusBar& StatusBar() const { return *statusBar; }
    const MoveHistoryList& HistoryList() const { return *historyList; }
    // The area below the menu bar.
    QWidget& ClientArea() const { return *client; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildFrame();
    void ShowNewGame();
    void ShowGame();
    bool ReadRecord(const QString& path, QString& why);
    // The game in play is left for the record's, but only once the record reads.
    bool TakeRecord(const std::string& record, QString& why);
    int RunDialog(QDialog& dialog);
    bool ChooseRecordFile(bool saving, QString& path);
    void BuildStatusBar();
    void ShowMapPane();
    void DropTable();
    // The commands of a table hosted, enabled as it stands.
    void ShowHostCommands();
    void RequireDefaultMap();
    void Recall(const RememberedSettings& remembered);
    void Remember();
    LiveSettings Live();
    void MarkSkin(int index);
    void UpdateZoomChoices();
    int FittingZoom(int percent) const;
    QSize WindowSizeAt(int percent) const;

    CommandMenu menu;
    QWidget* client;
    PaneStatusBar* statusBar;
    MoveHistoryList* historyList;
    ChatPane* chat;
    std::int32_t showHistory = 0;  // 1: the list of moves beside the board
    std::int32_t soundOn = 0;      // 1: the game's sounds are played
    std::string recordFolder;      // where the last record was opened or saved, as UTF-8; empty: none yet
    std::string currentMapPath;
    QPointer<MapEditWindow> editor;
    std::string computerLevel;                          // the settings' name of the computer's strength
    std::int32_t shownZoom = SpriteSheet::NORMAL_ZOOM;  // the zoom in use, as the settings table reads it
    RememberedSettings saved;                           // the settings file as this window last read or wrote it
    FileStore store;                                    // the results file, the kept game, the records
    GameSession session{store};                         // the game in play, for the results and the kept game
    CBoardView boardView;
    TableHost host;
    std::unique_ptr<TableGame> table;  // after the board, which it plays on
};
