#pragma once

#include <QColor>

// Small colour arithmetic shared by the painters; every result is clamped to valid colours.
namespace ColourMath {

QColor Blend(const QColor& from, const QColor& to, double amount);
QColor Scaled(const QColor& colour, double factor);
QColor WithAlpha(const QColor& colour, double alpha);

}  // namespace ColourMath
