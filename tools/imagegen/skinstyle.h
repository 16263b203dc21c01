#pragma once

#include "resources/contrastpalette.h"

#include <QColor>
#include <array>
#include <vector>

// How one skin looks: the sheet holds 5 columns (wall, empty square, piece,
// selected piece, hint marker) by 4 rows (players 1 to 4) of square cells.
struct SkinStyle {
    enum class Wall { Granite, Blocks, Water, Sand, Flat, Night };
    enum class Surface { Mottled, Marble, Plain };
    enum class Selection { Ring, Larger, Lifted };
    enum class Hint { FaintBall, Cross };
    // Balls told apart by colour, or shapes that differ in outline as well;
    // shapes have their own selection and hint looks.
    enum class Pieces { Balls, Shapes };

    static constexpr int COLUMNS = 5;
    static constexpr int ROWS = 4;

    int imageId;
    int cell;
    Wall wall;
    Surface surface;
    QColor tileColour;
    std::array<QColor, ROWS> players;
    Selection selection;
    Hint hint;
    quint32 seed;
    Pieces pieces;

    static const std::vector<SkinStyle>& All();
};
