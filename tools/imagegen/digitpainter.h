#pragma once

#include <QImage>
#include <QPainterPath>
#include <QSize>

// The player numbers 1 to 4: red strokes of a broad pen with a pale edge on a
// light grey ground, reduced to 16 colours.
class DigitPainter {
public:
    static QSize Size(int digit);
    QImage Render(int digit, int scale) const;

private:
    static QPainterPath Path(int digit);
    static QImage Quantised(const QImage& image);
};
