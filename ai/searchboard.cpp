#include "searchboard.h"

#include "engine/directiontable.h"
#include "engine/gamesettings.h"

#include <bit>
#include <cstring>

bool SearchBoard::Prepare(const CellGrid& grid, const CellGrid& targetLayout, std::uint8_t number,
                          CellPos targetCenter)
{
    width = grid.width;
    height = grid.height;
    stride = width + 2 * BORDER;
    // The move lists are sized for the largest board a map can give.
    if (width < 1 || height < 1 || width > MAX_BOARD_WIDTH || height > MAX_BOARD_HEIGHT) {
        width = height = 0;
        return false;
    }
    cells.fill(CELL_NONE);
    for (std::size_t i = 0; i < steps.size(); ++i)
        steps[i] = DirectionTable[i].dy * stride + DirectionTable[i].dx;
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            std::size_t cell = std::size_t(Index(x, y));
            distance[cell] = static_cast<std::int8_t>(Distance({x, y}, targetCenter));
            target[cell] = targetLayout.Get(x, y) == number ? 1 : 0;
        }
    }
    return true;
}

void SearchBoard::Load(const CellGrid& grid)
{
    for (std::int32_t y = 0; y < height; ++y)
        std::memcpy(&cells[std::size_t(Index(0, y))], &grid.cells[std::size_t(y * width)], std::size_t(width));
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            int cell = Index(x, y);
            unsigned bits = 0;
            for (std::size_t d = 0; d < steps.size(); ++d)
                bits |= unsigned(Jumpable(cell, steps[d])) << d;
            open[std::size_t(cell)] = static_cast<std::uint8_t>(bits);
        }
    }
}

void SearchBoard::Put(int cell, std::uint8_t code)
{
    cells[std::size_t(cell)] = code;
    // The cell is the square jumped over from one neighbour and the landing
    // of a jump from the square beyond it, in each direction.
    for (std::size_t d = 0; d < steps.size(); ++d) {
        const int step = steps[d];
        const std::uint8_t bit = static_cast<std::uint8_t>(1u << d);
        for (int from : {cell - step, cell - 2 * step}) {
            std::uint8_t& bits = open[std::size_t(from)];
            bits = static_cast<std::uint8_t>(Jumpable(from, step) ? bits | bit : bits & ~bit);
        }
    }
}


namespace {

// Scores each listed square as it is found.
struct ScoreSink {
    const SearchBoard& board;
    int origin;
    FollowUp follow;

    static constexpr bool KEEPS_LIST = false;
    void Step(int cell, bool empty)
    {
        // An occupied neighbour scores below anything, so it neither wins nor ties.
        follow.Take(empty ? board.Score(origin, cell) : FollowUp::NONE - 1);
    }
    void Land(int cell) { follow.Take(board.Score(origin, cell)); }
};

// Also keeps the list and the cells it was made from.
struct ListSink : ScoreSink {
    ReachList& list;

    static constexpr bool KEEPS_LIST = true;
    void Step(int cell, bool empty)
    {
        ScoreSink::Step(cell, empty);
        list.reads.Add(cell);
        list.cells[std::size_t(list.count)] = static_cast<std::uint16_t>(cell);
        list.count += empty ? 1 : 0;
    }
    void Land(int cell)
    {
        ScoreSink::Land(cell);
        list.cells[std::size_t(list.count++)] = static_cast<std::uint16_t>(cell);
    }
};

}  // namespace

FollowUp SearchBoard::List(int origin, std::int32_t diagonal, ReachList& list)
{
    list.count = 0;
    list.reads.Clear();
    ListSink sink{{*this, origin, {}}, list};
    Walk(origin, diagonal, sink);
    return sink.follow;
}

FollowUp SearchBoard::Follow(int origin, std::int32_t diagonal)
{
    ScoreSink sink{*this, origin, {}};
    Walk(origin, diagonal, sink);
    return sink.follow;
}

template <class Sink>
void SearchBoard::Walk(int origin, std::int32_t diagonal, Sink& sink)
{
    for (int step : steps) {
        int cell = origin + step;
        sink.Step(cell, cells[std::size_t(cell)] == CELL_EMPTY);
    }
    landingCount = 0;
    AddJumps(origin, diagonal != 0 ? ALL_DIRECTIONS : ORTHOGONAL_DIRECTIONS, sink);
    // Landings carry visit marks until the walk is over.
    for (int k = 0; k < landingCount; ++k)
        cells[landings[std::size_t(k)]] = CELL_EMPTY;
}

template <class Sink>
void SearchBoard::AddJumps(int from, unsigned allowed, Sink& sink)
{
    if constexpr (Sink::KEEPS_LIST) {
        for (unsigned bits = allowed; bits != 0; bits &= bits - 1) {
            const int step = steps[std::size_t(std::countr_zero(bits))];
            sink.list.reads.Add(from + step);
            sink.list.reads.Add(from + 2 * step);
        }
    }
    for (unsigned bits = open[std::size_t(from)] & allowed; bits != 0; bits &= bits - 1) {
        int landing = from + 2 * steps[std::size_t(std::countr_zero(bits))];
        // A chain tried before may have reached it meanwhile.
        if (cells[std::size_t(landing)] != CELL_EMPTY)
            continue;
        landings[std::size_t(landingCount++)] = static_cast<std::uint16_t>(landing);
        cells[std::size_t(landing)] = CELL_NONE;
        sink.Land(landing);
        AddJumps(landing, allowed, sink);
    }
}
