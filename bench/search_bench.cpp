/*
 * Times computer players over whole games, both move by move and as one run. Benchmarks are
 * registered while the program's globals are initialised, because their number depends on the maps
 * found. The per-move benchmark publishes its results as counters, in microseconds, while the
 * benchmark's own time covers a full game.
 */
#include "benchgame.h"

#include "ai/easysearch.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr int MOVE_LIMIT = 2000;

// Times every computer move of a whole game, the simple level's or, with
// `easy`, the easy level's in every seat; across iterations each move keeps
// its fastest time, which filters out the machine's noise.
void ComputerMoves(benchmark::State& state, const std::filesystem::path& map, bool easy)
{
    std::vector<double> fastest;
    for (auto _ : state) {
        BenchGame game(map);
        // Built once per game and outside the timed span, so setting it up counts towards no move.
        EasySearch search;
        std::vector<double> times;
        for (int m = 0; m < MOVE_LIMIT && game.active == 1; ++m) {
            auto start = std::chrono::steady_clock::now();
            if (easy)
                PlayEasyMove(game, search);
            else
                game.currentPlayer->PlayComputerMove();
            auto stop = std::chrono::steady_clock::now();
            times.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
        }
        // The first game fixes the length of the list; the loop below indexes it by later games'
        // moves, so none may run longer than the first.
        if (fastest.empty())
            fastest = times;
        for (std::size_t i = 0; i < times.size(); ++i)
            fastest[i] = std::min(fastest[i], times[i]);
    }
    std::vector<double> sorted = fastest;
    std::sort(sorted.begin(), sorted.end());
    state.counters["moves"] = double(sorted.size());
    // Needs at least one move; with an even count this takes the upper middle value, such as index
    // 60 of 120.
    state.counters["median_us"] = sorted[sorted.size() / 2];
    state.counters["max_us"] = sorted.back();
}

void WholeGame(benchmark::State& state, const std::filesystem::path& map)
{
    // Constructing the game falls inside the measured time here, unlike in the per-move figures.
    for (auto _ : state) {
        BenchGame game(map);
        int m = 0;
        for (; m < MOVE_LIMIT && game.active == 1; ++m)
            game.currentPlayer->PlayComputerMove();
        benchmark::DoNotOptimize(m);
    }
}

const bool registered = [] {
    for (const std::filesystem::path& map : ShippedMaps()) {
        // The fixed 20 iterations give each move 20 timings to take its minimum from.
        benchmark::RegisterBenchmark(("ComputerMove/" + map.filename().string()).c_str(), ComputerMoves, map, false)
            ->Iterations(20)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("EasyMove/" + map.filename().string()).c_str(), ComputerMoves, map, true)
            ->Iterations(20)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("SelfPlayGame/big.map", WholeGame, std::filesystem::path(TESSERA_MAP_DIR) / "big.map")
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
