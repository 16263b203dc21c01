#include "iconpainter.h"

#include "ballpainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace {

const QColor BALL(214, 36, 36);
constexpr qreal BALL_RADIUS = 70;
const QPointF BALL_CENTRE(124, 120);

QByteArray number(qreal value)
{
    return QByteArray::number(value, 'g', 6);
}

QLinearGradient linear(const QColor& from, const QColor& to)
{
    QLinearGradient gradient(0, 0, 1, 1);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    return gradient;
}

QRadialGradient radial(QPointF focal, const QGradientStops& stops)
{
    QRadialGradient gradient(QPointF(0.5, 0.5), 0.5, focal);
    gradient.setStops(stops);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    return gradient;
}

QRectF around(QPointF centre, qreal radiusX, qreal radiusY)
{
    return QRectF(centre.x() - radiusX, centre.y() - radiusY, 2 * radiusX, 2 * radiusY);
}

} // namespace

IconPainter::IconPainter()
{
    const QPointF glint = BALL_CENTRE + BallPainter::light() * BALL_RADIUS;
    const qreal glintRadius = BALL_RADIUS * BallPainter::GLINT_RADIUS;
    // The focal point of the ball's shading, in its bounding box.
    const QPointF focal = QPointF(0.5, 0.5) + BallPainter::light() * 0.5;
    shapes = {
        {QRectF(16, 16, 224, 224), 40, linear(QColor(170, 136, 232), QColor(80, 50, 140))},
        {QRectF(34, 34, 188, 188), 26, linear(QColor(118, 86, 182), QColor(146, 112, 212))},
        {around(BALL_CENTRE + QPointF(16, 22), 80, 72), 0, radial(QPointF(0.5, 0.5), BallPainter::shadowStops(0.5))},
        {around(BALL_CENTRE, BALL_RADIUS, BALL_RADIUS), 0, radial(focal, BallPainter::bodyStops(BALL))},
        {around(glint, glintRadius, glintRadius), 0, radial(QPointF(0.5, 0.5), BallPainter::glintStops())},
    };
}

QBrush IconPainter::brush(const Gradient& gradient)
{
    return std::visit([](const auto& g) { return QBrush(g); }, gradient);
}

QImage IconPainter::render(int pixels) const
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(qreal(pixels) / DESIGN_SIZE, qreal(pixels) / DESIGN_SIZE);
    painter.setPen(Qt::NoPen);
    for (const Shape& shape : shapes) {
        painter.setBrush(brush(shape.gradient));
        if (shape.cornerRadius > 0)
            painter.drawRoundedRect(shape.bounds, shape.cornerRadius, shape.cornerRadius);
        else
            painter.drawEllipse(shape.bounds);
    }
    return image;
}

QByteArray IconPainter::svgGradient(const QLinearGradient& g, const QByteArray& id)
{
    return "    <linearGradient id=\"" + id + "\" x1=\"" + number(g.start().x()) + "\" y1=\""
           + number(g.start().y()) + "\" x2=\"" + number(g.finalStop().x()) + "\" y2=\""
           + number(g.finalStop().y()) + "\">\n" + svgStops(g) + "    </linearGradient>\n";
}

QByteArray IconPainter::svgGradient(const QRadialGradient& g, const QByteArray& id)
{
    return "    <radialGradient id=\"" + id + "\" cx=\"" + number(g.center().x()) + "\" cy=\""
           + number(g.center().y()) + "\" r=\"" + number(g.radius()) + "\" fx=\""
           + number(g.focalPoint().x()) + "\" fy=\"" + number(g.focalPoint().y()) + "\">\n"
           + svgStops(g) + "    </radialGradient>\n";
}

QByteArray IconPainter::svgStops(const QGradient& gradient)
{
    QByteArray out;
    for (const QGradientStop& stop : gradient.stops()) {
        out += "      <stop offset=\"" + number(stop.first) + "\" stop-color=\""
               + stop.second.name(QColor::HexRgb).toLatin1() + "\" stop-opacity=\""
               + number(stop.second.alphaF()) + "\"/>\n";
    }
    return out;
}

QByteArray IconPainter::svgShape(const Shape& shape, int index)
{
    const QByteArray fill = " fill=\"url(#g" + QByteArray::number(index) + ")\"/>\n";
    const QRectF& r = shape.bounds;
    if (shape.cornerRadius > 0) {
        return "  <rect x=\"" + number(r.x()) + "\" y=\"" + number(r.y()) + "\" width=\"" + number(r.width())
               + "\" height=\"" + number(r.height()) + "\" rx=\"" + number(shape.cornerRadius) + "\"" + fill;
    }
    return "  <ellipse cx=\"" + number(r.center().x()) + "\" cy=\"" + number(r.center().y()) + "\" rx=\""
           + number(r.width() / 2) + "\" ry=\"" + number(r.height() / 2) + "\"" + fill;
}

QByteArray IconPainter::svg() const
{
    const QByteArray size = QByteArray::number(DESIGN_SIZE);
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\""
                     + size + "\" height=\"" + size + "\" viewBox=\"0 0 " + size + " " + size + "\">\n  <defs>\n";
    for (size_t i = 0; i < shapes.size(); ++i) {
        const QByteArray id = "g" + QByteArray::number(i);
        out += std::visit([&](const auto& g) { return svgGradient(g, id); }, shapes[i].gradient);
    }
    out += "  </defs>\n";
    for (size_t i = 0; i < shapes.size(); ++i)
        out += svgShape(shapes[i], static_cast<int>(i));
    out += "</svg>\n";
    return out;
}
