#pragma once

#include <QColor>

// Small colour arithmetic shared by the painters; every result is clamped to valid colours.
namespace ColourMath {

QColor blend(const QColor& from, const QColor& to, double amount);
QColor scaled(const QColor& colour, double factor);
QColor withAlpha(const QColor& colour, double alpha);

} // namespace ColourMath
