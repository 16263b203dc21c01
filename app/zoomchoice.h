#pragma once

#include "commandids.h"

#include <array>

// A size of the board: its menu item, its command and its size in per cent of the skin's pictures.
struct ZoomChoice {
    const char* text;
    int command;
    int percent;
};

inline constexpr std::array<ZoomChoice, 4> ZOOMS = {{
    {"100 %", ID_ZOOM_FIRST, 100},
    {"150 %", ID_ZOOM_FIRST + 1, 150},
    {"200 %", ID_ZOOM_FIRST + 2, 200},
    {"300 %", ID_ZOOM_LAST, 300},
}};
