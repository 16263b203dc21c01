/*
 * Hands a stored map to the callback on undo and redo, and joins changes of one stroke.
 */
#include "mapchange.h"

#include <utility>

MapChange::MapChange(const QString& text, GameMap beforeChange, GameMap afterChange, Show shown, int strokeNumber)
    : QUndoCommand(text), before(std::move(beforeChange)), after(std::move(afterChange)), show(std::move(shown)),
      stroke(strokeNumber)
{
}

void MapChange::undo()
{
    show(before);
}

void MapChange::redo()
{
    show(after);
}

bool MapChange::mergeWith(const QUndoCommand* other)
{
    const auto* next = dynamic_cast<const MapChange*>(other);
    if (next == nullptr || next->stroke != stroke)
        return false;
    // The first `before` stays, so one undo takes back the whole stroke.
    after = next->after;
    return true;
}
