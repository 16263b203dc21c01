#pragma once

#include <array>
#include <cstdint>

// The players' colours of the high-contrast skin, plain so that a test can
// check them without drawing: chosen so that they stay apart for the common
// kinds of colour blindness, and apart in lightness in pairs, the shapes
// telling the pairs apart in grey.
namespace ContrastPalette {

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// Players 1 to 4: blue ring, dark red square, yellow triangle, sky-blue diamond.
inline constexpr std::array<Rgb, 4> PLAYERS = {{
    {40, 60, 200},
    {160, 20, 0},
    {255, 205, 90},
    {150, 205, 255},
}};

}  // namespace ContrastPalette
