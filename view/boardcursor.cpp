/*
 * Works out where a cursor key leads on a board of a given size. Step changes only a copy and
 * leaves storing the result to the caller, while Clamp moves the stored square itself.
 */
#include "boardcursor.h"

#include <Qt>

#include <algorithm>

std::optional<CellPos> BoardCursor::Step(int key, std::int32_t width, std::int32_t height) const
{
    CellPos to = at;
    switch (key) {
    case Qt::Key_Left: --to.x; break;
    case Qt::Key_Right: ++to.x; break;
    case Qt::Key_Up: --to.y; break;
    case Qt::Key_Down: ++to.y; break;
    case Qt::Key_Home: to.x = 0; break;
    case Qt::Key_End: to.x = width - 1; break;
    case Qt::Key_PageUp: to.y = 0; break;
    case Qt::Key_PageDown: to.y = height - 1; break;
    default: return std::nullopt;
    }
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow: a width of 0 gives the range 0 to 0.
    to.x = std::clamp(to.x, 0, std::max(width - 1, 0));
    to.y = std::clamp(to.y, 0, std::max(height - 1, 0));
    return to;
}

void BoardCursor::Clamp(std::int32_t width, std::int32_t height)
{
    at.x = std::clamp(at.x, 0, std::max(width - 1, 0));
    at.y = std::clamp(at.y, 0, std::max(height - 1, 0));
}
