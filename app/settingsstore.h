#pragma once

#include "engine/gamesettings.h"
#include "engine/seatkinds.h"
#include "resources/imageids.h"
#include "zoomchoice.h"

#include <QString>
#include <array>
#include <cstdint>
#include <string>

// What the game remembers between runs; a fresh start has the game's defaults.
struct RememberedSettings {
    std::int32_t skin = ImageIds::DEFAULT_SKIN;
    std::int32_t showHints = GameSettings{}.showHints;
    std::int32_t showPath = GameSettings{}.showPath;
    std::int32_t showLastMove = GameSettings{}.showLastMove;
    std::int32_t showTargets = GameSettings{}.showTargets;
    std::int32_t diagonalMoves = GameSettings{}.diagonalMoves;
    std::array<std::int32_t, 4> playerKinds = GameSettings{}.playerKinds;
    std::string mapPath = GameSettings{}.mapPath;  // bytes, as the map folder names the file
    std::string computerLevel = std::string(LevelRow(GameSettings{}.computerLevel).levelWord);
    std::int32_t zoom = ZOOMS.front().percent;
    std::int32_t showHistory = 0;  // 1: the list of moves beside the board
    std::string recordFolder;      // where game records were last opened or saved; empty: none yet
    std::int32_t sound = 0;        // 1: the game's sounds are played
    friend bool operator==(const RememberedSettings&, const RememberedSettings&) = default;
};

// Where each remembered value lives while the game runs.
struct LiveSettings {
    GameSettings& game;
    std::int32_t& skin;
    std::string& mapPath;
    std::string& computerLevel;
    std::int32_t& zoom;
    std::int32_t& showHistory;
    std::string& recordFolder;
    std::int32_t& sound;
};

// The settings file of the user, under the desktop's configuration folder
// ($XDG_CONFIG_HOME). A value that is missing or that the game could not have
// written reads as its default; a file that cannot be read gives all defaults.
//
// Every value is one row of the table in settingsstore.cpp: its key, how it is
// written and checked, its field here and where the running game keeps it. A
// new option is a field above (its default) and a row there.
class SettingsStore {
public:
    static constexpr const char* ORGANISATION = "tessera";
    static constexpr const char* APPLICATION = "tessera";
    static constexpr int LAST_SKIN = 3;  // the skins of the menu are 0 to 3, and the contrast skin

    RememberedSettings Load() const;
    // Writes every value. The file is replaced whole or not at all; false,
    // with the reason in `why` when asked for, when it could not be.
    bool Save(const RememberedSettings& remembered, QString* why = nullptr) const;
    // Writes only the values that differ from `before` (and those the file
    // lacks), into the file as it is now, so that another window's changes to
    // the other values survive.
    bool Save(const RememberedSettings& remembered, const RememberedSettings& before, QString* why = nullptr) const;
    static QString Path();

    // The running game's values, and the remembered ones put in their places.
    static RememberedSettings Take(const LiveSettings& live);
    static void Put(const RememberedSettings& remembered, const LiveSettings& live);
};
