/*
 * Picks and plays one move for the player to move, working on a bordered copy of the board.
 * ChooseMove first has Load fill the cells, piece lists and distance fields that the other methods
 * read. AddMoves then collects scored candidates, the list is thinned, BestFollowUp adds the
 * look-ahead and one of the near-best moves is taken. Trial moves are written straight into the
 * shared cells, so each has to be undone before the next is tried. ForEachMove keeps its chain
 * search in two member buffers, so a visitor must not start a second walk.
 */
#include "easysearch.h"

#include "engine/cgame.h"
#include "engine/directiontable.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Only a piece, of a player or of none, can be jumped over.
bool IsPiece(std::uint8_t code)
{
    return code != CELL_EMPTY && code != CELL_NONE;
}

}  // namespace

bool EasySearch::Load(const CGame& game)
{
    const CellGrid& grid = game.board;
    if (game.currentPlayer == nullptr || game.playerTotal < 1 || game.playerTotal > MAX_PLAYERS || grid.width < 1 ||
        grid.height < 1)
        return false;
    SetWidth(grid.width);
    const int size = stride * (grid.height + 2 * BORDER);
    cells.assign(std::size_t(size), CELL_NONE);
    ownHere.assign(std::size_t(size), 0);
    reached.assign(std::size_t(size), -1);
    std::vector<GoalField::Kind> kinds(std::size_t(size), GoalField::NO_SQUARE);
    std::vector<std::uint8_t> targetOf(std::size_t(size), 0);
    for (std::int32_t y = 0; y < grid.height; ++y) {
        for (std::int32_t x = 0; x < grid.width; ++x) {
            const int cell = Index(x, y);
            const std::uint8_t code = grid.Get(x, y);
            cells[std::size_t(cell)] = code;
            const std::uint8_t target = game.targetLayout.Get(x, y);
            // A target code above the player count stays 0, no target, so a nonzero code minus one
            // is a valid index into fields.
            if (target >= 1 && target <= game.playerTotal)
                targetOf[std::size_t(cell)] = target;
            // A beginner counts squares: every piece, of a player or of none,
            // stands on a square that counts as any other.
            if (code != CELL_NONE)
                kinds[std::size_t(cell)] = GoalField::SQUARE;
        }
    }
    const std::int32_t diagonal = game.settings.diagonalMoves;
    firstJump = FirstJumpDirection(diagonal);
    // The fields are remade only when their inputs differ from last time. A square counts the same
    // with or without a piece on it, so ordinary moves leave the fields valid.
    if (kinds != builtKinds || targetOf != builtTargets || diagonal != builtDiagonal) {
        for (int p = 0; p < game.playerTotal; ++p) {
            std::vector<std::uint8_t> isTarget(std::size_t(size), 0);
            for (int cell = 0; cell < size; ++cell)
                isTarget[std::size_t(cell)] = targetOf[std::size_t(cell)] == p + 1 ? 1 : 0;
            fields[std::size_t(p)].Build(kinds, isTarget, stride, diagonal);
        }
        builtKinds = std::move(kinds);
        builtTargets = std::move(targetOf);
        builtDiagonal = diagonal;
    }
    player = game.currentPlayer->number - 1;
    if (player < 0 || player >= game.playerTotal)
        return false;
    const Player& own = *game.currentPlayer;
    at.clear();
    for (std::int32_t i = 0; i < own.pieceCount; ++i) {
        at.push_back(Index(own.pieces[i].x, own.pieces[i].y));
        ownHere[std::size_t(at.back())] = 1;
    }
    blocker.assign(std::size_t(size), 0);
    blockers.clear();
    bool anyEmpty = false;
    bool anyOwn = false;
    for (int cell = 0; cell < size; ++cell) {
        const std::uint8_t code = cells[std::size_t(cell)];
        const bool target = builtTargets[std::size_t(cell)] == player + 1;
        // The upper bound leaves out pieces that belong to no player, as nobody could ever move
        // them away.
        blocker[std::size_t(cell)] = target && code != CELL_EMPTY && code <= game.playerTotal && code != player + 1;
        if (blocker[std::size_t(cell)] != 0)
            blockers.push_back(cell);
        anyEmpty = anyEmpty || (target && code == CELL_EMPTY);
        anyOwn = anyOwn || (target && code == player + 1);
    }
    // Only once its own pieces have come in: at the start the others have yet to set out.
    targetsTaken = anyOwn && !anyEmpty;
    shutIn = ShutIn();
    return true;
}

bool EasySearch::NearBlocker(int cell) const
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (const int near = cell + dy * stride + dx;
                near >= 0 && near < int(cells.size()) && blocker[std::size_t(near)] != 0)
                return true;
    return false;
}

bool EasySearch::OwnerNear(int cell) const
{
    const std::uint8_t owner = builtTargets[std::size_t(cell)];
    if (owner == 0 || owner == player + 1)
        return false;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (const int near = cell + dy * stride + dx;
                near >= 0 && near < int(cells.size()) && cells[std::size_t(near)] == owner)
                return true;
    return false;
}

bool EasySearch::CanMove(int cell) const
{
    // Entries before firstJump allow a step only, the later ones a jump as well. The border's
    // CELL_NONE is neither empty nor a piece, so a direction off the board fails before its second
    // cell is read.
    for (int i = 0; i < int(DirectionTable.size()); ++i) {
        const int step = DirectionTable[std::size_t(i)].dy * stride + DirectionTable[std::size_t(i)].dx;
        const std::uint8_t next = cells[std::size_t(cell + step)];
        if (next == CELL_EMPTY ||
            (i >= firstJump && IsPiece(next) && cells[std::size_t(cell + 2 * step)] == CELL_EMPTY))
            return true;
    }
    return false;
}

int EasySearch::ShutIn() const
{
    return int(std::count_if(
        blockers.begin(), blockers.end(), [this](int cell) { return !CanMove(cell); }));
}

std::int32_t EasySearch::ToOpenTarget(int cell, int from) const
{
    const GoalField& field = fields[std::size_t(player)];
    const std::vector<int>& targets = field.Targets();
    const std::int16_t* row = field.Row(cell);
    std::int32_t nearest = GoalField::UNREACHABLE;
    // The square the piece starts from counts as open, since moving away frees it, and so do
    // targets held by other players. With every target under its other pieces the result is
    // UNREACHABLE.
    for (std::size_t j = 0; j < targets.size(); ++j)
        if (ownHere[std::size_t(targets[j])] == 0 || targets[j] == from)
            nearest = std::min<std::int32_t>(nearest, row[j]);
    return nearest;
}

std::int32_t EasySearch::Advance(int from, int to, std::int32_t open) const
{
    const GoalField& field = fields[std::size_t(player)];
    // Going from distance 5 to 3 while the nearest open target goes from 6 moves away to 4 gives 2
    // * 2 + 2 = 6.
    return AREA_WEIGHT * (field.At(from) - field.At(to)) + (open - ToOpenTarget(to, from));
}

// The bonuses go only to a score already above 0, so they never turn a losing move into a gain. A
// piece waiting outside a full area gets none: with STAND_BACK at 6, coming in from 9 to 7 gives 3
// - 1 = 2, and backing off from 2 to 4 gives 4 - 2 = 2.
std::int32_t EasySearch::Gain(int from, int to, std::int32_t open, const Leaving& leaving) const
{
    const GoalField& field = fields[std::size_t(player)];
    // Nothing to fill: nearer the waiting ring is better, from either side.
    if (targetsTaken && field.At(from) > 0)
        return std::abs(field.At(from) - STAND_BACK) - std::abs(field.At(to) - STAND_BACK);
    std::int32_t score = Advance(from, to, open);
    if (leaving.near) {
        // Out of that player's area counts as well when no way leads home yet:
        // from a corner of it the way may first go sideways.
        if (leaving.stuck) {
            const GoalField& theirs = fields[std::size_t(builtTargets[std::size_t(from)] - 1)];
            score += std::max(0, theirs.At(to) - theirs.At(from));
        }
        // For a stuck piece, a move scoring 0 that goes from -1 to 0 in the other player's field
        // has become 1 here; it ends at 21, or 24 if the piece is hindmost.
        if (score > 0)
            score += LEAVE_BONUS;
    }
    return leaving.hindmost && score > 0 ? score + HINDMOST_BONUS : score;
}

EasySearch::Leaving EasySearch::LeavingFrom(int from, std::int32_t open, bool hindmost)
{
    Leaving leaving{hindmost, OwnerNear(from), false};
    if (leaving.near) {
        bool advances = false;
        ForEachMove(from, [&](int to) { advances = advances || Advance(from, to, open) > 0; });
        leaving.stuck = !advances;
    }
    return leaving;
}

// A visitor may change cells but has to put them back before it returns, because the walk goes on
// reading them.
template <class Visit>
void EasySearch::ForEachMove(int from, Visit&& visit)
{
    for (const Direction& d : DirectionTable)
        if (const int to = from + d.dy * stride + d.dx; cells[std::size_t(to)] == CELL_EMPTY)
            visit(to);
    // The chains hop by hop: a landing is listed once, at the fewest hops that reach it.
    frontier.assign(1, from);
    reached[std::size_t(from)] = 0;
    std::size_t begin = 0;
    for (int hop = 1; hop <= MAX_HOPS; ++hop) {
        // The entries from begin to end are the landings of the previous hop. The end is fixed
        // first because new landings are appended to the same vector inside the loop.
        const std::size_t end = frontier.size();
        for (std::size_t k = begin; k < end; ++k) {
            for (int i = firstJump; i < int(DirectionTable.size()); ++i) {
                const int step = DirectionTable[std::size_t(i)].dy * stride + DirectionTable[std::size_t(i)].dx;
                const int over = frontier[k] + step;
                const int to = over + step;
                if (!IsPiece(cells[std::size_t(over)]) || cells[std::size_t(to)] != CELL_EMPTY ||
                    reached[std::size_t(to)] >= 0)
                    continue;
                reached[std::size_t(to)] = hop;
                frontier.push_back(to);
                // A landing beside the start is a step already listed.
                if (Distance(Square(to), Square(from)) > 1)
                    visit(to);
            }
        }
        begin = end;
    }
    // Only cells in frontier were marked, so this restores the -1 everywhere, which the next walk
    // relies on.
    for (const int cell : frontier)
        reached[std::size_t(cell)] = -1;
}

std::int32_t EasySearch::Hindmost() const
{
    const GoalField& field = fields[std::size_t(player)];
    // Starting at 0 leaves out pieces on targets, which count 0 or less. Once all are home the
    // callers' test for behind > 0 fails and no piece earns the hindmost bonus.
    std::int32_t behind = 0;
    for (const int cell : at)
        behind = std::max(behind, field.At(cell));
    return behind;
}

void EasySearch::AddMoves(std::int32_t piece, int from, bool hindmost)
{
    const std::int32_t open = ToOpenTarget(from, from);
    const Leaving leaving = LeavingFrom(from, open, hindmost);
    ForEachMove(from, [&](int to) {
        std::int32_t score = Gain(from, to, open, leaving);
        bool frees = false;
        // The trial changes cells alone, the only board data CanMove reads; ownHere and at keep
        // the old position. A move scoring 24 that shuts a piece in drops to -1.
        if (!blockers.empty()) {
            cells[std::size_t(from)] = CELL_EMPTY;
            cells[std::size_t(to)] = std::uint8_t(player + 1);
            const int after = ShutIn();
            cells[std::size_t(to)] = CELL_EMPTY;
            cells[std::size_t(from)] = std::uint8_t(player + 1);
            // A piece shut in on a target never leaves it: worse than a move that gains nothing.
            if (after > shutIn)
                score = std::min(score, -1);
            frees = after < shutIn;
        }
        candidates.push_back({piece, to, score, 0, NearBlocker(from), frees});
    });
}

// Makes the first move in cells, ownHere and at together, scores the second moves of all pieces,
// and undoes it with the same lambda reversed. targetsTaken and the blockers stay as Load found
// them, and second moves are not tested for shutting a piece in.
std::int32_t EasySearch::BestFollowUp(std::int32_t piece, int to)
{
    const int from = at[std::size_t(piece)];
    const auto move = [&](int a, int b) {
        cells[std::size_t(a)] = CELL_EMPTY;
        cells[std::size_t(b)] = std::uint8_t(player + 1);
        ownHere[std::size_t(a)] = 0;
        ownHere[std::size_t(b)] = 1;
        at[std::size_t(piece)] = b;
    };
    move(from, to);
    const GoalField& field = fields[std::size_t(player)];
    const std::int32_t behind = Hindmost();
    bool any = false;
    std::int32_t best = 0;
    for (const int cell : at) {
        const std::int32_t open = ToOpenTarget(cell, cell);
        const Leaving leaving = LeavingFrom(cell, open, behind > 0 && field.At(cell) == behind);
        ForEachMove(cell, [&](int next) {
            const std::int32_t score = Gain(cell, next, open, leaving);
            // The first score is taken as it is, so a best below 0 counts against the move; 0 is
            // returned only for want of a better one or of any second move.
            best = any ? std::max(best, score) : score;
            any = true;
        });
    }
    move(to, from);
    return best;
}

bool EasySearch::ChooseMove(const CGame& game, GameRandom& random, PieceSlot& move)
{
    if (!Load(game))
        return false;
    candidates.clear();
    const GoalField& field = fields[std::size_t(player)];
    const std::int32_t behind = Hindmost();
    for (std::size_t i = 0; i < at.size(); ++i)
        AddMoves(std::int32_t(i), at[i], behind > 0 && field.At(at[i]) == behind);
    if (candidates.empty())
        return false;
    // One draw a turn: whether it looks ahead, and then which move it takes.
    const std::uint32_t draw = candidates.size() > 1 ? std::uint32_t(random.Next()) : 0;
    // The last two digits decide on looking ahead and the rest picks the move. A draw of 12345
    // gives 45, not below 30, so it looks ahead; 123 then picks index 123 % 5 = 3 if five
    // candidates are left. A lone candidate leaves the draw at 0, which counts as casual and saves
    // the look-ahead.
    const bool casual = draw % CASUAL_TURNS < CASUAL_SHARE;
    std::int32_t best = candidates.front().score;
    for (const Candidate& candidate : candidates)
        best = std::max(best, candidate.score);
    // Nothing gains: open a way out for another player's piece shut in on a
    // target, or else make room near one so that it can leave.
    const auto keepOnly = [&](bool Candidate::*flag) {
        // With no candidate flagged the list is left alone, so it cannot become empty. Otherwise
        // best is taken anew, as the move that held it may be gone.
        if (std::none_of(candidates.begin(), candidates.end(), [flag](const Candidate& c) { return c.*flag; }))
            return false;
        std::erase_if(candidates, [flag](const Candidate& candidate) { return !(candidate.*flag); });
        best = candidates.front().score;
        for (const Candidate& candidate : candidates)
            best = std::max(best, candidate.score);
        return true;
    };
    if (best <= 0 && !keepOnly(&Candidate::freesBlocker))
        keepOnly(&Candidate::makesRoom);
    // Never a move that gains nothing while one gains something.
    const std::int32_t least = best > 0 ? 1 : best;
    // With a best of 24, every score from 1 up stays, as a follow-up may still lift it. With a
    // best of 0 or below, only moves equal to it stay.
    std::erase_if(candidates, [least](const Candidate& candidate) { return candidate.score < least; });
    // The follow-up counts half as much as the move itself, in whole numbers.
    std::int32_t top = 0;
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        Candidate& candidate = candidates[k];
        candidate.total = LOOK_AHEAD_DIVISOR * candidate.score +
                          (casual ? 0 : BestFollowUp(candidate.piece, candidate.to));
        top = k == 0 ? candidate.total : std::max(top, candidate.total);
    }
    // NEAR is in points of score, so it is doubled to match total. A score of 5 with a follow-up
    // of 4 totals 14; if that is the top, totals from 8 up stay.
    const std::int32_t lowest = top - LOOK_AHEAD_DIVISOR * NEAR;
    std::erase_if(candidates, [lowest](const Candidate& candidate) { return candidate.total < lowest; });
    const std::size_t chosen = candidates.size() > 1 ? std::size_t(draw / CASUAL_TURNS) % candidates.size() : 0;
    const CellPos square = Square(candidates[chosen].to);
    move = {square.x, square.y, candidates[chosen].piece};
    return true;
}

bool PlayEasyMove(CGame& game, EasySearch& search)
{
    PieceSlot move;
    // These tests come before ChooseMove, so a game that fails them draws no random number.
    if (game.active == 0 || game.currentPlayer == nullptr || !search.ChooseMove(game, game.random, move))
        return false;
    game.currentPlayer->PlayMove(move);
    return true;
}
