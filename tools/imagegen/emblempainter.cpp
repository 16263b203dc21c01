/*
 * Colours every pixel of a striped field directly, then paints a translucent sheen and a rim over
 * it. The field loop counts real pixels and converts them to emblem units, while the painter works
 * in those units by way of the device pixel ratio.
 */
#include "emblempainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace {

constexpr double STRIPE = 2.0;
const QColor RED(206, 28, 32);
const QColor BLUE(30, 72, 182);
const QColor WHITE(250, 250, 250);

// Stripes run on the diagonal and stay crisp: each pixel takes one colour.
QColor Field(double x, double y)
{
    // True above the line from the top-right to the bottom-left corner.
    const bool upper = x / EmblemPainter::WIDTH + y / EmblemPainter::HEIGHT < 1.0;
    // x + y is constant along a stripe. At scale 1 the first pixel gives 1 / 2, floored to 0 and
    // so coloured; its right neighbour gives 2 / 2 = 1 and is white.
    const bool coloured = static_cast<int>(std::floor((x + y) / STRIPE)) % 2 == 0;
    if (!coloured)
        return WHITE;
    return upper ? RED : BLUE;
}

}  // namespace

QImage EmblemPainter::Render(int scale) const
{
    QImage image(WIDTH * scale, HEIGHT * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, Field((x + 0.5) / scale, (y + 0.5) / scale));
    QPainter painter(&image);

    // A soft sheen from the top, then a thin dark rim.
    QLinearGradient sheen(0, 0, 0, HEIGHT);
    sheen.setColorAt(0.0, QColor(255, 255, 255, 90));
    sheen.setColorAt(0.5, QColor(255, 255, 255, 0));
    sheen.setColorAt(1.0, QColor(0, 0, 0, 50));
    painter.fillRect(QRectF(0, 0, WIDTH, HEIGHT), sheen);
    painter.setPen(QPen(QColor(60, 60, 70), 1.0));
    painter.setBrush(Qt::NoBrush);
    // Insetting by half the pen width makes the rim cover exactly the outermost unit on each side.
    painter.drawRect(QRectF(0.5, 0.5, WIDTH - 1, HEIGHT - 1));
    return image;
}
