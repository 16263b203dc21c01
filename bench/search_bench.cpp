#include "engine/cgame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int MOVE_LIMIT = 2000;

// A game in which the computer plays every player and nothing is shown.
struct SelfPlay : CGame {
    explicit SelfPlay(const std::string& map)
    {
        settings.playerKinds = {1, 1, 1, 1};
        if (!LoadMap(map))
            std::abort();
    }
};

std::string MapPath(const std::string& name)
{
    return std::string(TESSERA_MAP_DIR) + "/" + name;
}

// Times every computer move of a whole game; across iterations each move
// keeps its fastest time, which filters out the machine's noise.
void ComputerMoves(benchmark::State& state, const std::string& name)
{
    std::vector<double> fastest;
    for (auto _ : state) {
        // A new game starts unseeded, so every iteration replays the same game.
        SelfPlay game(MapPath(name));
        std::vector<double> times;
        for (int m = 0; m < MOVE_LIMIT && game.active == 1; ++m) {
            auto start = std::chrono::steady_clock::now();
            game.currentPlayer->PlayComputerMove();
            auto stop = std::chrono::steady_clock::now();
            times.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
        }
        if (fastest.empty())
            fastest = times;
        for (std::size_t i = 0; i < times.size(); ++i)
            fastest[i] = std::min(fastest[i], times[i]);
    }
    std::vector<double> sorted = fastest;
    std::sort(sorted.begin(), sorted.end());
    state.counters["moves"] = double(sorted.size());
    state.counters["median_us"] = sorted[sorted.size() / 2];
    state.counters["max_us"] = sorted.back();
}

void WholeGame(benchmark::State& state, const std::string& name)
{
    for (auto _ : state) {
        // A new game starts unseeded, so every iteration replays the same game.
        SelfPlay game(MapPath(name));
        int m = 0;
        for (; m < MOVE_LIMIT && game.active == 1; ++m)
            game.currentPlayer->PlayComputerMove();
        benchmark::DoNotOptimize(m);
    }
}

const bool registered = [] {
    std::vector<std::string> maps;
    for (const auto& entry : std::filesystem::directory_iterator(TESSERA_MAP_DIR)) {
        if (entry.path().extension() == ".map")
            maps.push_back(entry.path().filename().string());
    }
    std::sort(maps.begin(), maps.end());
    for (const std::string& name : maps) {
        benchmark::RegisterBenchmark(("ComputerMove/" + name).c_str(), ComputerMoves, name)
            ->Iterations(20)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("SelfPlayGame/big.map", WholeGame, std::string("big.map"))
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
