#pragma once

#include "cellgrid.h"
#include "gamesettings.h"

#include <cstdint>
#include <string>
#include <string_view>

class TextFile;

inline constexpr int MAX_PLAYERS = 4;

// A map on its own, without a game: its name, how many players with how many
// pieces each, and the start and target layouts, both of one size. A plain
// value, copied and compared whole; what reads one is the map file's loader.
struct GameMap {
    std::string name = "Default Name";  // bytes of the file's first line, at most MAP_NAME_MAX
    std::int32_t playerCount = 2;
    std::int32_t piecesPerPlayer = 9;
    CellGrid start;
    CellGrid target;

    // Two by two squares of nothing, as a game holds before its first map.
    GameMap();
    GameMap(const GameMap& other);
    GameMap& operator=(const GameMap& other);
    friend bool operator==(const GameMap& a, const GameMap& b);

    std::int32_t Width() const { return start.width; }
    std::int32_t Height() const { return start.height; }
    // Both layouts at a new size, every square none.
    void Resize(std::int32_t width, std::int32_t height);

    // Reads a map file's text over this map: a number line without a number
    // keeps this map's number. On a refusal the map stays as it was and the
    // reason comes back; empty after a success.
    std::string Read(TextFile& file);
    // The same from a file by its path, or why it does not open.
    std::string Read(std::string_view path);
    // The first rule of a whole map that this one breaks, or empty.
    std::string Fault() const;
    // The map as a map file writes it, in Windows-1251 with CR LF lines; Read
    // reads it back to this map.
    std::string Text() const;
};
