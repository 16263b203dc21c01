#pragma once

#include "computerlevel.h"
#include "engine/gamesettings.h"
#include "view/cboardview.h"

#include <array>
#include <cstdint>
#include <string>

// What the game remembers between runs; a fresh start has the game's defaults.
struct RememberedSettings {
    std::int32_t skin = CBoardView::CREATED_SKIN;
    std::int32_t showHints = GameSettings{}.showHints;
    std::int32_t showPath = GameSettings{}.showPath;
    std::int32_t showLastMove = GameSettings{}.showLastMove;
    std::int32_t showTargets = GameSettings{}.showTargets;
    std::int32_t diagonalMoves = GameSettings{}.diagonalMoves;
    std::array<std::int32_t, 4> playerKinds = GameSettings{}.playerKinds;
    std::string mapPath = GameSettings{}.mapPath;  // bytes, as the map folder names the file
    std::string computerLevel = std::string(COMPUTER_LEVELS.front().key);
    std::int32_t showHistory = 0;  // 1: the list of moves beside the board
    std::string recordFolder;      // where game records were last opened or saved; empty: none yet
    friend bool operator==(const RememberedSettings&, const RememberedSettings&) = default;
};

// The settings file of the user, under the desktop's configuration folder
// ($XDG_CONFIG_HOME). A value that is missing or that the game could not have
// written reads as its default; a file that cannot be read gives all defaults.
class SettingsStore {
public:
    static constexpr const char* ORGANISATION = "tessera";
    static constexpr const char* APPLICATION = "tessera";
    static constexpr int LAST_SKIN = 3;  // the skins of the menu are 0 to 3

    RememberedSettings Load() const;
    void Save(const RememberedSettings& remembered) const;
};
