#include "gamesnapshot.h"

namespace {

GameSnapshot::Grid CopyGrid(const CellGrid& grid)
{
    return {grid.cells, grid.width, grid.height, grid.diagonal};
}

std::vector<GameSnapshot::Slot> CopySlots(const SlotArray& array)
{
    std::vector<GameSnapshot::Slot> slots;
    for (std::int32_t i = 0; i < array.length; ++i)
        slots.push_back({array[i].x, array[i].y, array[i].index});
    return slots;
}

GameSnapshot::PlayerState CopyPlayer(const Player& player)
{
    GameSnapshot::PlayerState state;
    state.pieces = CopySlots(player.pieces);
    state.targets = CopySlots(player.targets);
    state.search = {player.search.game, player.search.player, player.search.pieceCount, player.search.depth,
                    player.search.remaining};
    state.game = player.game;
    state.number = player.number;
    state.pieceCount = player.pieceCount;
    state.targetCenter = player.targetCenter;
    state.isComputer = player.isComputer;
    return state;
}

}  // namespace

GameSnapshot GameSnapshot::Take(const CGame& game)
{
    GameSnapshot snapshot;
    snapshot.board = CopyGrid(game.board);
    snapshot.startLayout = CopyGrid(game.startLayout);
    snapshot.targetLayout = CopyGrid(game.targetLayout);
    snapshot.playersAddress = game.players.get();
    snapshot.playerTotal = game.playerTotal;
    for (std::int32_t j = 0; game.players && j < game.playerTotal; ++j)
        snapshot.players.push_back(CopyPlayer(game.players[j]));
    snapshot.currentPlayer = game.currentPlayer;
    snapshot.hasSelection = game.hasSelection;
    snapshot.selectedPos = game.selectedPos;
    snapshot.movesOrigin = game.moves.origin;
    for (const MoveNode& node : game.moves.nodes) {
        if (&node == game.moves.nodes.cursor)
            snapshot.movesCursor = std::int32_t(snapshot.moves.size());
        snapshot.moves.push_back({node.x, node.y, node.depth});
    }
    const GameSettings& settings = game.settings;
    snapshot.playerCount = settings.playerCount;
    snapshot.piecesPerPlayer = settings.piecesPerPlayer;
    snapshot.playerKinds = settings.playerKinds;
    snapshot.showHints = settings.showHints;
    snapshot.diagonalMoves = settings.diagonalMoves;
    snapshot.showPath = settings.showPath;
    snapshot.showLastMove = settings.showLastMove;
    snapshot.showTargets = settings.showTargets;
    snapshot.mapName = settings.mapName;
    snapshot.mapPath = settings.mapPath;
    snapshot.currentNumber = game.currentNumber;
    snapshot.active = game.active;
    return snapshot;
}

std::string GameSnapshot::FirstDifference(const GameSnapshot& other) const
{
    const std::pair<const char*, bool> fields[] = {
        {"board", board == other.board},
        {"startLayout", startLayout == other.startLayout},
        {"targetLayout", targetLayout == other.targetLayout},
        {"players (array)", playersAddress == other.playersAddress},
        {"playerTotal", playerTotal == other.playerTotal},
        {"players (records)", players == other.players},
        {"currentPlayer", currentPlayer == other.currentPlayer},
        {"hasSelection", hasSelection == other.hasSelection},
        {"selectedPos", selectedPos == other.selectedPos},
        {"moves.origin", movesOrigin == other.movesOrigin},
        {"moves", moves == other.moves},
        {"moves.cursor", movesCursor == other.movesCursor},
        {"settings.playerCount", playerCount == other.playerCount},
        {"settings.piecesPerPlayer", piecesPerPlayer == other.piecesPerPlayer},
        {"settings.playerKinds", playerKinds == other.playerKinds},
        {"settings.showHints", showHints == other.showHints},
        {"settings.diagonalMoves", diagonalMoves == other.diagonalMoves},
        {"settings.showPath", showPath == other.showPath},
        {"settings.showLastMove", showLastMove == other.showLastMove},
        {"settings.showTargets", showTargets == other.showTargets},
        {"settings.mapName", mapName == other.mapName},
        {"settings.mapPath", mapPath == other.mapPath},
        {"currentNumber", currentNumber == other.currentNumber},
        {"active", active == other.active},
    };
    for (const auto& [name, equal] : fields) {
        if (!equal)
            return name;
    }
    return {};
}
