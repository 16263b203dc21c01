/*
 * Carries maps between text files and a game's settings and layouts. A file is read whole into a
 * separate map, and only a map that read without fault is taken over, which ends in a new game.
 * The way back gathers a map from the settings and layouts, and the validity check asks that map
 * for its fault.
 */
#include "cgame.h"

#include "platform/textfile.h"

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
    OnPositionChanging();
    // Number lines without a number keep this game's numbers.
    GameMap map;
    map.playerCount = settings.playerCount;
    map.piecesPerPlayer = settings.piecesPerPlayer;
    map.Resize(board.width, board.height);
    // Read returns its reason as text, so an empty loadError means success and also wipes the
    // reason left by an earlier refusal.
    loadError = map.Read(file);
    if (!loadError.empty())
        return false;
    TakeMap(map, path);
    return true;
}

void CGame::TakeMap(const GameMap& map, std::string_view path)
{
    settings.mapName = map.name;
    settings.playerCount = map.playerCount;
    settings.piecesPerPlayer = map.piecesPerPlayer;
    ResizeGrids(map.Width(), map.Height());
    startLayout.Assign(map.start);
    targetLayout.Assign(map.target);
    settings.mapPath = path;
    // This game's own new game: a board view starts its own after fitting itself to the map.
    CGame::NewGame();
}

GameMap CGame::Map() const
{
    GameMap map;
    map.name = settings.mapName;
    map.playerCount = settings.playerCount;
    map.piecesPerPlayer = settings.piecesPerPlayer;
    map.start.Assign(startLayout);
    map.target.Assign(targetLayout);
    return map;
}

bool CGame::ValidateMap() const
{
    return MapFault().empty();
}

std::string CGame::MapFault() const
{
    return Map().Fault();
}
