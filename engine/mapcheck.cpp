/*
 * Checks a map before play and reports faults and distances. CheckMap first sends the map through
 * its own text and the loader, then takes the players' pieces off the board and looks at one
 * player at a time. For each piece a breadth-first search finds the squares it can reach, with
 * jumps for reachability and with single steps for distance. The step distances form a cost matrix
 * whose least matching is the player's total. Faults decide whether the map passes; unequal totals
 * are reported but do not fail it.
 */
#include "mapcheck.h"

#include "directiontable.h"
#include "platform/textfile.h"

#include <algorithm>
#include <deque>
#include <limits>

namespace {

constexpr std::int32_t UNREACHED = -1;

// The bound is the map's own player count, so in a two-player map a cell of code 3 stays on the
// board and acts as a stone.
bool IsPlayer(std::uint8_t code, std::int32_t players)
{
    return code >= 1 && code <= players;
}

// The board of a new game with the players' pieces taken off: the squares and
// the stones, which pieces may jump over but never stand on.
void EmptyBoard(const GameMap& map, CellGrid& board)
{
    board.Assign(map.start);
    for (std::uint8_t& cell : board.cells)
        if (IsPlayer(cell, map.playerCount))
            cell = CELL_EMPTY;
}

// The moves from `from` to every square, counted in moves: single steps when
// `jumps` is off, else steps and chains of jumps, each jump passing a stone.
std::vector<std::int32_t> Moves(const CellGrid& board, CellPos from, bool jumps, std::int32_t diagonal)
{
    std::vector<std::int32_t> depth(board.cells.size(), UNREACHED);
    const auto index = [&board](CellPos p) { return std::size_t(p.y) * std::size_t(board.width) + std::size_t(p.x); };
    std::deque<CellPos> queue{from};
    // The starting square counts as reached at depth 0, so a piece that already stands on its
    // target passes.
    depth[index(from)] = 0;
    while (!queue.empty()) {
        const CellPos at = queue.front();
        queue.pop_front();
        const auto reach = [&](CellPos to) {
            // Neighbours may lie off the board, so the cell is asked before the index is computed;
            // this relies on Get not answering CELL_EMPTY there.
            if (board.Get(to.x, to.y) == CELL_EMPTY && depth[index(to)] == UNREACHED) {
                depth[index(to)] = depth[index(at)] + 1;
                queue.push_back(to);
            }
        };
        for (const Direction& d : DirectionTable)
            reach({at.x + d.dx, at.y + d.dy});
        if (!jumps)
            continue;
        for (std::size_t i = std::size_t(FirstJumpDirection(diagonal)); i < DirectionTable.size(); ++i) {
            const Direction& d = DirectionTable[i];
            // In the signed type codes from 128 up turn negative, so they are not something to
            // jump over. The landing square must still be empty, which `reach` checks.
            if (static_cast<std::int8_t>(board.Get(at.x + d.dx, at.y + d.dy)) > 0)
                reach({at.x + 2 * d.dx, at.y + 2 * d.dy});
        }
    }
    return depth;
}

// Squares come out row by row; this order fixes which row and column of the cost matrix a piece
// and a target get.
std::vector<CellPos> SquaresOf(const CellGrid& layout, std::uint8_t code)
{
    std::vector<CellPos> squares;
    for (std::int32_t y = 0; y < layout.height; ++y) {
        for (std::int32_t x = 0; x < layout.width; ++x)
            if (layout.Get(x, y) == code)
                squares.push_back({x, y});
    }
    return squares;
}

// The least total of a square matrix's rows matched one to one with its
// columns (the Hungarian method, by potentials).
std::int64_t LeastMatching(const std::vector<std::vector<std::int64_t>>& cost)
{
    const std::size_t n = cost.size();
    // A quarter of the maximum leaves room for the additions and subtractions below without
    // overflow.
    constexpr std::int64_t INF = std::numeric_limits<std::int64_t>::max() / 4;
    std::vector<std::int64_t> u(n + 1), v(n + 1);
    std::vector<std::size_t> rowOf(n + 1), way(n + 1);
    for (std::size_t row = 1; row <= n; ++row) {
        // Column 0 stands in for the row being placed, so the search and the walk back need no
        // special case for it.
        rowOf[0] = row;
        std::size_t column = 0;
        std::vector<std::int64_t> least(n + 1, INF);
        std::vector<bool> used(n + 1, false);
        do {
            used[column] = true;
            const std::size_t r = rowOf[column];
            std::int64_t delta = INF;
            std::size_t next = 0;
            for (std::size_t c = 1; c <= n; ++c) {
                if (used[c])
                    continue;
                // What the pair costs beyond the potentials already paid; `way` remembers the
                // column from which this least value came.
                const std::int64_t reduced = cost[r - 1][c - 1] - u[r] - v[c];
                if (reduced < least[c]) {
                    least[c] = reduced;
                    way[c] = column;
                }
                if (least[c] < delta) {
                    delta = least[c];
                    next = c;
                }
            }
            // Shifting the potentials by delta keeps matched pairs at reduced cost zero and brings
            // the next column to zero as well.
            for (std::size_t c = 0; c <= n; ++c) {
                if (used[c]) {
                    u[rowOf[c]] += delta;
                    v[c] -= delta;
                } else {
                    least[c] -= delta;
                }
            }
            column = next;
        } while (rowOf[column] != 0);
        // Walks back from the free column, moving each row one place along the chain until the new
        // row has a column.
        do {
            const std::size_t previous = way[column];
            rowOf[column] = rowOf[previous];
            column = previous;
        } while (column != 0);
    }
    // Column 0 is used in each round, so v[0] has gone down by every delta, and their sum is the
    // least total.
    return -v[0];
}

// The reference points into the vector, so fill it in before adding another fault.
MapCheck::Fault& Add(MapCheck& check, MapCheck::Fault::Kind kind, std::int32_t player = 0)
{
    MapCheck::Fault& fault = check.faults.emplace_back();
    fault.kind = kind;
    fault.player = player;
    return fault;
}

// Uses the real writer and reader rather than rules of its own, so it follows any change in them.
// A map can be accepted and still differ: a name of 70 bytes comes back with 63.
void CheckLoader(const GameMap& map, MapCheck& check)
{
    const std::string text = map.Text();
    TextFile file;
    file.OpenBytes(text);
    GameMap read;
    std::string why = read.Read(file);
    if (!why.empty())
        Add(check, MapCheck::Fault::LOADER_REFUSES).text = why;
    else if (!(read == map))
        Add(check, MapCheck::Fault::READS_BACK_OTHER);
}

void CheckPlayer(const GameMap& map, const CellGrid& board, std::int32_t player, MapCheck& check)
{
    const auto code = static_cast<std::uint8_t>(player);
    const std::vector<CellPos> starts = SquaresOf(map.start, code);
    const std::vector<CellPos> targets = SquaresOf(map.target, code);
    const auto starts1 = std::int32_t(SquaresOf(map.start, 1).size());
    MapCheck::Spread spread{player, std::int32_t(starts.size()), std::int32_t(targets.size())};
    if (starts.size() != targets.size()) {
        MapCheck::Fault& fault = Add(check, MapCheck::Fault::COUNTS_DIFFER, player);
        fault.starts = spread.starts;
        fault.targets = spread.targets;
    } else if (spread.starts != starts1) {
        MapCheck::Fault& fault = Add(check, MapCheck::Fault::PIECES_DIFFER, player);
        fault.starts = spread.starts;
        fault.firstStarts = starts1;
    }
    bool allStep = true;
    std::vector<std::vector<std::int64_t>> cost;
    for (const CellPos& from : starts) {
        // Diagonal jumps are tried first. A piece that fails with them gets a single fault, and
        // one that fails only without them is reported with diagonal 0.
        for (std::int32_t diagonal : {1, 0}) {
            const std::vector<std::int32_t> reached = Moves(board, from, true, diagonal);
            const bool reaches = std::any_of(targets.begin(), targets.end(), [&](CellPos t) {
                return reached[std::size_t(t.y) * std::size_t(board.width) + std::size_t(t.x)] != UNREACHED;
            });
            if (!reaches) {
                MapCheck::Fault& fault = Add(check, MapCheck::Fault::UNREACHABLE, player);
                fault.square = from;
                fault.diagonal = diagonal;
                break;  // without diagonal jumps it reaches less still
            }
        }
        const std::vector<std::int32_t> steps = Moves(board, from, false, 0);
        std::vector<std::int64_t>& row = cost.emplace_back();
        for (const CellPos& t : targets) {
            const std::int32_t d = steps[std::size_t(t.y) * std::size_t(board.width) + std::size_t(t.x)];
            // One pair without a stepping path is enough to leave the total at -1. Its -1 in the
            // matrix would otherwise count as cheaper than any real distance.
            allStep = allStep && d != UNREACHED;
            row.push_back(d);
        }
    }
    if (allStep && starts.size() == targets.size())
        spread.steps = std::int32_t(LeastMatching(cost));
    check.spreads.push_back(spread);
}

std::string FaultLine(const MapCheck::Fault& fault)
{
    const std::string player = "player " + std::to_string(fault.player);
    switch (fault.kind) {
    case MapCheck::Fault::LOADER_REFUSES: return "the loader refuses it: " + fault.text;
    case MapCheck::Fault::READS_BACK_OTHER: return "written and read again it is another map";
    case MapCheck::Fault::COUNTS_DIFFER:
        return player + " has " + std::to_string(fault.starts) + " start squares and " + std::to_string(fault.targets) +
               " target squares";
    case MapCheck::Fault::PIECES_DIFFER:
        return player + " has " + std::to_string(fault.starts) + " pieces, player 1 has " +
               std::to_string(fault.firstStarts);
    case MapCheck::Fault::UNREACHABLE:
        return "the piece of " + player + " on " + SquareName(fault.square) + " reaches no target square of its own" +
               (fault.diagonal != 0 ? "" : " without diagonal jumps");
    }
    return {};
}

}  // namespace

// A total of -1 is unknown and never counts as even, not even when all players have it. With no
// spreads this is true, so Lines asks only when there are some.
bool MapCheck::Even() const
{
    return std::all_of(
        spreads.begin(), spreads.end(),
        [this](const Spread& s) { return s.steps >= 0 && s.steps == spreads.front().steps; });
}

std::vector<std::string> MapCheck::Lines() const
{
    std::vector<std::string> lines;
    for (const Fault& fault : faults)
        lines.push_back("fault: " + FaultLine(fault));
    for (const Spread& s : spreads) {
        lines.push_back("player " + std::to_string(s.player) + ": " + std::to_string(s.starts) + " starts, " +
                        std::to_string(s.targets) + " targets, " +
                        (s.steps >= 0 ? std::to_string(s.steps) + " steps apart" : "no step count"));
    }
    if (!spreads.empty())
        lines.push_back(Even() ? "the players have equally far to go" : "unfair: the players have unequally far to go");
    lines.push_back(Passes() ? "passes" : std::to_string(faults.size()) + " fault" + (faults.size() == 1 ? "" : "s"));
    return lines;
}

MapCheck CheckMap(const GameMap& map)
{
    MapCheck check;
    CheckLoader(map, check);
    CellGrid board;
    EmptyBoard(map, board);
    // The loader's refusal does not end the check, so the player count may still be out of range
    // here and is capped at 4.
    for (std::int32_t player = 1; player <= std::min(map.playerCount, MAX_PLAYERS); ++player)
        CheckPlayer(map, board, player, check);
    return check;
}
