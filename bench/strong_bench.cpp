#include "benchgame.h"

#include "ai/strongsearch.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Enough moves to reach the crowded middle and end of most games; a whole
// game of strong moves on big.map would take minutes.
constexpr int STRONG_MOVE_LIMIT = 200;
constexpr std::uint32_t GAME_SEED = 1;

// Every seat strong, seeded, so each iteration searches the same positions
// with the work budget the game uses, and no wall-time cap. Reports the time
// per move (run it pinned to one core for figures to compare), the positions
// searched per second and the depth each search completed.
void StrongMoves(benchmark::State& state, const std::filesystem::path& map, std::int32_t diagonal)
{
    std::vector<double> ms;
    std::vector<int> depths;
    std::int64_t nodes = 0;
    for (auto _ : state) {
        BenchGame game(map, diagonal, GAME_SEED);
        StrongSearch search;
        ms.clear();
        depths.clear();
        nodes = 0;
        for (int m = 0; m < STRONG_MOVE_LIMIT && game.active == 1; ++m) {
            const auto start = std::chrono::steady_clock::now();
            if (!search.Load(game))
                break;
            const StrongSearch::Result result = search.Search({});
            if (!ApplyStrongMove(game, result))
                break;
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            ms.push_back(took.count() * 1000);
            depths.push_back(result.depth);
            nodes += result.nodes;
        }
    }
    if (ms.empty()) {
        state.SkipWithError("no strong move was played");
        return;
    }
    const double total = std::accumulate(ms.begin(), ms.end(), 0.0);
    const double depthSum = std::accumulate(depths.begin(), depths.end(), 0.0);
    state.counters["moves"] = double(ms.size());
    state.counters["mean_ms"] = total / double(ms.size());
    state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
    state.counters["nodes_per_s"] = double(nodes) / (total / 1000);
    state.counters["depth_mean"] = depthSum / double(depths.size());
    state.counters["depth_min"] = *std::min_element(depths.begin(), depths.end());
}

const bool registered = [] {
    for (const std::filesystem::path& map : ShippedMaps()) {
        for (const std::int32_t diagonal : {1, 0}) {
            const std::string name = "StrongMove/" + map.filename().string() +
                                     (diagonal != 0 ? "/diagonal" : "/no-diagonal");
            benchmark::RegisterBenchmark(name.c_str(), StrongMoves, map, diagonal)
                ->Iterations(1)
                ->Unit(benchmark::kSecond);
        }
    }
    return true;
}();

}  // namespace
