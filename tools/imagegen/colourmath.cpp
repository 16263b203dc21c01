/*
 * Mixes, scales and fades colours channel by channel, passing each computed value through one
 * helper that clamps it and rounds it to a whole number from 0 to 255.
 */
#include "colourmath.h"

#include <algorithm>
#include <cmath>

namespace {

int Channel(double value)
{
    return static_cast<int>(std::lround(std::clamp(value, 0.0, 255.0)));
}

}  // namespace

namespace ColourMath {

// Alpha is mixed along with the colours. An amount of 0.42 from 200 towards 0 gives 116, and
// amounts outside 0 to 1 return one of the two ends.
QColor Blend(const QColor& from, const QColor& to, double amount)
{
    const double t = std::clamp(amount, 0.0, 1.0);
    const auto mix = [t](int a, int b) { return Channel(a + (b - a) * t); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()),
                  mix(from.alpha(), to.alpha()));
}

QColor Scaled(const QColor& colour, double factor)
{
    return QColor(Channel(colour.red() * factor), Channel(colour.green() * factor), Channel(colour.blue() * factor),
                  colour.alpha());
}

QColor WithAlpha(const QColor& colour, double alpha)
{
    QColor result = colour;
    // This replaces the old alpha instead of multiplying it: 0.55 becomes 140.
    result.setAlpha(Channel(alpha * 255.0));
    return result;
}

}  // namespace ColourMath
