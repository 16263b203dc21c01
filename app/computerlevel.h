#pragma once

#include "commandids.h"

#include <array>
#include <string_view>

// A strength of the computer: its menu item, its command and the name the
// settings keep for it.
struct LevelChoice {
    const char* text;
    int command;
    std::string_view key;
};

inline constexpr std::array<LevelChoice, 1> COMPUTER_LEVELS = {{
    {"Простой", ID_LEVEL_SIMPLE, "simple"},
}};
