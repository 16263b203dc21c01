/*
 * Converts dialog units to pixels for one font, which the constructor measures once; later
 * conversions use just the two stored numbers.
 */
#include "dialogunits.h"

#include <QFontMetrics>

namespace {

// The average width is taken over the Latin letters, rounded to the nearest pixel.
const QString AVERAGE_SAMPLE = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
constexpr int LETTER_COUNT = 52;

constexpr int X_UNITS_PER_CHAR = 4;
constexpr int Y_UNITS_PER_CHAR = 8;

int AverageWidth(const QFontMetrics& metrics)
{
    // Half the divisor is added first so that integer division rounds to nearest: a sample 338
    // pixels wide gives (338 + 26) / 52 = 7, not 6.
    return (metrics.horizontalAdvance(AVERAGE_SAMPLE) + LETTER_COUNT / 2) / LETTER_COUNT;
}

}  // namespace

DialogUnits::DialogUnits(const QFont& dialogFont)
{
    const QFontMetrics metrics(dialogFont);
    averageWidth = AverageWidth(metrics);
    charHeight = metrics.height();
}

int DialogUnits::X(int dlu) const
{
    // Multiplied before dividing, so the fraction is dropped once, at the end: 7 units at width 6
    // give 42 / 4 = 10, not 6.
    return dlu * averageWidth / X_UNITS_PER_CHAR;
}

int DialogUnits::Y(int dlu) const
{
    return dlu * charHeight / Y_UNITS_PER_CHAR;
}

QRect DialogUnits::Rect(int left, int top, int width, int height) const
{
    return QRect(QPoint(X(left), Y(top)), Size(width, height));
}

QSize DialogUnits::Size(int width, int height) const
{
    return QSize(X(width), Y(height));
}

QFont DialogFont()
{
    constexpr int POINT_SIZE = 8;
    QFont font(QStringLiteral("MS Sans Serif"), POINT_SIZE);
    font.setStyleHint(QFont::SansSerif);
    return font;
}
