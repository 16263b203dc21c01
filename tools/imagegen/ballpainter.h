#pragma once

#include <QColor>
#include <QGradient>
#include <QPainter>
#include <QPointF>

// Draws pieces as shaded balls lit from the top left, and the marks around them.
class BallPainter {
public:
    explicit BallPainter(QPainter& painter);

    void Ball(QPointF centre, qreal radius, const QColor& colour) const;
    // A soft elliptic shadow on the ground under a ball.
    void Shadow(QPointF centre, qreal radiusX, qreal radiusY, qreal strength) const;
    // A soft pale spot, lighting up a square the selected piece can reach.
    void Glow(QPointF centre, qreal radius) const;
    void Ring(QPointF centre, qreal radius, qreal width) const;
    void Cross(QPointF centre, qreal arm, qreal width, const QColor& colour) const;

    // Shared with the vector icon, which must shade its ball the same way.
    static QGradientStops BodyStops(const QColor& colour);
    static QGradientStops GlintStops();
    static QGradientStops ShadowStops(qreal strength);
    // Offset of the light's reflection from the centre, in radii.
    static QPointF Light();
    static constexpr qreal GLINT_RADIUS = 0.36;

private:
    QPainter& painter;
};
