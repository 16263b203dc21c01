/*
 * Holds one position that a search changes and restores move by move instead of copying it. Load
 * fills everything from the game; after that Make alters cells, piece lists, counts and hashes by
 * just what one move touches, and Unmake is the same step backwards. Generate and the counting
 * methods read that state and the goal fields, so they need a Load that returned true. Left stores
 * its results by piece hash, and Load empties that store when it rebuilds the fields.
 */
#include "strongboard.h"

#include "engine/cgame.h"
#include "engine/directiontable.h"

#include <algorithm>

namespace {

// splitmix64: fixed keys, so a position hashes the same in every run.
std::uint64_t Mix(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

// The table is filled on the first call and shared by all boards. Both numbers count from 0, and a
// cell of CAPACITY or more would run into the next player's keys: player 1, cell 5 reads entry
// CAPACITY + 5.
std::uint64_t StrongBoard::Key(int player, int cell)
{
    static const std::vector<std::uint64_t> keys = [] {
        std::vector<std::uint64_t> all(std::size_t(MAX_PLAYERS) * CAPACITY);
        std::uint64_t state = 0;
        for (std::uint64_t& key : all)
            key = Mix(state);
        return all;
    }();
    return keys[std::size_t(player) * CAPACITY + std::size_t(cell)];
}

bool StrongBoard::Load(const CGame& game)
{
    const CellGrid& grid = game.board;
    if (grid.width > MAX_BOARD_WIDTH || grid.height > MAX_BOARD_HEIGHT || game.playerTotal < 1 ||
        game.playerTotal > MAX_PLAYERS)
        return false;
    playerCount = game.playerTotal;
    SetWidth(grid.width);
    const int size = stride * (grid.height + 2 * BORDER);
    cells.assign(std::size_t(size), CELL_NONE);
    slotAt.assign(std::size_t(size), 0);
    targetOf.assign(std::size_t(size), 0);
    seen.assign(std::size_t(size), 0);

    // Generate raises the stamp before using it, so the first one is 1 and does not match the
    // zeros just put in seen.
    stamp = 0;
    std::vector<GoalField::Kind> kinds(std::size_t(size), GoalField::NO_SQUARE);
    for (std::int32_t y = 0; y < grid.height; ++y) {
        for (std::int32_t x = 0; x < grid.width; ++x) {
            const int cell = Index(x, y);
            const std::uint8_t code = grid.Get(x, y);
            cells[std::size_t(cell)] = code;
            const std::uint8_t target = game.targetLayout.Get(x, y);
            if (target >= 1 && target <= playerCount)
                targetOf[std::size_t(cell)] = target;
            // A cell with a piece counts as a plain square, so kinds describes the bare map. It
            // stays equal while pieces move, which lets later loads keep the goal fields.
            if (code == CELL_EMPTY || code <= playerCount)
                kinds[std::size_t(cell)] = GoalField::SQUARE;
            else if (code != CELL_NONE)
                kinds[std::size_t(cell)] = GoalField::HURDLE;
        }
    }
    const std::int32_t diagonal = game.settings.diagonalMoves;
    firstJump = FirstJumpDirection(diagonal);
    for (std::size_t d = 0; d < DirectionTable.size(); ++d)
        offset[d] = DirectionTable[d].dy * stride + DirectionTable[d].dx;
    const bool rebuild = kinds != builtKinds || targetOf != builtTargets || diagonal != builtDiagonal;
    for (int p = 0; p < MAX_PLAYERS; ++p) {
        std::vector<int>& own = pieces[std::size_t(p)];
        own.clear();
        home[std::size_t(p)] = 0;
        holding[std::size_t(p)].fill(0);
        piecesHash[std::size_t(p)] = 0;
        // Players not in the game keep no pieces, zero counts and a zero hash, so Hash and
        // Blocking can combine all four entries without asking how many play.
        if (p >= playerCount)
            continue;
        GoalField& field = goal[std::size_t(p)];
        if (rebuild) {
            known[std::size_t(p)].assign(std::size_t(1) << KNOWN_BITS, Known{});
            std::vector<std::uint8_t> isTarget(std::size_t(size), 0);
            for (int cell = 0; cell < size; ++cell)
                isTarget[std::size_t(cell)] = targetOf[std::size_t(cell)] == p + 1 ? 1 : 0;
            field.Build(kinds, isTarget, stride, diagonal);
        }
        // Left subtracts this sum, so a player whose pieces fill all its targets has 0 moves left;
        // targets worth 0, 1 and 2 give 3.
        best[std::size_t(p)] = 0;
        for (int cell : field.Targets())
            best[std::size_t(p)] += field.At(cell);
        const Player& player = game.players[p];
        for (std::int32_t i = 0; i < player.pieceCount; ++i) {
            const int cell = Index(player.pieces[i].x, player.pieces[i].y);
            slotAt[std::size_t(cell)] = std::uint16_t(i);
            own.push_back(cell);
            piecesHash[std::size_t(p)] ^= Key(p, cell);
        }
    }
    squareCount = std::int32_t(std::count(kinds.begin(), kinds.end(), GoalField::SQUARE));
    builtKinds = std::move(kinds);
    builtTargets = targetOf;
    builtDiagonal = diagonal;
    // Builds from scratch the totals that Make later adjusts, so both must sort pieces alike. A
    // piece of code 2 on a target of player number 1 goes to holding[1][0].
    for (int cell = 0; cell < size; ++cell) {
        const std::uint8_t owner = targetOf[std::size_t(cell)];
        const std::uint8_t code = cells[std::size_t(cell)];
        if (owner == 0 || code == CELL_EMPTY || code > playerCount)
            continue;
        if (code == owner)
            ++home[std::size_t(owner - 1)];
        else
            ++holding[std::size_t(code - 1)][std::size_t(owner - 1)];
    }
    return true;
}

void StrongBoard::Generate(int player, std::vector<StrongMove>& moves)
{
    for (int origin : pieces[std::size_t(player)]) {
        const std::uint16_t from = std::uint16_t(origin);
        for (int d = 0; d < 8; ++d) {
            const int to = origin + offset[std::size_t(d)];
            if (cells[std::size_t(to)] == CELL_EMPTY)
                moves.push_back({from, std::uint16_t(to)});
        }
        // Depth first from the origin; the piece stays on it, so no chain lands there.
        ++stamp;
        pending.clear();
        pending.push_back(origin);
        while (!pending.empty()) {
            const int at = pending.back();
            pending.pop_back();
            for (int d = firstJump; d < 8; ++d) {
                const int over = at + offset[std::size_t(d)];
                const std::uint8_t hurdle = cells[std::size_t(over)];
                const int landing = over + offset[std::size_t(d)];
                // The hurdle is tested first, so a landing is read only when the cell before it is
                // on the board, not from further out in the border.
                if (hurdle == CELL_EMPTY || hurdle == CELL_NONE || cells[std::size_t(landing)] != CELL_EMPTY ||
                    seen[std::size_t(landing)] == stamp)
                    continue;
                seen[std::size_t(landing)] = stamp;
                moves.push_back({from, std::uint16_t(landing)});
                pending.push_back(landing);
            }
        }
    }
}

// The path between the cells is not checked, so the move must have been generated for this same
// position. A default StrongMove has equal cells and is refused at once. With player -1 and except
// 0, a piece of code 1 is refused.
bool StrongBoard::Movable(StrongMove move, int player, int except) const
{
    const std::uint8_t code = cells[move.from];
    if (move.from == move.to || code == CELL_EMPTY || code > playerCount || cells[move.to] != CELL_EMPTY)
        return false;
    return player >= 0 ? code == player + 1 : code != except + 1;
}

// Needs a piece on the origin and an empty destination, and tests neither. The piece keeps its
// slot, so the order of the list survives.
void StrongBoard::Make(StrongMove move)
{
    const std::uint8_t code = cells[move.from];
    const int p = code - 1;
    const std::uint16_t slot = slotAt[move.from];
    pieces[std::size_t(p)][slot] = move.to;
    slotAt[move.to] = slot;
    cells[move.to] = code;
    cells[move.from] = CELL_EMPTY;
    piecesHash[std::size_t(p)] ^= Key(p, move.from) ^ Key(p, move.to);
    if (const std::uint8_t owner = targetOf[move.from]; owner == code)
        --home[std::size_t(p)];
    else if (owner != 0)
        --holding[std::size_t(p)][std::size_t(owner - 1)];
    if (const std::uint8_t owner = targetOf[move.to]; owner == code)
        ++home[std::size_t(p)];
    else if (owner != 0)
        ++holding[std::size_t(p)][std::size_t(owner - 1)];
}

// Moves must be taken back last first, so that the piece is still on its destination and its
// origin is empty. XOR with the same two keys then restores the old hash exactly.
void StrongBoard::Unmake(StrongMove move)
{
    Make({move.to, move.from});
}

StrongBoard::Remaining StrongBoard::Left(int player)
{
    const std::uint64_t key = piecesHash[std::size_t(player)];
    // The top 16 bits choose one of 65536 entries and the whole key is compared, so layouts with
    // different hashes may replace each other here but are not confused.
    Known& slot = known[std::size_t(player)][std::size_t(key >> (64 - KNOWN_BITS))];
    if (slot.key == key)
        return slot.left;
    const std::uint8_t code = std::uint8_t(player + 1);
    const GoalField& field = goal[std::size_t(player)];
    Remaining left;
    left.moves = -best[std::size_t(player)];
    int outside[CAPACITY];
    std::size_t outsideCount = 0;
    for (int cell : pieces[std::size_t(player)])
        if (targetOf[std::size_t(cell)] == code)
            left.moves += field.At(cell);
        else
            outside[outsideCount++] = cell;
    // Every target is scanned, an open one counting its square's value and a
    // filled one UNREACHABLE, which no shortest way then takes: the rows stay
    // contiguous, so the loop below runs on whole vectors of targets.
    const std::vector<int>& targets = field.Targets();
    const std::size_t count = targets.size();
    constexpr std::int16_t FILLED = GoalField::UNREACHABLE;
    std::array<std::int16_t, CAPACITY> value;
    std::array<std::int16_t, CAPACITY> closed;
    for (std::size_t j = 0; j < count; ++j) {
        const bool filled = cells[std::size_t(targets[j])] == code;
        value[j] = filled ? FILLED : std::int16_t(field.At(targets[j]));
        closed[j] = filled ? FILLED : 0;
    }
    // Each piece on its way to its best open target, and each open target
    // reached by its nearest piece: both are at most what filling every
    // target with a piece of its own takes, and the larger is taken. Early on
    // the pieces' count is the larger; at the end, with holes that several
    // pieces would make for, the targets' count is.
    std::int32_t byPieces = 0;
    std::array<std::int16_t, CAPACITY> byTarget;
    std::fill_n(byTarget.begin(), count, FILLED);
    for (std::size_t i = 0; i < outsideCount; ++i) {
        const std::int16_t* moves = field.Row(outside[i]);
        std::int16_t shortest = FILLED;
        std::int16_t nearest = FILLED;
        for (std::size_t j = 0; j < count; ++j) {
            // The sum is cut back to 16 bits, so UNREACHABLE has to leave room for a row's entry
            // on top of it; a sum wrapped to a negative number would win every minimum.
            const std::int16_t way = std::int16_t(moves[j] + value[j]);
            shortest = std::min(shortest, way);
            nearest = std::min(nearest, std::int16_t(moves[j] + closed[j]));
            byTarget[j] = std::min(byTarget[j], way);
        }
        byPieces += shortest;
        left.farthest = std::max(left.farthest, std::int32_t(nearest));
    }
    std::int32_t byTargets = 0;
    // With no piece outside, byTarget still holds FILLED, and a player with fewer pieces than
    // targets would be charged that for each open one.
    for (std::size_t j = 0; j < count && outsideCount > 0; ++j)
        byTargets += closed[j] == 0 ? byTarget[j] : 0;
    // Say one piece outside needs 2 and 3 moves to open targets worth 0 and 1, another 3 and 5.
    // The ways are 2, 4 and 3, 6, so byPieces is 2 + 3 = 5 and byTargets 2 + 4 = 6. The 6 is
    // taken, and less a best of 1 leaves 5. The farthest is 3, as it leaves the targets' values
    // out.
    left.moves += std::max(byPieces, byTargets);
    slot = {key, left};
    return left;
}

std::int32_t StrongBoard::Farthest(int player) const
{
    std::int32_t farthest = 0;
    for (int cell : pieces[std::size_t(player)])
        farthest = std::max(farthest, goal[std::size_t(player)].At(cell));
    return farthest;
}

// The player's own entry stays 0, because a piece on its own target is counted in home instead.
std::int32_t StrongBoard::Blocking(int player) const
{
    const auto& held = holding[std::size_t(player)];
    return held[0] + held[1] + held[2] + held[3];
}

std::int32_t StrongBoard::Trapped(int player) const
{
    const std::uint8_t code = std::uint8_t(player + 1);
    if (PieceCount(player) - home[std::size_t(player)] == 0)
        return 0;
    std::int32_t trapped = 0;
    for (int cell : goal[std::size_t(player)].Targets()) {
        const std::uint8_t on = cells[std::size_t(cell)];
        if (on != code && on != CELL_EMPTY && on <= playerCount && !CanMove(cell))
            ++trapped;
    }
    return trapped;
}

// A player with 10 pieces and 8 home misses 2, so the holder must have exactly 2 pieces on its
// targets. These counts are compared before any piece is walked, and the lowest-numbered player
// that fits is returned.
int StrongBoard::KeptOut(int holder) const
{
    for (int p = 0; p < playerCount; ++p) {
        const std::int32_t missing = PieceCount(p) - home[std::size_t(p)];
        if (p == holder || missing == 0 || holding[std::size_t(holder)][std::size_t(p)] != missing ||
            Farthest(p) > WAITING_REACH)
            continue;
        const std::uint8_t owner = std::uint8_t(p + 1);
        if (std::all_of(pieces[std::size_t(holder)].begin(), pieces[std::size_t(holder)].end(),
                        [&](int cell) { return targetOf[std::size_t(cell)] != owner || CanMove(cell); }))
            return p;
    }
    return -1;
}

bool StrongBoard::CanMove(int cell) const
{
    for (int d = 0; d < 8; ++d) {
        const int over = cell + offset[std::size_t(d)];
        if (cells[std::size_t(over)] == CELL_EMPTY)
            return true;
        if (d >= firstJump && cells[std::size_t(over)] != CELL_NONE &&
            cells[std::size_t(over + offset[std::size_t(d)])] == CELL_EMPTY)
            return true;
    }
    return false;
}

// Whose turn it is has to be mixed in by the caller. Slots do not count either: two pieces of one
// player changing places give the same hash.
std::uint64_t StrongBoard::Hash() const
{
    return piecesHash[0] ^ piecesHash[1] ^ piecesHash[2] ^ piecesHash[3];
}
