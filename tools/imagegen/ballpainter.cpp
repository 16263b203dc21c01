/*
 * Paints shaded balls and the marks around them through a painter that the caller owns and must
 * keep alive. Each drawing method brackets its work with save and restore, so pens, brushes and
 * transforms do not leak into the caller's drawing. The colour ramps come from static methods that
 * need no painter, which lets other code reuse the shading, and one light offset places both the
 * body's highlight and the glint.
 */
#include "ballpainter.h"

#include "colourmath.h"

#include <QRadialGradient>

using ColourMath::Blend;
using ColourMath::WithAlpha;

namespace {

const QColor WHITE(255, 255, 255);
const QColor BLACK(0, 0, 0);
// Where the light source's reflection sits, as a fraction of the radius.
const QPointF LIGHT(-0.34, -0.40);

}  // namespace

BallPainter::BallPainter(QPainter& target) : painter(target) {}

QGradientStops BallPainter::BodyStops(const QColor& colour)
{
    // The darkest tone sits at 0.93 rather than at the edge: easing from 42 to 30 percent black
    // over the last stretch leaves a slightly lighter rim.
    return {{0.00, Blend(colour, WHITE, 0.62)},
            {0.28, Blend(colour, WHITE, 0.16)},
            {0.68, colour},
            {0.93, Blend(colour, BLACK, 0.42)},
            {1.00, Blend(colour, BLACK, 0.30)}};
}

QGradientStops BallPainter::GlintStops()
{
    return {{0.0, WithAlpha(WHITE, 0.92)}, {1.0, WithAlpha(WHITE, 0.0)}};
}

QGradientStops BallPainter::ShadowStops(qreal strength)
{
    return {{0.0, WithAlpha(BLACK, strength)}, {0.55, WithAlpha(BLACK, strength * 0.6)}, {1.0, WithAlpha(BLACK, 0.0)}};
}

QPointF BallPainter::Light()
{
    return LIGHT;
}

void BallPainter::Ball(QPointF centre, qreal radius, const QColor& colour) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The third argument is the focal point, which pulls the bright end of the ramp to the upper
    // left. It lies about 0.52 radii from the centre, so it stays inside the circle.
    QRadialGradient body(centre, radius, centre + LIGHT * radius);
    body.setStops(BodyStops(colour));
    painter.setPen(QPen(WithAlpha(Blend(colour, BLACK, 0.6), 0.55), radius * 0.06));
    painter.setBrush(body);
    painter.drawEllipse(centre, radius, radius);

    const QPointF glint = centre + LIGHT * radius;
    QRadialGradient shine(glint, radius * GLINT_RADIUS);
    shine.setStops(GlintStops());
    painter.setPen(Qt::NoPen);
    painter.setBrush(shine);
    painter.drawEllipse(glint, radius * GLINT_RADIUS, radius * GLINT_RADIUS);
    painter.restore();
}

void BallPainter::Shadow(QPointF centre, qreal radiusX, qreal radiusY, qreal strength) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(centre);
    // Squashing a circle of radiusX gives the ellipse and a gradient that fits it; radii 80 and 72
    // scale y by 0.9. Translating first keeps the centre itself unscaled, and radiusX must not be
    // zero.
    painter.scale(1.0, radiusY / radiusX);
    QRadialGradient soft(QPointF(0, 0), radiusX);
    soft.setStops(ShadowStops(strength));
    painter.setPen(Qt::NoPen);
    painter.setBrush(soft);
    painter.drawEllipse(QPointF(0, 0), radiusX, radiusX);
    painter.restore();
}

void BallPainter::Glow(QPointF centre, qreal radius) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient spot(centre, radius);
    spot.setColorAt(0.0, WithAlpha(WHITE, 0.55));
    spot.setColorAt(0.6, WithAlpha(WHITE, 0.25));
    spot.setColorAt(1.0, WithAlpha(WHITE, 0.0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(spot);
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

void BallPainter::Ring(QPointF centre, qreal radius, qreal width) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // The wider dark stroke goes down first, leaving 0.45 of width visible on each side of the
    // white one.
    painter.setPen(QPen(WithAlpha(BLACK, 0.35), width * 1.9));
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(WHITE, width));
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

void BallPainter::Cross(QPointF centre, qreal arm, qreal width, const QColor& colour) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QLineF first(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
    const QLineF second(centre + QPointF(-arm, arm), centre + QPointF(arm, -arm));
    // Both dark outlines are drawn before either coloured stroke; otherwise the second outline
    // would cut across the first arm where they meet.
    painter.setPen(QPen(WithAlpha(Blend(colour, BLACK, 0.55), 0.8), width * 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(first);
    painter.drawLine(second);
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(first);
    painter.drawLine(second);
    painter.restore();
}
