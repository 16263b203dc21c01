#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

// Where the game reads its maps and rules from. It reads them relative to its
// working folder; started in a folder without them, it moves to the first
// folder that has them: the player's own data folder, then the data folder
// installed beside the program. No folder is built in, so an install under
// any prefix, and a package unpacked anywhere, work as they are.
struct StartPlace {
    std::filesystem::path current;  // the working folder at start
    std::filesystem::path program;  // the running program's file; empty when unknown
    // An environment variable's value, null when it is not set.
    std::function<const char*(const char*)> environment;

    // The place the running process starts from.
    static StartPlace OfThisProcess();
};

// The folders that may hold the data, in the order they are tried: the
// working folder, $XDG_DATA_HOME/tessera (by default ~/.local/share/tessera),
// and share/tessera beside the bin/ or games/ folder the program is in.
std::vector<std::filesystem::path> DataFolders(const StartPlace& place);

// The first of those folders that holds the file `marker`, a path relative to
// it written with backslashes ("map\std.map"); none when no folder does.
std::optional<std::filesystem::path> FindDataFolder(const StartPlace& place, std::string_view marker);

// Makes the folder FindDataFolder gives for this process the working folder.
// False, with the working folder unchanged, when there is none.
bool EnterDataFolder(std::string_view marker);
