// Feeds arbitrary bytes as a map file to a game in the middle of play. A map
// that loads must meet every rule the engine relies on and must play; a map
// that is refused must leave the game exactly as it was.

#include "gameinvariants.h"
#include "gamesnapshot.h"
#include "scratchfile.h"
#include "watchedgame.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view BASE_MAP =
    "Fuzz base\n5\n4\n2\n2\nstart\n11.x.\n..6..\n.....\n.x.22\ntarget\n22.x.\n.....\n..7..\n.x.11\n";

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "map fuzz: %s\n", what.c_str());
    std::abort();
}

void Require(const std::string& fault)
{
    if (!fault.empty())
        Fail(fault);
}

CellPos PieceOf(const CGame& game, std::int32_t player, std::int32_t piece)
{
    const PieceSlot& slot = game.players[player].pieces[piece];
    return {slot.x, slot.y};
}

// The base map with a human move, a computer move and a new selection behind
// it, so that a refused load has players, a move list and moved pieces to keep.
void Prepare(WatchedGame& game, const std::string& path)
{
    if (!game.LoadMap(path))
        Fail("the base map was refused: " + game.loadError);
    const CellPos first = PieceOf(game, 0, 0);
    if (!game.OnCellClicked(first) || game.moves.nodes.count == 0)
        Fail("the base map gives player 1 no move");
    const MoveNode* target = game.moves.nodes.head;
    if (!game.OnCellClicked({target->x, target->y}))
        Fail("the base map move was refused");
    game.currentPlayer->PlayComputerMove();
    if (!game.OnCellClicked(PieceOf(game, 0, 1)))
        Fail("the base map gives player 1 no second piece to select");
}

// Every move of every piece of the loaded map, its path, and one computer move.
void Play(WatchedGame& game)
{
    const std::vector<std::uint8_t> cells = game.board.cells;
    for (std::int32_t j = 0; j < game.playerTotal; ++j) {
        for (std::int32_t i = 0; i < game.players[j].pieceCount; ++i) {
            const CellPos origin = PieceOf(game, j, i);
            MoveList list;
            game.board.GenerateMoves(origin, list, game.settings.diagonalMoves);
            if (game.board.cells != cells)
                Fail("move generation left marks on the board");
            const MoveNode* node = list.nodes.head;
            for (std::int32_t k = 0; k < list.nodes.count; ++k, node = node->next) {
                Path path;
                if (!BuildPath(game.board, list, {node->x, node->y}, path))
                    Fail("a listed move has no path");
                Require(CheckPath(game.board, origin, {node->x, node->y}, node->depth, path,
                                  game.settings.diagonalMoves != 0));
            }
        }
    }
    game.currentPlayer->isComputer = 1;
    game.currentPlayer->PlayComputerMove();
    Require(CheckPiecesAgree(game));
    Require(game.fault);
}

void LoadInput(WatchedGame& game, const std::string& path)
{
    const GameSnapshot before = GameSnapshot::Take(game);
    if (!game.LoadMap(path)) {
        const std::string changed = before.FirstDifference(GameSnapshot::Take(game));
        if (!changed.empty())
            Fail("a refused map changed " + changed + " (" + game.loadError + ")");
        if (game.loadError.empty())
            Fail("a map was refused without a reason");
        return;
    }
    if (!game.loadError.empty())
        Fail("a map loaded with the reason '" + game.loadError + "'");
    Require(CheckLoadedGame(game, path));
    Play(game);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFile baseFile("tessera-fuzz-base");
    static const ScratchFile inputFile("tessera-fuzz-input");
    static const bool baseWritten = (baseFile.Write(BASE_MAP), true);
    (void)baseWritten;

    inputFile.Write({reinterpret_cast<const char*>(data), size});
    // Once into a game as it is built, with no map yet, and once into a game
    // in play, whose numbers a line without a number falls back to.
    WatchedGame fresh;
    LoadInput(fresh, inputFile.Path());
    WatchedGame played;
    Prepare(played, baseFile.Path());
    LoadInput(played, inputFile.Path());
    return 0;
}
