/*
 * Plays whole games on generated maps and checks the engine after every move against the state
 * before it and against a second search. PlayGame sets up a game and loops over PlayMove, which
 * lists the legal moves, has the mover click or compute one, and passes the outcome to
 * CheckResult. Now and then a broken map or new player kinds come in between moves. Each check
 * returns a fault text, empty when all is well, and the first one travels up to PlayGame, which
 * adds the move number, settings and map. Random choices come from the generator, tie-breaks from
 * TieBreaks.
 */
#include "soakrun.h"

#include "gameinvariants.h"
#include "gamesnapshot.h"
#include "referencesearch.h"
#include "tiebreaks.h"

#include <algorithm>
#include <array>

namespace {

constexpr double SHOW_PATH_SHARE = 0.5;
constexpr double HUMAN_SHARE = 0.3;
// Drawn before each move, so a game of 200 moves changes its kinds about six times.
constexpr double KIND_CHANGE_SHARE = 0.03;
constexpr double STRAY_CLICK_SHARE = 0.3;
constexpr std::int32_t ANIMATION_TICKS = 2;  // from one square of a shown path to the next

std::string At(CellPos square)
{
    return "(" + std::to_string(square.x) + ", " + std::to_string(square.y) + ")";
}

// Copies the squares by player and by slot. The slot order is kept because CheckResult compares
// the lists index by index.
std::vector<std::vector<CellPos>> PiecesOf(const CGame& game)
{
    std::vector<std::vector<CellPos>> all;
    for (std::int32_t j = 0; j < game.playerTotal; ++j) {
        std::vector<CellPos> squares;
        const SlotArray& pieces = game.players[j].pieces;
        for (std::int32_t i = 0; i < pieces.length; ++i)
            squares.push_back({pieces[i].x, pieces[i].y});
        all.push_back(squares);
    }
    return all;
}

// The map text with line `index` (0-based) replaced, its line end kept.
std::string ReplaceLine(const std::string& text, std::size_t index, const std::string& content)
{
    // Each pass steps over one line end, so the text needs at least index + 1 of them.
    std::size_t begin = 0;
    for (std::size_t i = 0; i < index; ++i)
        begin = text.find('\n', begin) + 1;
    std::size_t end = text.find('\n', begin);
    // The carriage return stays in the part after the new content. end > begin guards an empty
    // first line, which has no character before its end.
    if (end > begin && text[end - 1] == '\r')
        --end;
    return text.substr(0, begin) + content + text.substr(end);
}

// What a computer move shows: with path display, the piece selected on each
// square of the path from the origin on, two ticks apart, each square turning
// empty as the piece reaches the next, and the piece plain on the last;
// without it, the origin empty and the destination with the piece, at once.
std::vector<CheckingGame::Shown> ExpectedShows(const CGame& game, const Path& path, std::int8_t mover)
{
    // The path runs from the destination back to the origin; inserting each node at the front
    // turns it round.
    std::vector<CellPos> squares;
    for (const MoveNode& node : path)
        squares.insert(squares.begin(), CellPos{node.x, node.y});
    if (game.settings.showPath == 0)
        return {{squares.front(), KIND_EMPTY, mover, 0}, {squares.back(), KIND_PIECE, mover, 0}};
    std::vector<CheckingGame::Shown> shows;
    std::int32_t delay = 0;
    // The last square is left out, as the piece stays there. For squares A, B, C: A is selected at
    // 0 and empty at 2, B selected at 2 and empty at 4, C shows the plain piece at 4.
    for (std::size_t i = 0; i + 1 < squares.size(); ++i) {
        shows.push_back({squares[i], KIND_SELECTED, mover, delay});
        delay += ANIMATION_TICKS;
        shows.push_back({squares[i], KIND_EMPTY, mover, delay});
    }
    shows.push_back({squares.back(), KIND_PIECE, mover, delay});
    return shows;
}

}  // namespace

SoakRun::SoakRun(std::uint32_t seed) : generator(seed)
{
    // The same seed starts the tie-breaks, which are reached through static functions and so run
    // on from one game to the next.
    TieBreaks::Install(seed);
}

// Returns an empty text when the game ends or reaches moveLimit without a fault.
std::string SoakRun::PlayGame(std::int32_t width, std::int32_t height, std::int32_t moveLimit)
{
    const GeneratedMap map = generator.Make(width, height);
    // Map, settings, clicks and disturbances all draw from this one sequence, so an added, dropped
    // or moved draw changes everything that follows for the same seed.
    std::mt19937& random = generator.Random();
    mapFile.Write(map.text);

    CheckingGame game;
    game.random.source = &TieBreaks::Draw;
    game.settings.diagonalMoves = map.diagonal;
    game.settings.showPath = std::bernoulli_distribution(SHOW_PATH_SHARE)(random) ? 1 : 0;
    // All four kinds are drawn whatever the number of players on the map; 0 is a human and 1 a
    // computer.
    for (std::int32_t& kind : game.settings.playerKinds)
        kind = std::bernoulli_distribution(HUMAN_SHARE)(random) ? 0 : 1;
    // Built once, so a fault names the kinds the game started with, also after CheckKindChange has
    // set others.
    const std::string setting =
        "diagonal " + std::to_string(map.diagonal) + ", path " + std::to_string(game.settings.showPath) + ", kinds " +
        std::to_string(game.settings.playerKinds[0]) + std::to_string(game.settings.playerKinds[1]) +
        std::to_string(game.settings.playerKinds[2]) + std::to_string(game.settings.playerKinds[3]);
    const auto fail = [&](const std::string& what, std::int32_t move) {
        return what + "\nat move " + std::to_string(move) + ", " + setting + ", map:\n" + map.text;
    };

    if (!game.LoadMap(mapFile.Path()))
        return fail("a valid map was refused", 0);
    std::string fault = CheckLoadedGame(game, mapFile.Path());
    // The loaded layouts are also held against the cells the generator kept.
    if (fault.empty() && (game.startLayout.cells != map.startCells || game.targetLayout.cells != map.targetCells))
        fault = "the layouts differ from the map text";
    if (!fault.empty())
        return fail(fault, 0);
    ++figures.games;

    // The range includes moveLimit, which the loop never reaches, so some games see no refused
    // load. A game that ends early may not see one either.
    const std::int32_t refuseAt = std::uniform_int_distribution<std::int32_t>(0, moveLimit)(random);
    for (std::int32_t move = 0; move < moveLimit; ++move) {
        if (move == refuseAt)
            fault = CheckRefusedLoad(game, map);
        // Once a fault is found the later steps are skipped, so its text is not overwritten.
        if (fault.empty() && std::bernoulli_distribution(KIND_CHANGE_SHARE)(random))
            fault = CheckKindChange(game);
        bool over = false;
        if (fault.empty())
            fault = PlayMove(game, over);
        // Picks up a fault that the game object has noted itself while PlayMove found none.
        if (fault.empty())
            fault = game.fault;
        if (!fault.empty())
            return fail(fault, move);
        if (over)
            break;
    }
    return {};
}

// Appends each legal move as piece slot, target and depth, piece by piece in the order
// GenerateMoves gives. ClickMove relies on that order.
std::string SoakRun::ListMoves(CheckingGame& game, std::vector<Reach>& reach)
{
    // A copy, because GenerateMoves works on the live board and has to leave it as it found it.
    const std::vector<std::uint8_t> cells = game.board.cells;
    const Player& mover = *game.currentPlayer;
    for (std::int32_t i = 0; i < mover.pieceCount; ++i) {
        const CellPos from{mover.pieces[i].x, mover.pieces[i].y};
        MoveList list;
        game.board.GenerateMoves(from, list, game.settings.diagonalMoves);
        if (game.board.cells != cells)
            return "move generation from " + At(from) + " left marks on the board";
        if (!(list.origin == from))
            return "move list of " + At(from) + " has origin " + At(list.origin);
        // Only entries from here on belong to this piece. Two pieces may reach the same square,
        // but one piece may list it only once.
        const std::size_t first = reach.size();
        for (const MoveNode& node : list.nodes) {
            const CellPos to{node.x, node.y};
            if (game.board.Get(to.x, to.y) != CELL_EMPTY)
                return "move list of " + At(from) + " holds the occupied square " + At(to);
            const bool repeated = std::any_of(reach.begin() + static_cast<std::ptrdiff_t>(first), reach.end(),
                                              [&](const Reach& r) { return r.to == to; });
            if (repeated)
                return "move list of " + At(from) + " holds " + At(to) + " twice";
            reach.push_back({i, to, node.depth});
        }
    }
    return {};
}

// Needs a non-empty list, since reach.size() - 1 would wrap otherwise; PlayMove calls it only when
// there is a move.
std::string SoakRun::ClickMove(CheckingGame& game, const std::vector<Reach>& reach)
{
    std::mt19937& random = generator.Random();
    const Reach& chosen = reach[std::uniform_int_distribution<std::size_t>(0, reach.size() - 1)(random)];
    const Player& mover = *game.currentPlayer;
    const CellPos origin{mover.pieces[chosen.piece].x, mover.pieces[chosen.piece].y};

    // A click on a square that is neither the mover's piece nor a listed move
    // is refused and changes nothing, with or without a selection.
    const auto strayClick = [&]() -> std::string {
        if (!std::bernoulli_distribution(STRAY_CLICK_SHARE)(random))
            return {};
        // Both ranges go one square past each edge: on a board 8 wide, x runs from -1 to 8, so
        // clicks off the board are tried too.
        const CellPos square{std::uniform_int_distribution<std::int32_t>(-1, game.board.width)(random),
                             std::uniform_int_distribution<std::int32_t>(-1, game.board.height)(random)};
        // A target counts as listed only while a piece is selected; before that, a click on the
        // same square must be refused.
        const bool listed = game.hasSelection && game.moves.IndexOf(square) >= 0;
        if (game.board.Get(square.x, square.y) == game.currentNumber || listed)
            return {};
        const GameSnapshot before = GameSnapshot::Take(game);
        if (game.OnCellClicked(square))
            return "a click on " + At(square) + " was taken";
        const std::string changed = before.FirstDifference(GameSnapshot::Take(game));
        return changed.empty() ? std::string() : "a refused click on " + At(square) + " changed " + changed;
    };

    // The first stray click comes without a selection, the second, further down, with one.
    std::string fault = strayClick();
    if (!fault.empty())
        return fault;
    if (!game.OnCellClicked(origin) || game.hasSelection != 1 || !(game.selectedPos == origin))
        return "a click on the piece at " + At(origin) + " did not select it";
    // The selection must list the same squares in the same order as ListMoves found them for this
    // piece, since the vectors are compared element by element.
    std::vector<CellPos> listed;
    for (const Reach& r : reach)
        if (r.piece == chosen.piece)
            listed.push_back(r.to);
    std::vector<CellPos> selectionList;
    for (const MoveNode& node : game.moves.nodes)
        selectionList.push_back({node.x, node.y});
    if (selectionList != listed || !(game.moves.origin == origin))
        return "the selection of " + At(origin) + " lists other moves than move generation";
    fault = strayClick();
    if (!fault.empty())
        return fault;
    if (!game.OnCellClicked(chosen.to))
        return "the click on the listed square " + At(chosen.to) + " made no move";
    return {};
}

// Plays one turn and checks it. over becomes true when the mover wins or has no move.
std::string SoakRun::PlayMove(CheckingGame& game, bool& over)
{
    // Kept now because the turn passes on with the move, and so do currentNumber and
    // currentPlayer.
    const std::int8_t mover = game.currentNumber;
    CellGrid before;
    before.Assign(game.board);
    const std::vector<std::vector<CellPos>> piecesBefore = PiecesOf(game);
    std::vector<Reach> reach;
    std::string fault = ListMoves(game, reach);
    if (!fault.empty())
        return fault;

    // The reference stays with the mover even after currentPlayer points to the next player.
    Player& player = *game.currentPlayer;
    PieceSlot expected;
    bool moved = !reach.empty();
    // CheckResult compares the whole list of shown steps, so those of earlier moves must be gone.
    game.shown.clear();
    if (player.isComputer)
        fault = ComputerMove(game, before, expected, moved);
    else if (moved)
        fault = ClickMove(game, reach);
    if (!fault.empty())
        return fault;
    // For a computer, moved is now the answer of the rules' search, which must not come up empty
    // while the list holds moves. A human without a move gets here with no click made.
    if (!moved) {
        if (!reach.empty())
            return "the rules' search found no move among " + std::to_string(reach.size());
        ++figures.blocked;
        over = true;
        return {};
    }
    ++figures.moves;
    fault = CheckResult(game, before, piecesBefore, mover, reach, player.isComputer ? &expected : nullptr);
    if (fault.empty() && !game.active) {
        ++figures.wins;
        over = true;
    }
    return fault;
}

// The rules' search first, then the engine's from the same place in the
// random sequence. A player without a move must leave the game as it was.
std::string SoakRun::ComputerMove(CheckingGame& game, const CellGrid& before, PieceSlot& expected, bool& moved)
{
    Player& player = *game.currentPlayer;
    // Both searches must meet the same tie-breaks, or equally good moves could be settled
    // differently and the comparison would mean nothing.
    const std::uint64_t start = TieBreaks::Position();
    moved = ReferenceSearch(player).Choose(expected);
    const std::uint64_t draws = TieBreaks::Position() - start;
    if (game.board.cells != before.cells)
        return "the rules' search left a trace on the board";
    TieBreaks::Rewind(start);
    // Taken after the rules' search, so that any difference found later comes from the engine
    // alone.
    const GameSnapshot snapshot = GameSnapshot::Take(game);
    player.PlayComputerMove();
    const std::uint64_t engineDraws = TieBreaks::Position() - start;
    // A different number of draws shows that the searches saw different ties, even where they
    // happen to pick the same move.
    if (engineDraws != draws)
        return "the search drew " + std::to_string(engineDraws) + " tie-breaks where the rules draw " +
               std::to_string(draws);
    // A move that was made is judged by CheckResult.
    if (moved)
        return {};
    GameSnapshot after = GameSnapshot::Take(game);
    // A search leaves its depth counter at the full depth, and nothing else.
    const std::size_t mover = static_cast<std::size_t>(game.currentNumber - 1);
    GameSnapshot::Search& search = after.players[mover].search;
    // Only a counter at the full depth is set back to its old value; any other change stays in the
    // copy and is reported.
    if (search.remaining == search.depth)
        search.remaining = snapshot.players[mover].search.remaining;
    const std::string changed = snapshot.FirstDifference(after);
    return changed.empty() ? std::string() : "a player without a move changed " + changed;
}

// Works out the move from the board alone and then holds the piece records, the move list, the
// path, the shown steps and the turn against it. expected is null for a human's move, which has no
// single right choice.
std::string SoakRun::CheckResult(CheckingGame& game, const CellGrid& before,
                                 const std::vector<std::vector<CellPos>>& piecesBefore, std::int8_t mover,
                                 const std::vector<Reach>& reach, const PieceSlot* expected)
{
    std::vector<std::size_t> changed;
    // Stops at the shorter of the two boards, so a changed size is reported below instead of being
    // read past its end.
    for (std::size_t i = 0; i < before.cells.size() && i < game.board.cells.size(); ++i)
        if (before.cells[i] != game.board.cells[i])
            changed.push_back(i);
    const auto number = static_cast<std::uint8_t>(mover);
    const auto square = [&](std::size_t i) {
        // Cells lie row by row: on a board 8 wide, index 19 is x = 3, y = 2.
        return CellPos{static_cast<std::int32_t>(i) % before.width, static_cast<std::int32_t>(i) / before.width};
    };
    if (game.board.cells.size() != before.cells.size() || changed.size() != 2)
        return "a move changed " + std::to_string(changed.size()) + " cells of the board";
    CellPos origin = square(changed[0]);
    CellPos to = square(changed[1]);
    // The changed cells come in board order, not in the order of the move. A piece that moves to a
    // lower index has its target first, so the two are swapped.
    if (before.Get(origin.x, origin.y) != number)
        std::swap(origin, to);
    if (before.Get(origin.x, origin.y) != number || game.board.Get(origin.x, origin.y) != CELL_EMPTY ||
        before.Get(to.x, to.y) != CELL_EMPTY || game.board.Get(to.x, to.y) != number)
        return "the board changed at " + At(origin) + " and " + At(to) + " by no move of player " +
               std::to_string(mover);

    const std::string agree = CheckPiecesAgree(game);
    if (!agree.empty())
        return agree;
    const std::vector<std::vector<CellPos>> piecesAfter = PiecesOf(game);
    const std::vector<CellPos>& moverBefore = piecesBefore[static_cast<std::size_t>(mover - 1)];
    const std::vector<CellPos>& moverAfter = piecesAfter[static_cast<std::size_t>(mover - 1)];
    // Stays -1 if no record changed. No listed move has that slot, so the search in reach below
    // then fails and reports it.
    std::int32_t moved = -1;
    for (std::size_t i = 0; i < moverBefore.size(); ++i) {
        if (!(moverBefore[i] == moverAfter[i])) {
            // Exactly one slot may change, from origin to target, so pieces keep their slots for
            // the whole game.
            if (moved >= 0 || !(moverBefore[i] == origin) || !(moverAfter[i] == to))
                return "player " + std::to_string(mover) + " piece records changed beyond the move";
            moved = static_cast<std::int32_t>(i);
        }
    }
    for (std::size_t j = 0; j < piecesBefore.size(); ++j)
        if (j != static_cast<std::size_t>(mover - 1) && piecesBefore[j] != piecesAfter[j])
            return "player " + std::to_string(j + 1) + " pieces changed on another player's move";
    const auto listed = std::find_if(reach.begin(), reach.end(),
                                     [&](const Reach& r) { return r.piece == moved && r.to == to; });
    if (listed == reach.end())
        return "the move " + At(origin) + " to " + At(to) + " was not in the mover's list";
    // A move to a neighbouring square is no jump and does not count towards the longest chain.
    if (Distance(origin, to) > 1)
        figures.longestChain = std::max(figures.longestChain, listed->depth);
    // The slot and the square must both match: a legal move is not enough for a computer, it has
    // to be the one the rules pick.
    if (expected != nullptr && (expected->index != moved || !(CellPos{expected->x, expected->y} == to)))
        return "the computer moved piece " + std::to_string(moved) + " to " + At(to) + " where the rules pick piece " +
               std::to_string(expected->index) + " to " + At({expected->x, expected->y});

    // The live board already shows the move, so the path is rebuilt on a copy of the board before
    // it.
    CellGrid scratch;
    scratch.Assign(before);
    MoveList list;
    scratch.GenerateMoves(origin, list, game.settings.diagonalMoves);
    Path path;
    if (!BuildPath(scratch, list, to, path))
        return "no path for the move " + At(origin) + " to " + At(to);
    // The depth comes from the list made before the move, which ties that list to the path built
    // now.
    const std::string pathFault = CheckPath(before, origin, to, listed->depth, path, game.settings.diagonalMoves != 0);
    if (!pathFault.empty())
        return pathFault;
    if (game.players[mover - 1].isComputer && game.shown != ExpectedShows(game, path, mover))
        return "the move " + At(origin) + " to " + At(to) + " was shown other than along its path";

    if (game.hasSelection != 0 || game.moves.nodes.count != 0)
        return "a selection is left after the move";
    const Player& player = game.players[mover - 1];
    // A win needs every piece of the mover on one of its own target cells.
    bool allHome = true;
    for (std::int32_t i = 0; i < player.pieceCount; ++i)
        allHome = allHome && game.targetLayout.Get(player.pieces[i].x, player.pieces[i].y) == number;
    if (game.active) {
        // Numbers start at 1, so with three players 1 is followed by 2, 2 by 3, and 3 % 3 + 1 = 1
        // closes the round.
        const std::int32_t next = mover % game.settings.playerCount + 1;
        if (allHome)
            return "player " + std::to_string(mover) + " filled its targets and the game went on";
        if (game.currentNumber != next || game.currentPlayer != &game.players[next - 1])
            return "the turn went from " + std::to_string(mover) + " to " + std::to_string(game.currentNumber);
    } else if (!allHome || game.currentNumber != mover) {
        // A won game keeps the winner as the current player, so a turn that moved on is a fault
        // here as well.
        return "the game ended after a move of player " + std::to_string(mover) + " without its win";
    }
    return {};
}

// Tries one broken map in the middle of a game. The load must fail and leave the running game
// exactly as it was.
std::string SoakRun::CheckRefusedLoad(CheckingGame& game, const GeneratedMap& map)
{
    // The first two entries are equal texts, and only the index tells a missing file from an empty
    // one. Lines count from 0, so index 1 is the line after the name. The last variant announces
    // one piece more than the generator placed.
    const std::array<std::string, 8> broken = {
        std::string(),                                // no file at all
        "",                                           // an empty file
        map.text.substr(0, map.text.find('\n') + 1),  // the name line only
        ReplaceLine(map.text, 1, "21"),
        ReplaceLine(map.text, 2, "1"),
        ReplaceLine(map.text, 3, "5"),
        ReplaceLine(map.text, 3, "0"),
        ReplaceLine(map.text, 4, std::to_string(map.piecesPerPlayer + 1)),
    };
    const std::size_t variant = std::uniform_int_distribution<std::size_t>(0, broken.size() - 1)(generator.Random());
    // An earlier call may have left a file behind, so the missing file has to be made missing.
    if (variant == 0)
        refusedFile.Remove();
    else
        refusedFile.Write(broken[variant]);
    const GameSnapshot snapshot = GameSnapshot::Take(game);
    if (game.LoadMap(refusedFile.Path()))
        return "broken map variant " + std::to_string(variant) + " was loaded";
    ++figures.refusedLoads;
    const std::string changed = snapshot.FirstDifference(GameSnapshot::Take(game));
    return changed.empty() ? std::string()
                           : "refusing broken map variant " + std::to_string(variant) + " changed " + changed;
}

// Draws new kinds between two moves, so a seat can pass from human to computer or back while the
// game runs. The settings must hold all four kinds, but only players on the map are checked for
// theirs.
std::string SoakRun::CheckKindChange(CheckingGame& game)
{
    std::array<std::int32_t, 4> kinds{};
    for (std::int32_t& kind : kinds)
        kind = std::bernoulli_distribution(HUMAN_SHARE)(generator.Random()) ? 0 : 1;
    game.ApplyPlayerKinds(kinds);
    if (game.settings.playerKinds != kinds)
        return "the new player kinds were not stored";
    for (std::int32_t j = 0; j < game.playerTotal; ++j)
        if (game.players[j].isComputer != kinds[static_cast<std::size_t>(j)])
            return "player " + std::to_string(j + 1) + " did not take its new kind";
    return {};
}
