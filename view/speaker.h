#pragma once

#include <QString>

// Where the game's spoken messages go: a screen reader speaks each one as it
// comes, cutting off the one before. Tests hear them through a recorder.
class Speaker {
public:
    virtual ~Speaker() = default;
    virtual void Say(const QString& text) = 0;
};
