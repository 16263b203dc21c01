/*
 * Tests the state of a game, or the path of one move, and turns the first broken rule into a
 * message. Each public check carries one Verdict through its steps and returns the text it has
 * gathered. The order of the steps matters: grids and the player array come first, and a failure
 * there ends the check, since later steps index cells and records by the sizes just tested. Piece
 * and target squares are compared as lists in row-major order, the order in which a scan of a grid
 * finds them.
 */
#include "gameinvariants.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

constexpr std::int32_t MIN_SIDE = 2;
constexpr std::int32_t MAX_WIDTH = 20;
constexpr std::int32_t MAX_HEIGHT = 15;
constexpr std::uint8_t LAST_PIECE_CODE = 8;

// Collects the first failure of a series of checks.
class Verdict {
public:
    // Returns `holds` itself, not the state of the whole verdict, so a caller can stop on this one
    // condition, while Broken() tells whether anything has failed so far.
    template <typename... Texts>
    bool Require(bool holds, const Texts&... texts)
    {
        // The texts are streamed only on the first failure, so a check that holds costs no
        // formatting. The arguments are still evaluated at each call, so they must be valid even
        // when the condition holds.
        if (!holds && text.empty()) {
            std::ostringstream out;
            (out << ... << texts);
            text = out.str();
        }
        return holds;
    }
    bool Broken() const { return !text.empty(); }
    std::string Text() const { return text; }

private:
    std::string text;
};

// A square as the messages write it; formatted only when a check fails, as the
// fuzzer checks every path of every input.
struct Square {
    explicit Square(CellPos square) : at(square) {}
    CellPos at;
};

std::ostream& operator<<(std::ostream& out, Square square)
{
    return out << "(" << square.at.x << ", " << square.at.y << ")";
}

void CheckGrid(Verdict& verdict, const char* name, const CellGrid& grid)
{
    verdict.Require(grid.width >= MIN_SIDE && grid.width <= MAX_WIDTH && grid.height >= MIN_SIDE &&
                        grid.height <= MAX_HEIGHT,
                    name, " is ", grid.width, " x ", grid.height);
    // The range test alone would miss a width that changed without its storage: 5 x 3 is within
    // the limits, but the 12 cells of a 4 x 3 map are not the 15 it needs.
    verdict.Require(grid.cells.size() == static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(grid.height),
                    name, " holds ", grid.cells.size(), " cells for ", grid.width, " x ", grid.height);
}

void CheckCodes(Verdict& verdict, const char* name, const CellGrid& grid)
{
    // Walks the storage and not width by height, so it stays in bounds even when CheckGrid has
    // just found that the two disagree.
    for (std::size_t i = 0; i < grid.cells.size(); ++i) {
        const std::uint8_t code = grid.cells[i];
        verdict.Require(code <= LAST_PIECE_CODE || code == CELL_NONE, name, " cell ", i, " holds code ",
                        static_cast<int>(code));
    }
}

// The squares of the grid that hold the code, in row-major order.
std::vector<CellPos> SquaresOf(const CellGrid& grid, std::int32_t code)
{
    std::vector<CellPos> squares;
    for (std::int32_t y = 0; y < grid.height; ++y) {
        for (std::int32_t x = 0; x < grid.width; ++x)
            if (grid.Get(x, y) == code)
                squares.push_back({x, y});
    }
    return squares;
}

// Keeps the order of the slots, so comparing the result with a grid's list tests the order as well
// as the squares.
std::vector<CellPos> SquaresOf(const SlotArray& slots)
{
    std::vector<CellPos> squares;
    for (std::int32_t i = 0; i < slots.length; ++i)
        squares.push_back({slots[i].x, slots[i].y});
    return squares;
}

// Must give the same order as the scan in SquaresOf for a grid: y decides first, so (3, 0) comes
// before (0, 1).
bool RowMajorLess(CellPos a, CellPos b)
{
    return a.y != b.y ? a.y < b.y : a.x < b.x;
}

void CheckGrids(Verdict& verdict, const CGame& game)
{
    CheckGrid(verdict, "board", game.board);
    CheckGrid(verdict, "startLayout", game.startLayout);
    CheckGrid(verdict, "targetLayout", game.targetLayout);
    verdict.Require(game.startLayout.width == game.board.width && game.startLayout.height == game.board.height &&
                        game.targetLayout.width == game.board.width && game.targetLayout.height == game.board.height,
                    "the three grids differ in size");
    CheckCodes(verdict, "board", game.board);
    CheckCodes(verdict, "startLayout", game.startLayout);
    CheckCodes(verdict, "targetLayout", game.targetLayout);
}

void CheckPlayerArray(Verdict& verdict, const CGame& game)
{
    // A null array passes only with a total of 0. Once this holds, a loop up to `playerTotal` has
    // an array to index.
    verdict.Require(game.playerTotal == game.settings.playerCount && (game.playerTotal == 0 || game.players),
                    "players holds ", game.playerTotal, " records for ", game.settings.playerCount, " players");
}

void CheckSlots(Verdict& verdict, const Player& player)
{
    verdict.Require(player.pieces.length == player.pieceCount && player.targets.length == player.pieceCount, "player ",
                    static_cast<int>(player.number), " has ", player.pieces.length, " pieces and ",
                    player.targets.length, " targets for a piece count of ", player.pieceCount);
    // Only piece slots must have index -1; the index of a target slot is not looked at.
    for (std::int32_t i = 0; i < player.pieces.length; ++i)
        verdict.Require(player.pieces[i].index == -1, "player ", static_cast<int>(player.number), " piece ", i,
                        " has index ", player.pieces[i].index);
}

}  // namespace

std::string CheckLoadedGame(const CGame& game, std::string_view path)
{
    Verdict verdict;
    CheckGrids(verdict, game);
    if (verdict.Broken())
        return verdict.Text();
    const GameSettings& settings = game.settings;
    verdict.Require(settings.playerCount >= 1 && settings.playerCount <= MAX_PLAYERS, "player count ",
                    settings.playerCount);
    verdict.Require(settings.piecesPerPlayer >= 1, "pieces per player ", settings.piecesPerPlayer);
    verdict.Require(game.board.cells == game.startLayout.cells, "the board is not the start layout");
    // The text is compared, not the file it names, so the caller must pass the path exactly as it
    // gave it to LoadMap.
    verdict.Require(settings.mapPath == path, "map path '", settings.mapPath, "' for '", path, "'");
    verdict.Require(settings.mapName.size() <= static_cast<std::size_t>(MAP_NAME_MAX) &&
                        settings.mapName.find('\n') == std::string::npos,
                    "map name of ", settings.mapName.size(), " bytes");
    CheckPlayerArray(verdict, game);
    // Past this point there is at least one player and one piece per player, and the array matches
    // the player count. The loop below depends on all three.
    if (verdict.Broken())
        return verdict.Text();
    for (std::int32_t j = 0; j < game.playerTotal; ++j) {
        const Player& player = game.players[j];
        const std::int32_t number = j + 1;
        verdict.Require(player.number == number, "player record ", j, " has number ", static_cast<int>(player.number));
        verdict.Require(game.startLayout.Count(static_cast<std::uint8_t>(number)) == settings.piecesPerPlayer &&
                            game.targetLayout.Count(static_cast<std::uint8_t>(number)) == settings.piecesPerPlayer,
                        "player ", number, " has ", game.startLayout.Count(static_cast<std::uint8_t>(number)),
                        " start and ", game.targetLayout.Count(static_cast<std::uint8_t>(number)),
                        " target squares for ", settings.piecesPerPlayer, " pieces");
        verdict.Require(player.pieceCount == settings.piecesPerPlayer, "player ", number, " counts ", player.pieceCount,
                        " pieces");
        CheckSlots(verdict, player);
        // Also guards the division further down: the number of target squares has been found equal
        // to `piecesPerPlayer`, which is at least 1.
        if (verdict.Broken())
            return verdict.Text();
        verdict.Require(SquaresOf(player.pieces) == SquaresOf(game.board, number), "player ", number,
                        " pieces are not its board squares in row-major order");
        const std::vector<CellPos> targets = SquaresOf(game.targetLayout, number);
        verdict.Require(SquaresOf(player.targets) == targets, "player ", number,
                        " targets are not its target squares in row-major order");
        CellPos sum;
        for (CellPos square : targets) {
            sum.x += square.x;
            sum.y += square.y;
        }
        const auto total = static_cast<std::int32_t>(targets.size());
        // The centre is the mean of the target squares with the fraction dropped: targets (0, 0)
        // and (1, 0) sum to (1, 0), and halving gives (0, 0).
        verdict.Require(player.targetCenter == CellPos{sum.x / total, sum.y / total}, "player ", number,
                        " target centre ", Square(player.targetCenter));
        verdict.Require(player.isComputer == settings.playerKinds[j], "player ", number, " kind ", player.isComputer);
        // The search refers to its game and player by address, so the addresses are compared:
        // equal contents would not prove that it works on this record.
        verdict.Require(player.game == &game && player.search.game == &game && player.search.player == &player &&
                            player.search.pieceCount == player.pieceCount &&
                            player.search.depth == MoveSearch::LOOK_AHEAD_DEPTH,
                        "player ", number, " search is not bound to it");
    }
    // The mover is stored twice, as a pointer and as a number, so both must name the first player.
    verdict.Require(game.currentPlayer == game.players.get() && game.currentNumber == 1, "player ",
                    static_cast<int>(game.currentNumber), " is to move in a new game");
    verdict.Require(game.hasSelection == 0 && game.moves.nodes.count == 0, "a new game has a selection");
    verdict.Require(game.active == 1, "a new game is not active");
    return verdict.Text();
}

std::string CheckPiecesAgree(const CGame& game)
{
    Verdict verdict;
    CheckGrids(verdict, game);
    CheckPlayerArray(verdict, game);
    if (verdict.Broken())
        return verdict.Text();
    for (std::int32_t j = 0; j < game.playerTotal; ++j) {
        const Player& player = game.players[j];
        const std::int32_t number = j + 1;
        verdict.Require(player.number == number, "player record ", j, " has number ", static_cast<int>(player.number));
        CheckSlots(verdict, player);
        if (verdict.Broken())
            return verdict.Text();
        std::vector<CellPos> pieces = SquaresOf(player.pieces);
        // During play only the set of squares has to match, not the order of the records. Sorting
        // this copy leaves the game as it is, and two records on one square still show, since the
        // board scan can't list a square twice.
        std::sort(pieces.begin(), pieces.end(), RowMajorLess);
        verdict.Require(pieces == SquaresOf(game.board, number), "player ", number,
                        " piece records and board squares differ");
    }
    return verdict.Text();
}

std::string CheckPath(const CellGrid& before, CellPos origin, CellPos to, std::int32_t depth, const Path& path,
                      bool diagonal)
{
    Verdict verdict;
    std::vector<CellPos> squares;
    for (const MoveNode& node : path)
        squares.push_back({node.x, node.y});
    // The size is tested first, so `front` and `back` are not called on an empty list, and an
    // origin alone is no move.
    if (!verdict.Require(squares.size() >= 2 && squares.front() == to && squares.back() == origin,
                         "the path does not run from ", Square(origin), " to ", Square(to)))
        return verdict.Text();
    verdict.Require(before.Get(to.x, to.y) == CELL_EMPTY, "the destination ", Square(to), " was not empty");
    // A jump changes a coordinate by 0 or 2, so no chain can end on a neighbouring square and a
    // destination at distance 1 must be a step. Neither `depth` nor `diagonal` is looked at for a
    // step.
    if (Distance(origin, to) == 1) {
        verdict.Require(squares.size() == 2, "a step has a path of ", squares.size(), " squares");
        return verdict.Text();
    }
    // A chain has one square more than jumps: (0, 0), (2, 0), (4, 0) is three squares for a depth
    // of 2.
    verdict.Require(static_cast<std::int32_t>(squares.size()) == depth + 1, "a chain of depth ", depth, " has ",
                    squares.size(), " squares");
    // The list starts at the destination, so the jumps are taken from last to first, and the later
    // entry of each pair is where that jump began.
    for (std::size_t i = 0; i + 1 < squares.size(); ++i) {
        const CellPos landing = squares[i];
        const CellPos from = squares[i + 1];
        const std::int32_t dx = landing.x - from.x;
        const std::int32_t dy = landing.y - from.y;
        // Accepts offsets such as (2, 0) and (-2, 2), but not (2, 1). The last condition rules out
        // (0, 0), a square repeated in place.
        const bool isJump = (dx == 0 || std::abs(dx) == 2) && (dy == 0 || std::abs(dy) == 2) && (dx != 0 || dy != 0);
        // The halfway square below has a meaning only for a real jump: an offset of 3 would halve
        // to 1 and test a square that is not in the middle.
        if (!verdict.Require(isJump, "no jump from ", Square(from), " to ", Square(landing)))
            break;
        verdict.Require(diagonal || dx == 0 || dy == 0, "a diagonal jump from ", Square(from),
                        " with diagonal jumps off");
        // Halving keeps the sign: from (2, 2) to (0, 0) the offset is (-2, -2) and the square
        // jumped over is (1, 1).
        const std::uint8_t over = before.Get(from.x + dx / 2, from.y + dy / 2);
        verdict.Require(over != CELL_EMPTY && over != CELL_NONE, "the jump from ", Square(from), " passes over code ",
                        static_cast<int>(over));
        // In `before` the moving piece still stands on its origin, so a chain that comes back
        // there fails here.
        verdict.Require(before.Get(landing.x, landing.y) == CELL_EMPTY, "the jump lands on ", Square(landing),
                        " which was not empty");
        verdict.Require(std::count(squares.begin(), squares.end(), landing) == 1, "the path visits ", Square(landing),
                        " twice");
    }
    return verdict.Text();
}
