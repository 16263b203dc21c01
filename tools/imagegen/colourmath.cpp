#include "colourmath.h"

#include <algorithm>
#include <cmath>

namespace {

int channel(double value)
{
    return static_cast<int>(std::lround(std::clamp(value, 0.0, 255.0)));
}

} // namespace

namespace ColourMath {

QColor blend(const QColor& from, const QColor& to, double amount)
{
    const double t = std::clamp(amount, 0.0, 1.0);
    return QColor(channel(from.red() + (to.red() - from.red()) * t),
                  channel(from.green() + (to.green() - from.green()) * t),
                  channel(from.blue() + (to.blue() - from.blue()) * t),
                  channel(from.alpha() + (to.alpha() - from.alpha()) * t));
}

QColor scaled(const QColor& colour, double factor)
{
    return QColor(channel(colour.red() * factor), channel(colour.green() * factor),
                  channel(colour.blue() * factor), colour.alpha());
}

QColor withAlpha(const QColor& colour, double alpha)
{
    QColor result = colour;
    result.setAlpha(channel(alpha * 255.0));
    return result;
}

} // namespace ColourMath
