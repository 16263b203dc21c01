#include "view/cboardview.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

constexpr std::array<int, 5> SKINS = {0, 1, 2, 3, ImageIds::CONTRAST_SKIN};
constexpr std::array<int, 4> ZOOMS = {100, 150, 200, 300};

// Loading a skin at a zoom, as a skin or zoom change does, and the memory the
// scaled sheet holds from then on. The pixel ratio is the screen's: run it
// again with QT_SCALE_FACTOR=2 for a double-density screen.
void SheetAtZoom(benchmark::State& state, int skin, int zoom)
{
    QWidget parent;
    CBoardView view;
    view.Create(0, 0, &parent);
    view.sprites.SetZoom(zoom);
    for (auto _ : state) {
        view.sprites.LoadSkin(skin);
        benchmark::DoNotOptimize(view.sprites.SheetBytes());
    }
    state.counters["sheet_KiB"] = double(view.sprites.SheetBytes()) / 1024;
    state.counters["cell_px"] = view.sprites.cellWidth;
    state.counters["pixel_ratio"] = view.sprites.Scale();
}

const bool registered = [] {
    for (const int skin : SKINS) {
        for (const int zoom : ZOOMS) {
            const std::string name = "SheetAtZoom/skin" + std::to_string(skin) + "/" + std::to_string(zoom);
            benchmark::RegisterBenchmark(name.c_str(), SheetAtZoom, skin, zoom)->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

}  // namespace
