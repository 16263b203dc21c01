/*
 * Draws a digit as a pen stroke and reduces it to a small fixed palette. The outline is painted
 * several times, from a wide pale edge to a narrow bright core, in coordinates that do not depend
 * on the scale. The finished true-colour image is then mapped pixel by pixel to the nearest
 * palette entry, so antialiased edges fall on the ramp between ground and ink.
 */
#include "digitpainter.h"

#include "colourmath.h"

#include <QPainter>
#include <array>
#include <limits>

namespace {

// The face colour of dialogs in the default Qt palette, so the digits sit in them seamlessly.
const QColor GROUND(239, 239, 239);
const QColor EDGE(255, 222, 212);
const QColor INK(204, 26, 22);
const QColor DEEP_INK(138, 12, 10);
constexpr qreal INK_WIDTH = 2.1;
constexpr qreal EDGE_WIDTH = 1.9;
// The pen is a slanted nib: strokes come out broad in one direction, thin in the other.
const QPointF NIB(0.55, -0.45);
constexpr int PALETTE_SIZE = 16;

QVector<QRgb> Palette()
{
    using ColourMath::Blend;
    const std::array<QColor, 4> ramp = {GROUND, EDGE, INK, DEEP_INK};
    // Each part starts at its first colour and stops one step short of its last, which the next
    // part supplies, so no colour is doubled. The counts must add up to PALETTE_SIZE.
    const std::array<int, 3> steps = {5, 6, 5};
    QVector<QRgb> colours;
    for (std::size_t part = 0; part < steps.size(); ++part)
        for (int i = 0; i < steps[part]; ++i)
            colours.push_back(Blend(ramp[part], ramp[part + 1], double(i) / steps[part]).rgb());
    // The last part would otherwise end four fifths of the way to the darkest ink, as nothing
    // follows to supply its end colour.
    colours.back() = DEEP_INK.rgb();
    return colours;
}

// The squared distance is enough for comparing, and its maximum of 3 * 255 * 255 = 195075 fits
// easily in an int.
int Distance(QRgb a, QRgb b)
{
    const int red = qRed(a) - qRed(b);
    const int green = qGreen(a) - qGreen(b);
    const int blue = qBlue(a) - qBlue(b);
    return red * red + green * green + blue * blue;
}

}  // namespace

// Sizes are in unscaled units and must leave room for the coordinates in Path. The digit is used
// as an index after subtracting 1, so it has to be 1 to 4.
QSize DigitPainter::Size(int digit)
{
    static const std::array<QSize, 4> sizes = {QSize(15, 25), QSize(23, 22), QSize(16, 21), QSize(19, 23)};
    return sizes[static_cast<std::size_t>(digit - 1)];
}

QPainterPath DigitPainter::Path(int digit)
{
    QPainterPath p;
    switch (digit) {
    case 1:
        p.moveTo(3.6, 7.6);
        p.quadTo(7.2, 5.6, 9.6, 2.9);
        p.quadTo(9.1, 12.0, 9.0, 21.4);
        p.moveTo(4.6, 21.9);
        p.quadTo(8.2, 21.1, 11.9, 21.7);
        break;
    case 2:
        p.moveTo(5.2, 7.4);
        p.cubicTo(6.0, 2.6, 16.2, 1.8, 16.9, 6.6);
        p.cubicTo(17.6, 10.4, 10.4, 14.0, 5.0, 18.6);
        p.quadTo(12.0, 17.6, 18.6, 18.3);
        break;
    case 3:
        p.moveTo(3.2, 4.6);
        p.cubicTo(6.2, 1.6, 12.9, 2.2, 12.1, 6.5);
        p.cubicTo(11.6, 9.0, 8.4, 9.9, 6.6, 10.1);
        p.cubicTo(10.2, 10.0, 13.4, 12.0, 12.6, 15.5);
        p.cubicTo(11.6, 19.4, 5.2, 19.2, 3.0, 16.3);
        break;
    default:
        p.moveTo(11.2, 2.9);
        p.quadTo(6.6, 9.2, 3.3, 14.9);
        p.quadTo(10.0, 14.6, 16.4, 15.1);
        p.moveTo(12.6, 8.2);
        p.quadTo(12.1, 14.0, 12.2, 20.4);
        break;
    }
    return p;
}

QImage DigitPainter::Render(int digit, int scale) const
{
    QImage image(Size(digit) * scale, QImage::Format_RGB32);
    // With the ratio set, the painter works in unscaled units: digit 1 at scale 2 has 30 by 50
    // pixels but is still drawn in a 15 by 25 space.
    image.setDevicePixelRatio(scale);
    image.fill(GROUND);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath stroke = Path(digit);
    const auto drawNib = [&](const QColor& colour, qreal width) {
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Three copies shifted along the nib's slant widen the strokes that run across it and
        // hardly affect those that run along it.
        for (const qreal along : {-0.5, 0.0, 0.5})
            painter.drawPath(stroke.translated(NIB * along));
    };
    drawNib(EDGE, INK_WIDTH + EDGE_WIDTH);
    drawNib(DEEP_INK, INK_WIDTH);
    // Moving the narrower bright core up and left leaves more of the dark ink showing at the lower
    // right, which gives the stroke some relief.
    painter.translate(-0.25, -0.25);
    drawNib(INK, INK_WIDTH * 0.6);
    painter.end();
    return Quantised(image);
}

QImage DigitPainter::Quantised(const QImage& image)
{
    const QVector<QRgb> colours = Palette();
    Q_ASSERT(colours.size() == PALETTE_SIZE);
    QImage result(image.size(), QImage::Format_Indexed8);
    result.setColorTable(colours);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            int best = 0;
            int bestDistance = std::numeric_limits<int>::max();
            for (int i = 0; i < colours.size(); ++i) {
                // The strict comparison keeps the earlier entry on a tie, so the result is the
                // same on each run.
                if (const int d = Distance(pixel, colours[i]); d < bestDistance) {
                    best = i;
                    bestDistance = d;
                }
            }
            result.setPixel(x, y, static_cast<uint>(best));
        }
    }
    result.setDevicePixelRatio(image.devicePixelRatio());
    return result;
}
