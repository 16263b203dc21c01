/*
 * Computes a wall or an empty square pixel by pixel from the position in the cell, given as u and
 * v between 0 and 1. Wall and Tile each wrap the skin's pattern in a shader, and Render calls it
 * once per pixel. The noise fields coarse and detail belong to the painter and are the same for
 * every row; only the grain is made anew per row. Edges and joints are measured in logical pixels,
 * so a larger scale samples the same picture more finely.
 */
#include "texturepainter.h"

#include "colourmath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using ColourMath::Blend;
using ColourMath::Scaled;

namespace {

// Grain is taken around a midpoint of 0.5: a value of 0.7 brightens the colour by 0.035 * 0.2, or
// 0.7 %.
constexpr double GRAIN_AMOUNT = 0.035;
const QColor WHITE(255, 255, 255);
const QColor BLACK(0, 0, 0);
// The high-contrast skin: a wall as dark as it gets around light squares with a plain grey frame.
const QColor NIGHT(18, 18, 22);
const QColor PLAIN_FRAME(96, 96, 100);
constexpr double PLAIN_FRAME_WIDTH = 0.06;

// Rounds down rather than towards zero, so negative input wraps too: -0.25 gives 0.75.
double Fraction(double x)
{
    return x - std::floor(x);
}

// Warmth is in steps of 255, added to red and taken from blue. A tone of 0.30 with warmth 2 gives
// 78.5, 76.5 and 74.5; the limits keep the shifted channels in range near black and white.
QColor Grey(double tone, double warmth)
{
    const double level = std::clamp(tone, 0.0, 1.0) * 255.0;
    return QColor::fromRgbF(static_cast<float>(std::min(255.0, level + warmth) / 255.0),
                            static_cast<float>(level / 255.0),
                            static_cast<float>(std::max(0.0, level - warmth) / 255.0));
}

}  // namespace

// The second field has a seed of its own, so its pattern does not follow the first.
TexturePainter::TexturePainter(const SkinStyle& skin, int pixelScale)
    : style(skin), scale(pixelScale), coarse(skin.seed, 3), detail(skin.seed + 7, 6)
{
}

QImage TexturePainter::Render(const Shader& shader) const
{
    const int size = style.cell * scale;
    QImage image(size, size, QImage::Format_RGB32);
    // Samples at pixel centres, so u and v never reach 0 or 1 and both edges are treated alike:
    // with 64 pixels they run from 0.0078 to 0.9922.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.setPixelColor(x, y, shader((x + 0.5) / size, (y + 0.5) / size));
    image.setDevicePixelRatio(scale);
    return image;
}

QImage TexturePainter::Wall(int row) const
{
    // Captured by reference below, which holds because Render has finished with the shader before
    // it returns.
    const PeriodicNoise grain(style.seed + 100 + static_cast<quint32>(row), 8);
    return Render([&](double u, double v) { return WallColour(u, v, grain); });
}

QImage TexturePainter::Tile(int row) const
{
    const PeriodicNoise grain(style.seed + 200 + static_cast<quint32>(row), 8);
    if (style.surface == SkinStyle::Surface::Plain)
        return Render([&](double u, double v) { return Framed(u, v); });
    return Render([&](double u, double v) {
        // The grain is applied before the bevel, which then lightens or darkens the grained
        // colour.
        const double vary = 1.0 + GRAIN_AMOUNT * (grain.Fractal(u, v, 2) - 0.5);
        return Bevelled(Scaled(Surface(u, v), vary), u, v);
    });
}

QColor TexturePainter::WallColour(double u, double v, const PeriodicNoise& grain) const
{
    const double vary = 1.0 + GRAIN_AMOUNT * (grain.Fractal(u, v, 2) - 0.5);
    switch (style.wall) {
    case SkinStyle::Wall::Granite: return Scaled(Granite(u, v), vary);
    case SkinStyle::Wall::Blocks: return Scaled(Blocks(u, v), vary);
    case SkinStyle::Wall::Water: return Scaled(Water(u, v), vary);
    case SkinStyle::Wall::Sand: return Scaled(Sand(u, v), vary);
    case SkinStyle::Wall::Night: return NIGHT;
    case SkinStyle::Wall::Flat: break;
    }
    // A flat wall gets 40 % of the usual grain: a factor of 1.0175 becomes 1.007.
    return Scaled(QColor(150, 152, 156), 1.0 + 0.4 * (vary - 1.0));
}

// Speckled granite: a gently lit relief strewn with dark and light grains.
QColor TexturePainter::Granite(double u, double v) const
{
    const double step = 0.7 / style.cell;
    const auto height = [&](double x, double y) { return coarse.Fractal(x, y, 4); };
    // The height difference along the diagonal. Multiplying by the cell cancels the division in
    // step, so the relief is equally strong at every cell size.
    const double slope = (height(u - step, v - step) - height(u + step, v + step)) * style.cell;
    const double grain = detail.Fractal(u * 2.0, v * 2.0, 3);
    // Grain between 0.40 and 0.60 leaves the stone plain; 0.70 darkens it by 0.13 and 0.30
    // lightens it by 0.11, never both at one point.
    const double dark = std::max(0.0, grain - 0.60) * 1.3;
    const double light = std::max(0.0, 0.40 - grain) * 1.1;
    const double tone = 0.58 + 0.16 * (height(u, v) - 0.5) + 0.05 * slope - dark + light;
    return Grey(tone, 4.0 * (1.0 - grain));
}

// Dressed stone blocks in running bond, two courses per cell.
QColor TexturePainter::Blocks(double u, double v) const
{
    const int course = v < 0.5 ? 0 : 1;
    // Position inside the block in logical pixels, with the lower course shifted by half a block.
    // In a cell of 32, u = 0.25 and v = 0.75 give x = 24 and y = 8.
    const double x = Fraction(u + 0.5 * course) * style.cell;
    const double y = (v * 2.0 - course) * style.cell * 0.5;
    const double width = style.cell;
    const double height = style.cell * 0.5;
    const double joint = 0.6;
    // Distances past the joint from the top or left edge, and from the bottom or right one; a
    // negative value lies in the mortar. Each block gives up 0.6, so a joint is 1.2 wide.
    const double lit = std::min(x, y) - joint;
    const double shaded = std::min(width - x, height - y) - joint;
    const double stone = 0.55 + (course == 0 ? 0.03 : -0.04) + 0.28 * (coarse.Fractal(u, v, 5) - 0.5) +
                         0.10 * (detail.Fractal(u * 2.0, v * 2.0, 3) - 0.5);
    if (std::min(lit, shaded) < 0)
        return Grey(0.30, 2.0);
    double tone = stone;
    // The nearer edge decides, and a tie goes to the light. The effect fades to nothing at 1.6
    // pixels: at 0.4 it is 0.12.
    if (shaded < 1.6 && shaded < lit)
        tone -= 0.16 * (1.6 - shaded) / 1.6;
    else if (lit < 1.6)
        tone += 0.16 * (1.6 - lit) / 1.6;
    return Grey(tone, 4.0);
}

// Pale water with a web of caustic light lines.
QColor TexturePainter::Water(double u, double v) const
{
    const double swell = coarse.Fractal(u, v, 3);
    // The high power thins a ridge to a line: 0.9 drops to 0.28, and 0.5 to almost nothing.
    const double first = std::pow(detail.Ridge(u + 0.1 * swell, v, 2), 12.0);
    // u and v change places here, so the second set of lines runs across the first.
    const double second = std::pow(detail.Ridge(v + 0.37, u + 0.1 * swell, 2), 16.0);
    const QColor deep(158, 206, 236);
    const QColor body = Blend(deep, QColor(200, 230, 247), swell);
    return Blend(body, WHITE, 0.55 * first + 0.45 * second);
}

// Pale sand with wind ripples running across and a fine grain.
QColor TexturePainter::Sand(double u, double v) const
{
    // Whole factors on u and v add whole turns from one cell to the next, so the ripples meet at
    // the edges.
    const double phase = 2.0 * u + v + 0.9 * coarse.Fractal(u, v, 3);
    const double ripple = std::sin(2.0 * std::numbers::pi * phase);
    const double grain = detail.Fractal(u * 2.0, v * 2.0, 2);
    const double tone = 1.0 + 0.045 * ripple + 0.10 * (grain - 0.5);
    return Scaled(QColor(234, 218, 172), tone);
}

QColor TexturePainter::Surface(double u, double v) const
{
    if (style.surface == SkinStyle::Surface::Mottled) {
        const double mottle = coarse.Fractal(u, v, 4) - 0.5;
        return Scaled(style.tileColour, 1.0 + 0.14 * mottle);
    }
    const double flow = u + 2.0 * v + 1.4 * coarse.Fractal(u, v, 2) + 0.15 * detail.Fractal(u, v, 2);
    const double band = std::abs(std::sin(std::numbers::pi * flow));
    // A vein is strongest where band is 0, at 0.60, with a wide soft part and a narrow core. At
    // band 0.1 it is already down to about 0.20.
    const double vein = 0.26 * std::pow(1.0 - band, 3.0) + 0.34 * std::pow(1.0 - band, 30.0);
    const double cloud = detail.Fractal(u, v, 3) - 0.5;
    return Blend(Scaled(style.tileColour, 1.0 + 0.08 * cloud), QColor(120, 126, 146), vein);
}

// Light catches the top and left edges, shadow the bottom and right ones.
QColor TexturePainter::Bevelled(const QColor& colour, double u, double v) const
{
    // At least one logical pixel: a cell of 32 gets 2.88, a cell of 8 gets 1 instead of 0.72.
    const double width = std::max(1.0, style.cell * 0.09);
    const double x = u * style.cell;
    const double y = v * style.cell;
    const double lit = std::min(x, y);
    const double shaded = std::min(style.cell - x, style.cell - y);
    // Where a light and a dark edge meet at a corner, the nearer one wins and a tie goes to
    // shadow. The blend falls from 0.40 at the rim to 0.14 at the inner side.
    if (shaded < width && shaded <= lit)
        return Blend(colour, BLACK, 0.14 + 0.26 * (1.0 - shaded / width));
    if (lit < width)
        return Blend(colour, WHITE, 0.12 + 0.34 * (1.0 - lit / width));
    return colour;
}

// An even square inside a frame, no texture: nothing on it competes with a piece.
QColor TexturePainter::Framed(double u, double v) const
{
    const double width = std::max(1.0, style.cell * PLAIN_FRAME_WIDTH);
    const double x = u * style.cell;
    const double y = v * style.cell;
    // The distance to the nearest of the four sides, so the frame is equally wide all round.
    const double edge = std::min({x, y, style.cell - x, style.cell - y});
    return edge < width ? PLAIN_FRAME : style.tileColour;
}
