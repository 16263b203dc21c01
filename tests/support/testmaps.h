#pragma once

#include "engine/cgame.h"

#include <string>
#include <string_view>
#include <vector>

// Writes a map text to a fresh file and gives its path.
std::string WriteMapFile(std::string_view text);

// A map text from its parts; the rows are written as given.
std::string MapText(int players, int pieces, const std::vector<std::string>& start,
                    const std::vector<std::string>& target);

// Loads the text into the game; fails the test when it is refused.
void LoadText(CGame& game, std::string_view text);

// The shipped maps, by path.
std::vector<std::string> ShippedMaps();

// True when every player's pieces are exactly the board's cells of its number.
bool PiecesMatchBoard(const CGame& game);

// Sizes the grid to the rows and fills it as the map loader does.
void FillGrid(CellGrid& grid, const std::vector<std::string>& rows);

// A layout as the map file writes its rows.
std::vector<std::string> Rows(const CellGrid& layout);

struct Listed {
    std::int32_t x, y, depth;
    friend bool operator==(const Listed&, const Listed&) = default;
};

// The listed squares of a move list, from head to tail.
std::vector<Listed> Contents(const RingList<MoveNode>& nodes);
