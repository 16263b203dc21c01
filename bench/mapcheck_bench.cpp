#include "engine/mapcheck.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The map checks run after every change in the editor: the whole check of a
// shipped map, the largest one first.
void CheckShipped(benchmark::State& state, const char* name)
{
    GameMap map;
    if (!map.Read(std::string(TESSERA_MAP_DIR) + "/" + name).empty()) {
        state.SkipWithError("the map does not load");
        return;
    }
    for (auto _ : state) {
        const MapCheck check = CheckMap(map);
        benchmark::DoNotOptimize(check.spreads.size());
    }
}

}  // namespace

BENCHMARK_CAPTURE(CheckShipped, big, "big.map");
BENCHMARK_CAPTURE(CheckShipped, fortress, "fortress.map");
BENCHMARK_CAPTURE(CheckShipped, std, "std.map");
