#pragma once

#include <cstdint>

// One cell copy from a sprite sheet: the target's top-left corner in logical
// pixels and the sheet cell to copy. The target is always one cell in size.
struct DrawRequest {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t row = 0;
    std::int32_t column = 0;
};
