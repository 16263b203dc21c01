#pragma once

#include "engine/cgame.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

// A game in which the computer plays every player and nothing is shown.
struct BenchGame : CGame {
    // Without a seed the game starts unseeded, as the window's does, so every
    // iteration replays the same game either way.
    explicit BenchGame(const std::filesystem::path& map, std::int32_t diagonal = 1,
                       std::optional<std::uint32_t> seed = std::nullopt)
    {
        settings.playerKinds = {1, 1, 1, 1};
        settings.diagonalMoves = diagonal;
        if (seed)
            random.Seed(*seed);
        if (!LoadMap(map.string()))
            std::abort();
    }
};

// The shipped maps, sorted by name.
inline std::vector<std::filesystem::path> ShippedMaps()
{
    std::vector<std::filesystem::path> maps;
    for (const auto& entry : std::filesystem::directory_iterator(TESSERA_MAP_DIR))
        if (entry.path().extension() == ".map")
            maps.push_back(entry.path());
    std::sort(maps.begin(), maps.end());
    return maps;
}
