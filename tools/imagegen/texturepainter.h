#pragma once

#include "periodicnoise.h"
#include "skinstyle.h"

#include <QImage>
#include <functional>

// Renders the wall and empty-square cells of a skin pixel by pixel from
// seeded noise. Walls repeat seamlessly, so neighbouring walls merge into one
// frame; squares carry a bevel, so neighbouring squares read as laid tiles.
class TexturePainter {
public:
    TexturePainter(const SkinStyle& style, int scale);

    // Row 0 is the picture the board uses; other rows vary only the fine grain.
    QImage Wall(int row) const;
    QImage Tile(int row) const;

private:
    using Shader = std::function<QColor(double u, double v)>;

    QImage Render(const Shader& shader) const;
    QColor WallColour(double u, double v, const PeriodicNoise& grain) const;
    QColor Granite(double u, double v) const;
    QColor Blocks(double u, double v) const;
    QColor Water(double u, double v) const;
    QColor Sand(double u, double v) const;
    QColor Surface(double u, double v) const;
    QColor Bevelled(const QColor& colour, double u, double v) const;
    QColor Framed(double u, double v) const;

    const SkinStyle& style;
    int scale;
    PeriodicNoise coarse;
    PeriodicNoise detail;
};
