#pragma once

#include "periodicnoise.h"
#include "skinstyle.h"

#include <QImage>
#include <functional>

// Renders the wall and empty-square cells of a skin pixel by pixel from
// seeded noise. Walls repeat seamlessly, so neighbouring walls merge into one
// frame; squares carry a bevel, so neighbouring squares read as laid tiles.
class TexturePainter
{
public:
    TexturePainter(const SkinStyle& style, int scale);

    // Row 0 is the picture the board uses; other rows vary only the fine grain.
    QImage wall(int row) const;
    QImage tile(int row) const;

private:
    using Shader = std::function<QColor(double u, double v)>;

    QImage render(const Shader& shader) const;
    QColor wallColour(double u, double v, const PeriodicNoise& grain) const;
    QColor granite(double u, double v) const;
    QColor blocks(double u, double v) const;
    QColor water(double u, double v) const;
    QColor sand(double u, double v) const;
    QColor surface(double u, double v) const;
    QColor bevelled(const QColor& colour, double u, double v) const;

    const SkinStyle& style;
    int scale;
    PeriodicNoise coarse;
    PeriodicNoise detail;
};
