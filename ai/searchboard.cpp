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
}


// One bit per direction, in table order: a piece to pass over and an empty,
// unvisited square behind it.
template <int firstJump>
unsigned SearchBoard::OpenJumps(int from) const
{
    unsigned open = 0;
    for (std::size_t d = std::size_t(firstJump); d < steps.size(); ++d) {
        int over = from + steps[d];
        bool piece = static_cast<std::int8_t>(cells[std::size_t(over)]) > 0;
        bool empty = cells[std::size_t(over + steps[d])] == CELL_EMPTY;
        open |= unsigned(piece & empty) << d;
    }
    return open;
}

template <SearchBoard::Track track, int firstJump>
void SearchBoard::AddJumps(int from, ReachList& list)
{
    if constexpr (track == Track::Reads) {
        for (std::size_t d = std::size_t(firstJump); d < steps.size(); ++d) {
            list.reads.Add(from + steps[d]);
            list.reads.Add(from + 2 * steps[d]);
        }
    }
    for (unsigned open = OpenJumps<firstJump>(from); open != 0; open &= open - 1) {
        int landing = from + 2 * steps[std::size_t(std::countr_zero(open))];
        // A chain tried before may have reached it meanwhile.
        if (cells[std::size_t(landing)] != CELL_EMPTY)
            continue;
        list.cells[std::size_t(list.count++)] = static_cast<std::uint16_t>(landing);
        cells[std::size_t(landing)] = CELL_NONE;
        AddJumps<track, firstJump>(landing, list);
    }
}

template <SearchBoard::Track track>
void SearchBoard::Generate(int origin, std::int32_t diagonal, ReachList& list)
{
    list.count = 0;
    if constexpr (track == Track::Reads)
        list.reads.Clear();
    for (int step : steps) {
        int cell = origin + step;
        if constexpr (track == Track::Reads)
            list.reads.Add(cell);
        list.cells[std::size_t(list.count)] = static_cast<std::uint16_t>(cell);
        list.count += cells[std::size_t(cell)] == CELL_EMPTY ? 1 : 0;
    }
    const std::int32_t stepCount = list.count;
    if (diagonal != 0)
        AddJumps<track, FirstJumpDirection(1)>(origin, list);
    else
        AddJumps<track, FirstJumpDirection(0)>(origin, list);
    // Landings carry visit marks until the search is over.
    for (std::int32_t k = stepCount; k < list.count; ++k)
        cells[list.cells[std::size_t(k)]] = CELL_EMPTY;
}

template void SearchBoard::Generate<SearchBoard::Track::Moves>(int, std::int32_t, ReachList&);
template void SearchBoard::Generate<SearchBoard::Track::Reads>(int, std::int32_t, ReachList&);
