#pragma once

#include "engine/gamemap.h"

#include <QUndoCommand>

#include <functional>

// One change to the map being drawn, as the whole map before and after it: a
// map is at most 300 squares, so a copy is cheaper to hold than to work out.
// The squares of one stroke of the mouse merge into one change.
class MapChange : public QUndoCommand {
public:
    using Show = std::function<void(const GameMap&)>;
    static constexpr int STROKE_ID = 1;
    static constexpr int NO_STROKE = 0;  // a change that merges with none

    MapChange(const QString& text, GameMap before, GameMap after, Show show, int stroke);

    void undo() override;
    void redo() override;
    int id() const override { return stroke == NO_STROKE ? -1 : STROKE_ID; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    GameMap before;
    GameMap after;
    Show show;
    int stroke;
};
