// Feeds arbitrary bytes as a map file to a game in the middle of play. A map
// that loads must meet every rule the engine relies on, must play and, written
// out, must read back as itself; a map that is refused must leave the game
// exactly as it was.

#include "checkinggame.h"
#include "gameinvariants.h"
#include "gamesnapshot.h"
#include "platform/textfile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view BASE_MAP =
    "Fuzz base\n5\n4\n2\n2\nstart\n11.x.\n..6..\n.....\n.x.22\ntarget\n22.x.\n.....\n..7..\n.x.11\n";
// The paths the two maps are kept under; they are read from memory, through the
// loader's own line reading, so that no input costs a file.
constexpr std::string_view BASE_PATH = "map\\base.map";
constexpr std::string_view INPUT_PATH = "map\\input.map";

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

bool LoadBytes(CGame& game, std::string_view bytes, std::string_view path)
{
    TextFile file;
    file.OpenBytes(bytes);
    return game.LoadMap(file, path);
}

CellPos PieceOf(const CGame& game, std::int32_t player, std::int32_t piece)
{
    const PieceSlot& slot = game.players[player].pieces[piece];
    return {slot.x, slot.y};
}

// The base map with a human move, a computer move and a new selection behind
// it, so that a refused load has players, a move list and moved pieces to keep.
void Prepare(CheckingGame& game)
{
    if (!LoadBytes(game, BASE_MAP, BASE_PATH))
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
void Play(CheckingGame& game)
{
    const std::vector<std::uint8_t> cells = game.board.cells;
    for (std::int32_t j = 0; j < game.playerTotal; ++j) {
        for (std::int32_t i = 0; i < game.players[j].pieceCount; ++i) {
            const CellPos origin = PieceOf(game, j, i);
            MoveList list;
            game.board.GenerateMoves(origin, list, game.settings.diagonalMoves);
            if (game.board.cells != cells)
                Fail("move generation left marks on the board");
            for (const MoveNode& node : list.nodes) {
                Path path;
                if (!BuildPath(game.board, list, {node.x, node.y}, path))
                    Fail("a listed move has no path");
                Require(CheckPath(game.board, origin, {node.x, node.y}, node.depth, path,
                                  game.settings.diagonalMoves != 0));
            }
        }
    }
    game.currentPlayer->isComputer = 1;
    game.currentPlayer->PlayComputerMove();
    Require(CheckPiecesAgree(game));
    Require(game.fault);
}

// Two games that loaded the same board, layouts and numbers play alike.
bool SameMap(const CGame& a, const CGame& b)
{
    const auto same = [](const CellGrid& x, const CellGrid& y) {
        return x.width == y.width && x.height == y.height && x.cells == y.cells;
    };
    return same(a.startLayout, b.startLayout) && same(a.targetLayout, b.targetLayout) &&
           a.settings.playerCount == b.settings.playerCount &&
           a.settings.piecesPerPlayer == b.settings.piecesPerPlayer &&
           a.settings.diagonalMoves == b.settings.diagonalMoves;
}

// True when the map loaded; a refused map must leave the game as `before` holds
// it, which `after` is taken to show.
bool LoadInput(CheckingGame& game, const GameSnapshot& before, GameSnapshot& after, std::string_view input)
{
    if (!LoadBytes(game, input, INPUT_PATH)) {
        after.Retake(game);
        const std::string changed = before.FirstDifference(after);
        if (!changed.empty())
            Fail("a refused map changed " + changed + " (" + game.loadError + ")");
        if (game.loadError.empty())
            Fail("a map was refused without a reason");
        return false;
    }
    if (!game.loadError.empty())
        Fail("a map loaded with the reason '" + game.loadError + "'");
    Require(CheckLoadedGame(game, INPUT_PATH));
    const GameMap loaded = game.Map();
    const std::string written = loaded.Text();
    TextFile file;
    file.OpenBytes(written);
    GameMap reread;
    const std::string why = reread.Read(file);
    if (!why.empty() || !(reread == loaded))
        Fail("a loaded map written out reads back " + (why.empty() ? "as another map" : "refused: " + why));
    return true;
}

// A game that the inputs are loaded into, with its snapshot. It is kept while
// it refuses them: each refusal is shown to leave it exactly as the snapshot
// holds it, so it stands for a new game, and building one (for the game in
// play, with moves behind it) would be most of what an input costs. After a
// map loaded it is built anew within the same input, so that to libFuzzer no
// input seems to keep memory.
struct KeptGame {
    explicit KeptGame(bool withMoves) : inPlay(withMoves) { Renew(); }

    void Renew()
    {
        game = std::make_unique<CheckingGame>();
        if (inPlay)
            Prepare(*game);
        snapshot = GameSnapshot::Take(*game);
    }

    // True when the map loaded; the game holds it until Renew.
    bool Load(std::string_view input) { return LoadInput(*game, snapshot, after, input); }

    bool inPlay;
    std::unique_ptr<CheckingGame> game;
    GameSnapshot snapshot;
    GameSnapshot after;  // taken after each refusal
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Each input goes once into a game as it is built, with no map yet, and
    // once into a game in play, whose numbers a line without a number falls
    // back to.
    static KeptGame fresh(false);
    static KeptGame played(true);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const bool freshLoaded = fresh.Load(input);
    if (freshLoaded)
        Play(*fresh.game);
    if (played.Load(input)) {
        // Most maps give every number, so they load into both games alike.
        if (!freshLoaded || !SameMap(*fresh.game, *played.game))
            Play(*played.game);
        played.Renew();
    }
    if (freshLoaded)
        fresh.Renew();
    return 0;
}
