/*
 * Copies the state of a game into plain values and finds where two such copies differ. Take builds
 * a new snapshot by running Retake on it, and Retake overwrites one field after another, using the
 * helpers for grids, slots and player records. Addresses are kept only to be compared and are not
 * followed here. A field added to the struct needs a line in Retake and one in the table of
 * FirstDifference, or it would keep its default or go unnamed.
 */
#include "gamesnapshot.h"

#include <algorithm>

namespace {

void CopyGrid(const CellGrid& grid, GameSnapshot::Grid& copy)
{
    // Assigning into the old vector reuses its capacity, so a grid no larger than the last one
    // needs no new memory.
    copy.cells.assign(grid.cells.begin(), grid.cells.end());
    copy.width = grid.width;
    copy.height = grid.height;
    copy.diagonal = grid.diagonal;
}

void CopySlots(const SlotArray& array, std::vector<GameSnapshot::Slot>& slots)
{
    // Clearing keeps the capacity, but the old slots must go first, as the loop only appends.
    slots.clear();
    for (std::int32_t i = 0; i < array.length; ++i)
        slots.push_back({array[i].x, array[i].y, array[i].index});
}

void CopyPlayer(const Player& player, GameSnapshot::PlayerState& state)
{
    CopySlots(player.pieces, state.pieces);
    CopySlots(player.targets, state.targets);
    state.search = {player.search.game, player.search.player, player.search.pieceCount, player.search.depth,
                    player.search.remaining};
    state.game = player.game;
    state.number = player.number;
    state.pieceCount = player.pieceCount;
    state.targetCenter = player.targetCenter;
    state.isComputer = player.isComputer;
}

}  // namespace

GameSnapshot GameSnapshot::Take(const CGame& game)
{
    GameSnapshot snapshot;
    snapshot.Retake(game);
    return snapshot;
}

void GameSnapshot::Retake(const CGame& game)
{
    CopyGrid(game.board, board);
    CopyGrid(game.startLayout, startLayout);
    CopyGrid(game.targetLayout, targetLayout);
    playersAddress = game.players.get();
    playerTotal = game.playerTotal;
    // A null array gives no records whatever the total says. A negative total counts as 0, since
    // as a std::size_t it would become a huge size.
    players.resize(game.players ? std::size_t(std::max(game.playerTotal, 0)) : 0);
    for (std::size_t j = 0; j < players.size(); ++j)
        CopyPlayer(game.players[std::int32_t(j)], players[j]);
    currentPlayer = game.currentPlayer;
    hasSelection = game.hasSelection;
    selectedPos = game.selectedPos;
    movesOrigin = game.moves.origin;
    moves.clear();
    movesCursor = -1;
    for (const MoveNode& node : game.moves.nodes) {
        // The cursor is stored as a position, taken before the node is added: on the third node
        // the size is still 2. It stays -1 when the cursor is on no node of the list.
        if (&node == game.moves.nodes.cursor)
            movesCursor = std::int32_t(moves.size());
        moves.push_back({node.x, node.y, node.depth});
    }
    const GameSettings& settings = game.settings;
    playerCount = settings.playerCount;
    piecesPerPlayer = settings.piecesPerPlayer;
    playerKinds = settings.playerKinds;
    showHints = settings.showHints;
    diagonalMoves = settings.diagonalMoves;
    showPath = settings.showPath;
    showLastMove = settings.showLastMove;
    showTargets = settings.showTargets;
    mapName = settings.mapName;
    mapPath = settings.mapPath;
    currentNumber = game.currentNumber;
    active = game.active;
}

std::string GameSnapshot::FirstDifference(const GameSnapshot& other) const
{
    // All fields are compared up front, and the order of the table decides which name is returned
    // when several differ.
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
    for (const auto& [name, equal] : fields)
        if (!equal)
            return name;
    return {};
}
