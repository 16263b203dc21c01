#pragma once

#include "commandids.h"
#include "engine/gamesettings.h"

#include <QtGlobal>
#include <array>
#include <cstdint>
#include <string_view>

// A strength of the computer: its menu item (translated by the menu), its command, the name the
// settings keep for it and the level its players get.
struct LevelChoice {
    const char* text;
    int command;
    std::string_view key;
    std::int32_t level;
};

inline constexpr std::array<LevelChoice, 2> COMPUTER_LEVELS = {{
    {QT_TRANSLATE_NOOP("CommandMenu", "Простой"), ID_LEVEL_SIMPLE, "simple", LEVEL_SIMPLE},
    {QT_TRANSLATE_NOOP("CommandMenu", "Сильный"), ID_LEVEL_STRONG, "strong", LEVEL_STRONG},
}};
