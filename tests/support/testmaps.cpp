/*
 * Puts map texts on disk for the game to load, and turns boards and lists into values a test can
 * compare. A text built by MapText can go to LoadText, which passes it through WriteMapFile, so
 * the map is read from a real file. FillGrid and Rows convert in opposite directions between text
 * rows and a grid.
 */
#include "testmaps.h"

#include "scratchfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>

// The files live as long as the test process, and go with it.
std::string WriteMapFile(std::string_view text)
{
    static std::deque<ScratchFile> files;
    // The size is read before the element is added, so the first name ends in 0 and the next in 1.
    // A deque never moves its elements, which a ScratchFile could not survive, having no copy or
    // move.
    const ScratchFile& file = files.emplace_back("tessera-test-map-" + std::to_string(files.size()));
    file.Write(text);
    return file.Path();
}

std::string MapText(int players, int pieces, const std::vector<std::string>& start,
                    const std::vector<std::string>& target)
{
    // Width and height come from the start rows, so there must be at least one; two rows of four
    // give 4, then 2.
    std::string text = "Test\n" + std::to_string(start.front().size()) + "\n" + std::to_string(start.size()) + "\n" +
                       std::to_string(players) + "\n" + std::to_string(pieces) + "\nstart\n";
    for (const std::string& row : start)
        text += row + "\n";
    text += "target\n";
    for (const std::string& row : target)
        text += row + "\n";
    return text;
}

void LoadText(CGame& game, std::string_view text)
{
    // A failed assertion returns from this helper only; the calling test runs on.
    ASSERT_TRUE(game.LoadMap(WriteMapFile(text))) << game.loadError;
}

std::vector<std::string> ShippedMaps()
{
    std::vector<std::string> maps;
    for (const auto& entry : std::filesystem::directory_iterator(TESSERA_MAP_DIR))
        if (entry.path().extension() == ".map")
            maps.push_back(entry.path().string());
    // Directory order is unspecified; sorting makes front() and the test sequence repeatable.
    std::sort(maps.begin(), maps.end());
    return maps;
}

bool PiecesMatchBoard(const CGame& game)
{
    std::int32_t onBoard = 0;
    for (std::int32_t j = 0; j < game.playerTotal; ++j) {
        const Player& player = game.players[j];
        for (std::int32_t i = 0; i < player.pieceCount; ++i)
            if (game.board.Get(player.pieces[i].x, player.pieces[i].y) != std::uint8_t(player.number))
                return false;
        // Board cells without a listed piece leave a surplus: 3 cells for 2 pieces add 1.
        onBoard += game.board.Count(std::uint8_t(player.number)) - player.pieceCount;
    }
    return onBoard == 0;
}

void FillGrid(CellGrid& grid, const std::vector<std::string>& rows)
{
    grid.Resize(std::int32_t(rows.front().size()), std::int32_t(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y)
        grid.ParseRow(std::int32_t(y), rows[y]);
}

std::vector<std::string> Rows(const CellGrid& layout)
{
    std::vector<std::string> rows;
    for (std::int32_t y = 0; y < layout.height; ++y) {
        std::string& row = rows.emplace_back();
        for (std::int32_t x = 0; x < layout.width; ++x) {
            const std::uint8_t code = layout.Get(x, y);
            row += code == CELL_EMPTY ? '.' : code == CELL_NONE ? 'x' : char('0' + code);
        }
    }
    return rows;
}

std::vector<Listed> Contents(const RingList<MoveNode>& nodes)
{
    std::vector<Listed> listed;
    for (const MoveNode& node : nodes)
        listed.push_back({node.x, node.y, node.depth});
    return listed;
}
