#include "engine/cgame.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

struct Board {
    std::vector<std::string> rows;
    CellPos origin;
};

void Generate(benchmark::State& state, const Board& board)
{
    CellGrid grid;
    grid.Resize(std::int32_t(board.rows.front().size()), std::int32_t(board.rows.size()));
    for (std::size_t y = 0; y < board.rows.size(); ++y)
        grid.ParseRow(std::int32_t(y), board.rows[y]);
    MoveList list;
    for (auto _ : state) {
        grid.GenerateMoves(board.origin, list, 1);
        benchmark::DoNotOptimize(list.nodes.count);
    }
    state.counters["squares"] = list.nodes.count;
}

// Pieces everywhere but on the squares of even row and column: no step, and
// a chain that reaches every free square of the board.
Board Lattice()
{
    Board board{{}, {4, 4}};
    for (int y = 0; y < 10; ++y) {
        std::string row;
        for (int x = 0; x < 10; ++x)
            row += x % 2 == 0 && y % 2 == 0 ? '.' : char('1' + (x + y) % 4);
        board.rows.push_back(row);
    }
    board.rows[4][4] = '1';
    return board;
}
const Board dense = Lattice();
// A few pieces on the big board: steps and a short chain.
const Board sparse{{"....................", "....................", "....................", "......2.............",
                    ".......1.3..........", "........4...........", "....................", "....................",
                    "....................", "....................", "....................", "....................",
                    "....................", "....................", "...................."},
                   {7, 4}};

BENCHMARK_CAPTURE(Generate, dense, dense);
BENCHMARK_CAPTURE(Generate, sparse, sparse);

}  // namespace
