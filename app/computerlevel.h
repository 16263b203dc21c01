#pragma once

#include "commandids.h"

#include <array>
#include <string_view>

// A strength of the computer: its menu item, its command and the name the
// settings keep for it.
struct ComputerLevel {
    const char* text;
    int command;
    std::string_view key;
};

inline constexpr std::array<ComputerLevel, 1> COMPUTER_LEVELS = {{
    {"Простой", ID_LEVEL_SIMPLE, "simple"},
}};
