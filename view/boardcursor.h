#pragma once

#include "engine/cellgrid.h"

#include <cstdint>
#include <optional>

// The square the keyboard points at. It stays hidden until the first key, so
// that a board played with the mouse looks as it always did; a click moves it
// all the same.
class BoardCursor {
public:
    CellPos at;
    bool shown = false;

    // Where a cursor key sends it on a board of that size: arrows one square,
    // Home and End to the row's ends, Page Up and Page Down to the column's.
    // It stops at the edges. Nothing for any other key.
    std::optional<CellPos> Step(int key, std::int32_t width, std::int32_t height) const;
    // Keeps it on a board of that size.
    void Clamp(std::int32_t width, std::int32_t height);
};
