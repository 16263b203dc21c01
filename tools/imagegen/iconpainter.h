#pragma once

#include <QByteArray>
#include <QImage>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QRectF>
#include <variant>
#include <vector>

// The application icon, a red ball on a violet tile, kept as a short list of
// gradient-filled shapes so that the bitmaps and the vector file agree.
class IconPainter {
public:
    static constexpr int DESIGN_SIZE = 256;

    IconPainter();
    QImage Render(int pixels) const;
    QByteArray Svg() const;

private:
    // Gradients are given in the shape's bounding box, 0 to 1.
    using Gradient = std::variant<QLinearGradient, QRadialGradient>;
    struct Shape {
        QRectF bounds;
        qreal cornerRadius;  // 0 for an ellipse
        Gradient gradient;
    };

    static QBrush Brush(const Gradient& gradient);
    static QByteArray SvgGradient(const QLinearGradient& gradient, const QByteArray& id);
    static QByteArray SvgGradient(const QRadialGradient& gradient, const QByteArray& id);
    static QByteArray SvgStops(const QGradient& gradient);
    static QByteArray SvgShape(const Shape& shape, int index);

    std::vector<Shape> shapes;
};
