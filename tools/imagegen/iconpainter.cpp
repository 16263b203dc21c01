/*
 * Describes the icon once, as a list of gradient-filled shapes in a square of DESIGN_SIZE units,
 * and turns that list into either a bitmap or SVG text. The constructor builds the list from back
 * to front, and both outputs walk it in that order, so later shapes cover earlier ones. Shading
 * comes from the ball painter's ramps and light offset. A change to the list therefore reaches
 * both outputs.
 */
#include "iconpainter.h"

#include "ballpainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace {

const QColor BALL(214, 36, 36);
constexpr qreal BALL_RADIUS = 70;
const QPointF BALL_CENTRE(124, 120);

// Six significant digits keep the text short, and QByteArray::number writes a decimal point
// whatever the locale, as SVG requires.
QByteArray Number(qreal value)
{
    return QByteArray::number(value, 'g', 6);
}

QLinearGradient Linear(const QColor& from, const QColor& to)
{
    QLinearGradient gradient(0, 0, 1, 1);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    // Bounding-box coordinates are also SVG's default for gradients, so the same numbers can be
    // written out without naming a unit.
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    return gradient;
}

QRadialGradient Radial(QPointF focal, const QGradientStops& stops)
{
    // Centre and radius of one half make the gradient reach the box's edges; in a box that is not
    // square it stretches into an ellipse.
    QRadialGradient gradient(QPointF(0.5, 0.5), 0.5, focal);
    gradient.setStops(stops);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    return gradient;
}

QRectF Around(QPointF centre, qreal radiusX, qreal radiusY)
{
    return QRectF(centre.x() - radiusX, centre.y() - radiusY, 2 * radiusX, 2 * radiusY);
}

}  // namespace

IconPainter::IconPainter()
{
    // In design units the glint lands at (100.2, 92) with a radius of 25.2.
    const QPointF glint = BALL_CENTRE + BallPainter::Light() * BALL_RADIUS;
    const qreal glintRadius = BALL_RADIUS * BallPainter::GLINT_RADIUS;
    // The focal point of the ball's shading, in its bounding box.
    const QPointF focal = QPointF(0.5, 0.5) + BallPainter::Light() * 0.5;
    // The order is tile, inner square, shadow, ball, glint. The shadow is centred 16 right of and
    // 22 below the ball, away from the light. The focal point works out at (0.33, 0.3), as the
    // light offset is in radii and a radius is half the box.
    shapes = {
        {QRectF(16, 16, 224, 224), 40, Linear(QColor(170, 136, 232), QColor(80, 50, 140))},
        {QRectF(34, 34, 188, 188), 26, Linear(QColor(118, 86, 182), QColor(146, 112, 212))},
        {Around(BALL_CENTRE + QPointF(16, 22), 80, 72), 0, Radial(QPointF(0.5, 0.5), BallPainter::ShadowStops(0.5))},
        {Around(BALL_CENTRE, BALL_RADIUS, BALL_RADIUS), 0, Radial(focal, BallPainter::BodyStops(BALL))},
        {Around(glint, glintRadius, glintRadius), 0, Radial(QPointF(0.5, 0.5), BallPainter::GlintStops())},
    };
}

QBrush IconPainter::Brush(const Gradient& gradient)
{
    // The visit recovers the concrete gradient type, from which a brush can be built.
    return std::visit([](const auto& g) { return QBrush(g); }, gradient);
}

QImage IconPainter::Render(int pixels) const
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Shapes stay in design units and the painter does the resizing; 48 pixels gives a factor of
    // 0.1875.
    painter.scale(qreal(pixels) / DESIGN_SIZE, qreal(pixels) / DESIGN_SIZE);
    painter.setPen(Qt::NoPen);
    for (const Shape& shape : shapes) {
        painter.setBrush(Brush(shape.gradient));
        // A positive corner radius is what marks a rectangle; zero selects an ellipse, here and in
        // SvgShape alike.
        if (shape.cornerRadius > 0)
            painter.drawRoundedRect(shape.bounds, shape.cornerRadius, shape.cornerRadius);
        else
            painter.drawEllipse(shape.bounds);
    }
    return image;
}

QByteArray IconPainter::SvgGradient(const QLinearGradient& g, const QByteArray& id)
{
    return "    <linearGradient id=\"" + id + "\" x1=\"" + Number(g.start().x()) + "\" y1=\"" + Number(g.start().y()) +
           "\" x2=\"" + Number(g.finalStop().x()) + "\" y2=\"" + Number(g.finalStop().y()) + "\">\n" + SvgStops(g) +
           "    </linearGradient>\n";
}

QByteArray IconPainter::SvgGradient(const QRadialGradient& g, const QByteArray& id)
{
    return "    <radialGradient id=\"" + id + "\" cx=\"" + Number(g.center().x()) + "\" cy=\"" +
           Number(g.center().y()) + "\" r=\"" + Number(g.radius()) + "\" fx=\"" + Number(g.focalPoint().x()) +
           "\" fy=\"" + Number(g.focalPoint().y()) + "\">\n" + SvgStops(g) + "    </radialGradient>\n";
}

QByteArray IconPainter::SvgStops(const QGradient& gradient)
{
    QByteArray out;
    for (const QGradientStop& stop : gradient.stops()) {
        // The hex name leaves out alpha, so opacity is written as its own attribute; without it
        // shadow and glint would come out solid.
        out += "      <stop offset=\"" + Number(stop.first) + "\" stop-color=\"" +
               stop.second.name(QColor::HexRgb).toLatin1() + "\" stop-opacity=\"" + Number(stop.second.alphaF()) +
               "\"/>\n";
    }
    return out;
}

QByteArray IconPainter::SvgShape(const Shape& shape, int index)
{
    // The index must match the gradient ids that Svg hands out, g0, g1 and so on. This string also
    // closes the element.
    const QByteArray fill = " fill=\"url(#g" + QByteArray::number(index) + ")\"/>\n";
    const QRectF& r = shape.bounds;
    if (shape.cornerRadius > 0) {
        // Only rx is written, since SVG uses it for ry as well when that is absent.
        return "  <rect x=\"" + Number(r.x()) + "\" y=\"" + Number(r.y()) + "\" width=\"" + Number(r.width()) +
               "\" height=\"" + Number(r.height()) + "\" rx=\"" + Number(shape.cornerRadius) + "\"" + fill;
    }
    return "  <ellipse cx=\"" + Number(r.center().x()) + "\" cy=\"" + Number(r.center().y()) + "\" rx=\"" +
           Number(r.width() / 2) + "\" ry=\"" + Number(r.height() / 2) + "\"" + fill;
}

QByteArray IconPainter::Svg() const
{
    const QByteArray size = QByteArray::number(DESIGN_SIZE);
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                     size + "\" height=\"" + size + "\" viewBox=\"0 0 " + size + " " + size + "\">\n  <defs>\n";
    // All gradients are defined first, then the shapes refer to them by id in a second pass over
    // the same list.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const QByteArray id = "g" + QByteArray::number(i);
        out += std::visit([&](const auto& g) { return SvgGradient(g, id); }, shapes[i].gradient);
    }
    out += "  </defs>\n";
    for (std::size_t i = 0; i < shapes.size(); ++i)
        out += SvgShape(shapes[i], static_cast<int>(i));
    out += "</svg>\n";
    return out;
}
