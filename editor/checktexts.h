#pragma once

#include "engine/mapcheck.h"

#include <QCoreApplication>
#include <QStringList>

// The map checks in the game's language, one line each: the faults first,
// then each player's steps to go and whether they are even.
class CheckTexts {
    Q_DECLARE_TR_FUNCTIONS(CheckTexts)

public:
    static QStringList Lines(const MapCheck& check);
};
