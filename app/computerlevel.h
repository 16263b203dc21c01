#pragma once

#include "commandids.h"
#include "engine/gamesettings.h"

#include <array>
#include <cstdint>
#include <string_view>

// A strength of the computer: its menu item, its command, the name the
// settings keep for it and the level its players get.
struct LevelChoice {
    const char* text;
    int command;
    std::string_view key;
    std::int32_t level;
};

inline constexpr std::array<LevelChoice, 2> COMPUTER_LEVELS = {{
    {"Простой", ID_LEVEL_SIMPLE, "simple", LEVEL_SIMPLE},
    {"Сильный", ID_LEVEL_STRONG, "strong", LEVEL_STRONG},
}};
