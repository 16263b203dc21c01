#pragma once

#include "commandmenu.h"
#include "engine/resulttracker.h"
#include "platform/commandhost.h"
#include "platform/statusbarhost.h"
#include "resources/imageids.h"
#include "view/cboardview.h"

#include <QMainWindow>
#include <optional>
#include <string>
#include <string_view>

class PaneStatusBar;
struct RememberedSettings;

// The main window: the menu, the board view at (2, 2) of a light-gray client
// area, and the two-pane status bar below it. It cannot be resized; it fits
// itself around the board.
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

    void StartGame();
    void FitToBoard();
    void UpdateMenuChecks();

    void SetStatusText(int pane, std::string_view text) override;
    void SetMoveCommands(bool canUndo, bool canRedo, bool canHint) override;

    void OnCommand(int command);
    void OnNewGame();
    void OnToggleHints();
    void OnTogglePath();
    void OnSkin(int command);
    void SelectSkin(int index);
    void OnPlayers();
    void OnFieldSettings();
    void OnRules();
    void OnAbout();
    void OnToggleLastMove();
    void OnToggleTargets();
    void OnLevel(int command);
    void SelectLevel(int command);
    void OnStatistics();

    CBoardView& BoardView() { return boardView; }
    const std::string& CurrentMapPath() const { return currentMapPath; }
    const std::string& LevelKey() const { return computerLevel; }
    const CommandMenu& Menu() const { return menu; }
    const PaneStatusBar& StatusBar() const { return *statusBar; }
    // The area below the menu bar.
    QWidget& ClientArea() const { return *client; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // A game left at quitting counts as given up.
    static bool QuitGivesUpTheGame() { return true; }

    void BuildFrame();
    void BuildStatusBar();
    void RequireDefaultMap();
    void Recall(const RememberedSettings& remembered);
    void Remember() const;
    // The game in play, when moves were made and it has not ended, is given up.
    void GiveUpTheGame();
    void RecordResult(const std::optional<ResultLine>& line) const;

    CommandMenu menu;
    QWidget* client;
    PaneStatusBar* statusBar;
    std::string currentMapPath;
    std::string computerLevel;  // the settings' name of the computer's strength
    ResultTracker results;      // of the game in play, for the results file
    CBoardView boardView;
};
