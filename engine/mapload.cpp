/*
 * Reads a map from text line by line into a staged game, checks it, and takes it over into this
 * game only when no fault is found. ReadMap and MapFault report by text: an empty string means
 * success, anything else becomes loadError. Taking the map over also starts a new game on it.
 */
#include "cgame.h"

#include "platform/textfile.h"

#include <string>

namespace {

constexpr std::size_t NUMBER_LINE = 254;  // number and free lines
constexpr std::size_t ROW_LINE = 255;     // layout rows

std::string NameOf(std::string line)
{
    // The line end goes first, so it does not count towards the 63 bytes a name may have.
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    if (line.size() > std::size_t(MAP_NAME_MAX))
        line.resize(std::size_t(MAP_NAME_MAX));
    return line;
}

// A line that does not begin with a number leaves the field as it was. A read
// past the end keeps the last line, so its number counts again.
std::int32_t ReadNumber(TextFile& file, std::string& line, std::int32_t previous)
{
    file.ReadLine(line, NUMBER_LINE);
    return ParseNumber(line).value_or(previous);
}

void ReadLayout(TextFile& file, std::string& line, CellGrid& layout)
{
    // The height must be set before the call, as it decides how many lines are read.
    for (std::int32_t y = 0; y < layout.height; ++y) {
        file.ReadLine(line, ROW_LINE);
        layout.ParseRow(y, line);
    }
}

}  // namespace

bool CGame::LoadMap(std::string_view path)
{
    TextFile file;
    if (!file.Open(path)) {
        loadError = file.OpenError();
        return false;
    }
    return LoadMap(file, path);
}

bool CGame::LoadMap(TextFile& file, std::string_view path)
{
    // Called before the outcome is known, so it also runs for a map that is then refused.
    OnPositionChanging();
    // Read into a copy that starts from this game's numbers, so that a map that
    // fails leaves this game exactly as it was.
    CGame staged;
    staged.settings = settings;
    // The staged game has its own board, so this game's size is passed in to stand in for a width
    // or height line without a number.
    loadError = staged.ReadMap(file, board.width, board.height);
    if (!loadError.empty())
        return false;
    TakeMap(staged, path);
    return true;
}

std::string CGame::ReadMap(TextFile& file, std::int32_t previousWidth, std::int32_t previousHeight)
{
    std::string line;
    if (!file.ReadLine(line, NUMBER_LINE))
        return "the file is empty";
    settings.mapName = NameOf(line);
    // A missing width line is a refusal, whereas lines missing further on repeat the last one read
    // and are left to the later checks.
    if (!file.ReadLine(line, NUMBER_LINE))
        return "the file ends after line 1, before the width";
    std::int32_t width = ParseNumber(line).value_or(previousWidth);
    std::int32_t height = ReadNumber(file, line, previousHeight);
    // Checked before ResizeGrids, so the grids are not given a size outside the limits.
    if (width < MIN_BOARD_WIDTH || width > MAX_BOARD_WIDTH || height < MIN_BOARD_HEIGHT || height > MAX_BOARD_HEIGHT) {
        return "the board is " + std::to_string(width) + " by " + std::to_string(height) +
               " (lines 2 and 3); it must be " + std::to_string(MIN_BOARD_WIDTH) + " to " +
               std::to_string(MAX_BOARD_WIDTH) + " columns by " + std::to_string(MIN_BOARD_HEIGHT) + " to " +
               std::to_string(MAX_BOARD_HEIGHT) + " rows";
    }
    settings.playerCount = ReadNumber(file, line, settings.playerCount);
    settings.piecesPerPlayer = ReadNumber(file, line, settings.piecesPerPlayer);
    file.ReadLine(line, NUMBER_LINE);
    ResizeGrids(width, height);
    ReadLayout(file, line, startLayout);
    file.ReadLine(line, NUMBER_LINE);
    ReadLayout(file, line, targetLayout);
    return MapFault();
}

void CGame::TakeMap(CGame& staged, std::string_view path)
{
    settings.mapName = staged.settings.mapName;
    settings.playerCount = staged.settings.playerCount;
    settings.piecesPerPlayer = staged.settings.piecesPerPlayer;
    // The grids take the new size before the layouts are copied into them.
    ResizeGrids(staged.startLayout.width, staged.startLayout.height);
    startLayout.Assign(staged.startLayout);
    targetLayout.Assign(staged.targetLayout);
    settings.mapPath = path;
    // This game's own new game: a board view starts its own after fitting itself to the map.
    CGame::NewGame();
}

bool CGame::ValidateMap() const
{
    return MapFault().empty();
}

std::string CGame::MapFault() const
{
    const std::int32_t count = settings.playerCount;
    const std::int32_t pieces = settings.piecesPerPlayer;
    if (count < 1 || count > MAX_PLAYERS)
        return "line 4 gives " + std::to_string(count) + " players; there must be 1 to 4";
    if (pieces < 1)
        return "line 5 gives " + std::to_string(pieces) + " pieces per player; there must be at least 1";
    for (std::int32_t p = 1; p <= count; ++p) {
        std::int32_t start = startLayout.Count(static_cast<std::uint8_t>(p));
        std::int32_t target = targetLayout.Count(static_cast<std::uint8_t>(p));
        if (start != pieces || target != pieces) {
            return "player " + std::to_string(p) + " has " + std::to_string(start) +
                   " pieces in the start layout and " + std::to_string(target) + " target squares; line 5 gives " +
                   std::to_string(pieces) + " pieces per player";
        }
    }
    return {};
}
