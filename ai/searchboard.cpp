#include "searchboard.h"

#include "engine/directiontable.h"
#include "engine/gamesettings.h"

#include <algorithm>
#include <bit>
#include <cstring>

// Loading reads and writes up to seven cells past the last square's jumps.
static_assert(SearchBoard::MAX_CELLS + 7 <= SearchBoard::CAPACITY);
// A Put changes open jumps up to two rows and two columns away.
static_assert(2 * (MAX_BOARD_WIDTH + 2 * SearchBoard::BORDER) + 2 <= CellWindow::REACH);

bool SearchBoard::Prepare(const CellGrid& grid, const CellGrid& targetLayout, std::uint8_t number, CellPos targetCenter)
{
    width = grid.width;
    height = grid.height;
    SetWidth(width);
    // The move lists are sized for the largest board a map can give.
    if (width < 1 || height < 1 || width > MAX_BOARD_WIDTH || height > MAX_BOARD_HEIGHT) {
        width = height = 0;
        return false;
    }
    cells.fill(Byte{CELL_NONE});
    loaded = false;
    for (int from = 0; from < PLACES; ++from)
        for (int to = 0; to < PLACES; ++to)
            scores[std::size_t(from * PLACES + to)] = static_cast<std::int16_t>(PlaceScore(from, to));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i] = DirectionTable[i].dy * stride + DirectionTable[i].dx;
        jumps[i] = 2 * steps[i];
    }
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            std::size_t cell = std::size_t(Index(x, y));
            const bool onTarget = targetLayout.Get(x, y) == number;
            place[cell] = static_cast<std::uint8_t>(2 * Distance({x, y}, targetCenter) + (onTarget ? 1 : 0));
            column[cell] = static_cast<std::int8_t>(x);
            row[cell] = static_cast<std::int8_t>(y);
        }
    }
    return true;
}

void SearchBoard::Load(const CellGrid& grid, std::int32_t diagonal)
{
    const unsigned directions = diagonal != 0 ? ALL_DIRECTIONS : ORTHOGONAL_DIRECTIONS;
    if (loaded && directions == allowed) {
        // Every tried move was taken back, so the copy is the board of the
        // last search: only the squares played since differ.
        for (std::int32_t y = 0; y < height; ++y) {
            const std::uint8_t* line = &grid.cells[std::size_t(y * width)];
            const int first = Index(0, y);
            if (std::memcmp(&cells[std::size_t(first)], line, std::size_t(width)) == 0)
                continue;
            for (std::int32_t x = 0; x < width; ++x)
                if (Code(first + x) != line[x])
                    Reload(first + x, line[x]);
        }
        return;
    }
    allowed = directions;
    loaded = true;
    for (std::int32_t y = 0; y < height; ++y)
        std::memcpy(&cells[std::size_t(Index(0, y))], &grid.cells[std::size_t(y * width)], std::size_t(width));
    // Eight cells at a time over the rows' whole span; the border cells inside
    // it, and up to seven after it, get bits that no search reads.
    const int end = Index(width - 1, height - 1) + 1;
    for (int cell = Index(0, 0); cell < end; cell += 8) {
        std::uint64_t bits = 0;
        for (std::size_t d = 0; d < steps.size(); ++d)
            bits |= OpenEight(cell, steps[d]) >> (7 - d);
        // Only the directions jumps may take, so a search reads the bits as they are.
        bits &= std::uint64_t{allowed} * 0x0101010101010101u;
        std::memcpy(&open[std::size_t(cell)], &bits, sizeof bits);
    }
}

// The jumps over the cell and onto it, worked out again from the cells.
void SearchBoard::Reload(int cell, std::uint8_t code)
{
    cells[std::size_t(cell)] = Byte{code};
    for (unsigned directions = allowed; directions != 0; directions &= directions - 1) {
        const int d = std::countr_zero(directions);
        const int step = steps[std::size_t(d)];
        for (const int from : {cell - step, cell - 2 * step}) {
            const bool jumpable = static_cast<std::int8_t>(Code(from + step)) > 0 &&
                                  Code(from + 2 * step) == CELL_EMPTY;
            const unsigned bits = unsigned(open[std::size_t(from)]) & ~(1u << d);
            open[std::size_t(from)] = Byte(bits | unsigned(jumpable) << d);
        }
    }
}

std::uint64_t SearchBoard::OpenEight(int cell, int step) const
{
    constexpr std::uint64_t LOW = 0x7F7F7F7F7F7F7F7F;
    constexpr std::uint64_t HIGH = ~LOW;
    const std::uint64_t over = Eight(cell + step);
    const std::uint64_t landing = Eight(cell + 2 * step);
    // Per byte: the low seven bits non-zero and the sign bit clear is a code
    // of 1 to 127, a piece; all eight bits clear is an empty square.
    const std::uint64_t piece = ((over & LOW) + LOW) & ~over;
    const std::uint64_t empty = ~(((landing & LOW) + LOW) | landing);
    return piece & empty & HIGH;
}

std::uint64_t SearchBoard::Eight(int cell) const
{
    std::uint64_t codes;
    std::memcpy(&codes, &cells[std::size_t(cell)], sizeof codes);
    return codes;
}

void SearchBoard::Put(int cell, std::uint8_t code)
{
    if (code == CELL_EMPTY)
        PutCode<false>(cell, code);
    else
        PutCode<true>(cell, code);
}

// Knowing which kind of code is put, each direction reads only the square
// that can open a jump.
template <bool PIECE>
void SearchBoard::PutCode(int cell, std::uint8_t code)
{
    cells[std::size_t(cell)] = Byte{code};
    lastPut = cell;
    putColumn = Column(cell);
    putRow = Row(cell);
    touched.Centre(cell);
    int k = 0;
    // In each direction jumps may take, the cell is the square jumped over
    // from one step back and the landing of the jump from two steps back.
    for (unsigned directions = allowed; directions != 0; directions &= directions - 1) {
        const int d = std::countr_zero(directions);
        const int step = steps[std::size_t(d)];
        const unsigned bit = 1u << d;
        Refresh(cell - step, bit, PIECE && Code(cell + step) == CELL_EMPTY, k++);
        Refresh(cell - 2 * step, bit, !PIECE && static_cast<std::int8_t>(Code(cell - step)) > 0, k++);
    }
}

void SearchBoard::Refresh(int from, unsigned bit, bool jumpable, int slot)
{
    const unsigned before = unsigned(open[std::size_t(from)]);
    const unsigned after = jumpable ? before | bit : before & ~bit;
    saved[std::size_t(slot)] = Byte(before);
    touched.AddIf(from, after != before);
    open[std::size_t(from)] = Byte(after);
}

void SearchBoard::TakeBack(std::uint8_t code)
{
    const int cell = lastPut;
    cells[std::size_t(cell)] = Byte{code};
    int k = 0;
    for (unsigned directions = allowed; directions != 0; directions &= directions - 1) {
        const int step = steps[std::size_t(std::countr_zero(directions))];
        open[std::size_t(cell - step)] = saved[std::size_t(k++)];
        open[std::size_t(cell - 2 * step)] = saved[std::size_t(k++)];
    }
}

void SearchBoard::Occupy(int cell, std::uint8_t code)
{
    cells[std::size_t(cell)] = Byte{code};
    blocked = cell;
    opened = 0;
    // Every direction without a branch, those jumps may not take opening nothing.
#pragma GCC unroll 8
    for (std::size_t d = 0; d < steps.size(); ++d) {
        const int step = steps[d];
        const bool opens = ((allowed >> d & 1) != 0) & (Code(cell + step) == CELL_EMPTY);
        const std::size_t from = std::size_t(cell - step);
        open[from] = Byte(unsigned(open[from]) | unsigned(opens) << d);
        opened |= unsigned(opens) << d;
    }
}

// The jumps over an empty square are all closed, so clearing them restores them.
void SearchBoard::Vacate()
{
    const int cell = blocked;
    cells[std::size_t(cell)] = Byte{CELL_EMPTY};
    blocked = NOWHERE;
#pragma GCC unroll 8
    for (std::size_t d = 0; d < steps.size(); ++d) {
        const std::size_t from = std::size_t(cell - steps[d]);
        open[from] = Byte(unsigned(open[from]) & ~(1u << d));
    }
}

namespace {

// Scores each listed square as it is found. The tally itself is passed along
// and returned by value: kept in memory, it was stored in halves and read
// back whole, which stalls the load until the stores are done.
struct ScoreSink {
    const SearchBoard& board;
    const std::int16_t* scores;  // from the origin

    std::int32_t StepScore(int cell, bool empty) const
    {
        // An occupied neighbour scores below anything, so it neither wins nor
        // ties. Chosen by a mask: a branch would guess wrong every other step.
        const std::int32_t taken = -std::int32_t(!empty);
        return (scores[board.Place(cell)] & ~taken) | ((FollowUp::NONE - 1) & taken);
    }
    void Step(int, bool, std::size_t, std::int32_t, FollowUp) {}
    void Land(int cell, int, FollowUp& tally) const { tally.Take(scores[board.Place(cell)]); }
    void StepsDone(FollowUp) {}
    FollowUp SameSteps(const ReachList& before) { return before.afterSteps; }
    // The steps as before, but for the one to a neighbour now taken: as far
    // as that one they are scored as they were.
    static FollowUp StepsTaken(const ReachList& before, std::size_t taken)
    {
        FollowUp tally = before.beforeStep[taken];
        for (std::size_t d = taken + 1; d < before.stepScores.size(); ++d)
            tally.Take(before.stepScores[d]);
        return tally;
    }
};

// Also keeps the list, and the squares its jump search went from.
struct ListSink : ScoreSink {
    ReachList& list;

    void Step(int cell, bool empty, std::size_t direction, std::int32_t score, FollowUp before)
    {
        list.beforeStep[direction] = before;
        list.stepScores[direction] = score;
        list.cells[std::size_t(list.count)] = static_cast<std::uint16_t>(cell);
        list.count += empty ? 1 : 0;
    }
    void Land(int cell, int depth, FollowUp& tally)
    {
        ScoreSink::Land(cell, depth, tally);
        list.depths[std::size_t(list.count)] = static_cast<std::uint8_t>(depth);
        list.cells[std::size_t(list.count++)] = static_cast<std::uint16_t>(cell);
        list.sources.Add(cell);
    }
    void StepsDone(FollowUp tally)
    {
        list.stepCount = list.count;
        list.afterSteps = tally;
    }
    FollowUp SameSteps(const ReachList& before)
    {
        std::copy_n(before.cells.begin(), before.stepCount, list.cells.begin());
        list.count = list.stepCount = before.stepCount;
        list.afterSteps = before.afterSteps;
        list.stepScores = before.stepScores;
        list.beforeStep = before.beforeStep;
        return before.afterSteps;
    }
};

}  // namespace

FollowUp SearchBoard::List(int origin, ReachList& list)
{
    list.count = 0;
    list.StartSources(origin);
    ListSink sink{{*this, ScoresFrom(origin)}, list};
    return Walk(origin, sink);
}

FollowUp SearchBoard::Follow(int origin)
{
    ScoreSink sink{*this, ScoresFrom(origin)};
    return Walk(origin, sink);
}

FollowUp SearchBoard::Relist(int origin, const ReachList& before, unsigned change, ReachList& list)
{
    list.count = 0;
    list.StartSources(origin);
    ListSink sink{{*this, ScoresFrom(origin)}, list};
    return Redo(origin, before, change, sink);
}

FollowUp SearchBoard::Refollow(int origin, const ReachList& before, unsigned change)
{
    ScoreSink sink{*this, ScoresFrom(origin)};
    FollowUp tally;
    if ((change & STEPS) != 0) {
        // Only the step to the occupied square changed.
        const int across = Column(blocked) - Column(origin);
        const int down = Row(blocked) - Row(origin);
        tally = ScoreSink::StepsTaken(before, NEIGHBOUR_DIRECTION[std::size_t(3 * (down + 1) + across + 1)]);
    } else {
        tally = sink.SameSteps(before);
    }
    if ((change & JUMPS) != 0) {
        const std::int32_t k = before.sources.Has(blocked) ? before.LandingAt(blocked) : -1;
        if (k >= 0 && before.DeadEnd(k)) {
            // On a landing the search went no further from, the piece only
            // takes that landing away; everything else is reached as before,
            // in the same order. Its neighbours, whose jumps over it opened,
            // lie off the sources' squares (landings are an even number of
            // columns and rows from the origin), so nothing new opens either.
            for (std::int32_t i = before.stepCount; i < before.count; ++i)
                if (i != k)
                    sink.Land(before.cells[std::size_t(i)], 0, tally);
            return tally;
        }
        if (k < 0 || !BranchBelow(before, k, sink.scores, tally.best))
            return Jumps(origin, sink, tally);
    }
    for (std::int32_t i = before.stepCount; i < before.count; ++i)
        sink.Land(before.cells[std::size_t(i)], 0, tally);
    return tally;
}

namespace {

// The best score the list has reached before its k-th entry, the steps as
// they are now.
std::int32_t BestBefore(const ReachList& list, std::int32_t k, const std::int16_t* scores, const SearchBoard& board,
                        std::int32_t stepsBest)
{
    std::int32_t best = stepsBest;
    for (std::int32_t i = list.stepCount; i < k; ++i)
        best = std::max<std::int32_t>(best, scores[board.Place(list.cells[std::size_t(i)])]);
    return best;
}

}  // namespace

// A landing taken by the piece drops out with the landings found from it.
// Those the search still reaches by another way come later than before, and
// nothing else moves: every other square's neighbours are reached as before.
// Scoring below the best before them, they neither win nor tie where they
// were, nor anywhere later.
bool SearchBoard::BranchBelow(const ReachList& before, std::int32_t k, const std::int16_t* from,
                              std::int32_t stepsBest) const
{
    const std::int32_t bound = BestBefore(before, k, from, *this, stepsBest);
    const std::uint8_t depth = before.depths[std::size_t(k)];
    for (std::int32_t i = k; i < before.count && (i == k || before.depths[std::size_t(i)] > depth); ++i)
        if (from[Place(before.cells[std::size_t(i)])] >= bound)
            return false;
    return true;
}

template <class Sink>
FollowUp SearchBoard::AddSteps(int origin, Sink& sink)
{
    FollowUp tally;
    for (std::size_t d = 0; d < steps.size(); ++d) {
        const int cell = origin + steps[d];
        const bool empty = Code(cell) == CELL_EMPTY;
        const std::int32_t score = sink.StepScore(cell, empty);
        sink.Step(cell, empty, d, score, tally);
        tally.Take(score);
    }
    sink.StepsDone(tally);
    return tally;
}

template <class Sink>
FollowUp SearchBoard::Redo(int origin, const ReachList& before, unsigned change, Sink& sink)
{
    const FollowUp tally = (change & STEPS) != 0 ? AddSteps(origin, sink) : sink.SameSteps(before);
    return Rejump(origin, before, change, sink, tally);
}

template <class Sink>
FollowUp SearchBoard::Rejump(int origin, const ReachList& before, unsigned change, Sink& sink, FollowUp tally)
{
    if ((change & JUMPS) != 0)
        return Jumps(origin, sink, tally);
    for (std::int32_t k = before.stepCount; k < before.count; ++k)
        sink.Land(before.cells[std::size_t(k)], before.depths[std::size_t(k)], tally);
    return tally;
}

template <class Sink>
FollowUp SearchBoard::Walk(int origin, Sink& sink)
{
    return Jumps(origin, sink, AddSteps(origin, sink));
}

template <class Sink>
FollowUp SearchBoard::Jumps(int origin, Sink& sink, FollowUp tally)
{
    // A new walk number unmarks every landing of the walks before.
    if (++walk == 0) {
        seen.fill(0);
        walk = 1;
    }
    seen[std::size_t(blocked)] = walk;
    return AddJumps(origin, sink, tally);
}

// Depth first in table order, as the rules' recursive search goes, with the
// squares still to go back to kept on a stack of their own.
template <class Sink>
FollowUp SearchBoard::AddJumps(int origin, Sink& sink, FollowUp tally)
{
    struct Resume {
        int from;
        unsigned directions;  // the open directions not tried yet
    };
    std::array<Resume, ReachList::CAPACITY> pending;
    int depth = 0;
    int from = origin;
    unsigned directions = unsigned(open[std::size_t(from)]);
    for (;;) {
        if (directions == 0) {
            if (depth == 0)
                return tally;
            --depth;
            from = pending[std::size_t(depth)].from;
            directions = pending[std::size_t(depth)].directions;
            continue;
        }
        const std::size_t d = std::size_t(std::countr_zero(directions));
        const int landing = from + jumps[d];
        directions &= directions - 1;
        // A chain tried before may have reached it meanwhile; an open jump
        // always lands on an empty square.
        if (seen[std::size_t(landing)] == walk)
            continue;
        seen[std::size_t(landing)] = walk;
        sink.Land(landing, depth + 1, tally);
        // The jump back goes to a landing or to the taken origin, so it is never tried.
        const unsigned onward = unsigned(open[std::size_t(landing)]) & BACK_CLOSED[d];
        // Most landings lead nowhere new: going on from those only to come
        // straight back would cost a guess at the loop's end each time.
        const bool deeper = onward != 0;
        pending[std::size_t(depth)] = {from, directions};
        depth += deeper ? 1 : 0;
        from = deeper ? landing : from;
        directions = deeper ? onward : directions;
    }
}
