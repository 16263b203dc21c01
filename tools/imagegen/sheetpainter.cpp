/*
 * Paints a whole skin sheet into one image, row by row: the wall cell first, then the same empty
 * square in the other columns with a mark drawn over it. Sheet drives the work; Mark sends a skin
 * of shapes to ShapeMark and a skin of balls to Piece, Selected or Hint. Lengths are fractions of
 * a cell in logical units, and the image's device pixel ratio turns them into pixels. The skin is
 * held by reference, so it must outlive the painter.
 */
#include "sheetpainter.h"

#include "ballpainter.h"
#include "texturepainter.h"

#include <algorithm>

namespace {

// Proportions of a cell.
constexpr qreal BALL_RADIUS = 0.35;
constexpr qreal LARGE_RADIUS = 0.44;
constexpr qreal HINT_RADIUS = 0.25;
constexpr qreal HINT_OPACITY = 0.55;
constexpr qreal HINT_GLOW = 0.42;
// Counted from the ball's edge: the ring gets a radius of 0.35 + 0.09 = 0.44 of a cell.
constexpr qreal RING_GAP = 0.09;
constexpr qreal RING_WIDTH = 0.06;
constexpr qreal LIFT = 0.09;
// Even the smallest skin lifts a piece by a whole pixel, or it would not show.
constexpr qreal MIN_LIFT = 1.0;
constexpr qreal CROSS_ARM = 0.19;
constexpr qreal CROSS_WIDTH = 0.10;
// The shapes of the high-contrast skin, in proportions of a cell.
constexpr qreal SHAPE_RADIUS = 0.34;
constexpr qreal SHAPE_OUTLINE = 0.07;
constexpr qreal RING_HOLE = 0.38;  // of the ring's radius
constexpr qreal SELECTED_INSET = 0.08;
constexpr qreal OUTLINE_RADIUS = 0.27;
constexpr qreal OUTLINE_WIDTH = 0.09;
const QColor SHAPE_EDGE(0, 0, 0);
const QColor SELECTED_EDGE(255, 255, 255);

// Player 1 a ring, 2 a square, 3 a triangle, 4 a diamond, all about as large.
// Its outline alone leaves out the ring's hole.
QPainterPath ShapePath(int row, QPointF centre, qreal radius, bool outline = false)
{
    QPainterPath path;
    switch (row) {
    case 0:
        // Under the odd-even rule the inner circle becomes a hole; both circles run the same way,
        // so a winding rule would fill it.
        path.setFillRule(Qt::OddEvenFill);
        path.addEllipse(centre, radius, radius);
        if (!outline)
            path.addEllipse(centre, radius * RING_HOLE, radius * RING_HOLE);
        break;
    case 1: {
        // The side is 1.72 radii, so the area of 2.96 squared radii comes close to the 3.14 of a
        // full disc.
        const qreal half = radius * 0.86;
        path.addRect(QRectF(centre - QPointF(half, half), QSizeF(2 * half, 2 * half)));
        break;
    }
    case 2: {
        // y grows downwards, so the negative offset is the tip at the top.
        path.moveTo(centre + QPointF(0, -radius * 1.02));
        path.lineTo(centre + QPointF(radius * 1.08, radius * 0.84));
        path.lineTo(centre + QPointF(-radius * 1.08, radius * 0.84));
        path.closeSubpath();
        break;
    }
    default:
        path.moveTo(centre + QPointF(0, -radius * 1.06));
        path.lineTo(centre + QPointF(radius * 1.06, 0));
        path.lineTo(centre + QPointF(0, radius * 1.06));
        path.lineTo(centre + QPointF(-radius * 1.06, 0));
        path.closeSubpath();
        break;
    }
    return path;
}

}  // namespace

SheetPainter::SheetPainter(const SkinStyle& skin, int pixelScale) : style(skin), scale(pixelScale), cell(skin.cell) {}

QImage SheetPainter::Sheet() const
{
    const TexturePainter textures(style, scale);
    // The new image holds no defined pixels; the wall and the tiles together cover all of it. A
    // cell of 32 at scale 2 gives 320 by 256 pixels.
    QImage image(SkinStyle::COLUMNS * style.cell * scale, SkinStyle::ROWS * style.cell * scale, QImage::Format_RGB32);
    // Set before the painter opens, so that it draws in logical units.
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    for (int row = 0; row < SkinStyle::ROWS; ++row) {
        // Rendered once per row, as working out every pixel is slow, and reused for the four
        // columns after the wall.
        const QImage tile = textures.Tile(row);
        const qreal top = row * cell;
        painter.drawImage(QPointF(0, top), textures.Wall(row));
        // Relies on the order of the Column values: WALL is 0 and already drawn, and EMPTY passes
        // through Mark without adding anything.
        for (int column = EMPTY; column < SkinStyle::COLUMNS; ++column) {
            const QPointF origin(column * cell, top);
            painter.drawImage(origin, tile);
            painter.save();
            // Keeps shadows and glows out of the neighbouring cells. The restore below must come
            // before the next tile, which this clip would otherwise cut away.
            painter.setClipRect(QRectF(origin, QSizeF(cell, cell)));
            Mark(painter, origin, column, style.players[static_cast<std::size_t>(row)], row);
            painter.restore();
        }
    }
    return image;
}

void SheetPainter::Mark(QPainter& painter, QPointF cellOrigin, int column, const QColor& colour, int row) const
{
    if (style.pieces == SkinStyle::Pieces::Shapes) {
        ShapeMark(painter, cellOrigin, column, colour, row);
        return;
    }
    // Balls sit slightly above the middle, at 15.36 of 32, while their shadows fall below them.
    const QPointF centre = cellOrigin + QPointF(cell * 0.5, cell * 0.48);
    if (column == PIECE)
        Piece(painter, centre, colour);
    else if (column == SELECTED)
        Selected(painter, centre, colour);
    else if (column == HINT)
        Hint(painter, centre, colour);
}

void SheetPainter::Piece(QPainter& painter, QPointF centre, const QColor& colour) const
{
    const BallPainter balls(painter);
    // The shadow goes first so that the ball covers it; its shift to the right and down leaves a
    // rim showing there.
    balls.Shadow(centre + QPointF(cell * 0.07, cell * 0.10), cell * 0.40, cell * 0.34, 0.45);
    balls.Ball(centre, cell * BALL_RADIUS, colour);
}

void SheetPainter::Selected(QPainter& painter, QPointF centre, const QColor& colour) const
{
    const BallPainter balls(painter);
    switch (style.selection) {
    case SkinStyle::Selection::Ring:
        // Goes through Piece, so the ball stays exactly as it was and only the ring is new.
        Piece(painter, centre, colour);
        balls.Ring(centre, cell * (BALL_RADIUS + RING_GAP), cell * RING_WIDTH);
        return;
    case SkinStyle::Selection::Larger:
        // With its centre at 0.48 and a radius of 0.44, the ball spans 0.04 to 0.92 of the cell's
        // height and stays inside the clip.
        balls.Shadow(centre + QPointF(cell * 0.06, cell * 0.08), cell * 0.48, cell * 0.44, 0.45);
        balls.Ball(centre, cell * LARGE_RADIUS, colour);
        return;
    case SkinStyle::Selection::Lifted:
        // Farther from the ball and flatter than the shadow of a resting piece, which makes the
        // ball seem to float.
        balls.Shadow(centre + QPointF(cell * 0.14, cell * 0.24), cell * 0.34, cell * 0.20, 0.60);
        // A cell of 24 lifts the ball by 2.16; a cell of 8 would give 0.72, so the minimum of 1
        // applies.
        balls.Ball(centre - QPointF(0, std::max(cell * LIFT, MIN_LIFT)), cell * BALL_RADIUS, colour);
        return;
    }
}

void SheetPainter::Hint(QPainter& painter, QPointF centre, const QColor& colour) const
{
    if (style.hint == SkinStyle::Hint::Cross) {
        BallPainter(painter).Cross(centre, cell * CROSS_ARM, cell * CROSS_WIDTH, colour);
        return;
    }
    const BallPainter balls(painter);
    balls.Glow(centre, cell * HINT_GLOW);
    // The opacity is meant for the ball alone: the glow is already painted, and restoring keeps
    // later drawing with this painter opaque.
    painter.save();
    painter.setOpacity(HINT_OPACITY);
    balls.Ball(centre, cell * HINT_RADIUS, colour);
    painter.restore();
}

// A filled shape in a dark outline; selected, it stands on a dark square in a
// light outline; a square it can reach shows its shape hollow.
void SheetPainter::ShapeMark(QPainter& painter, QPointF cellOrigin, int column, const QColor& colour, int row) const
{
    const QPointF centre = cellOrigin + QPointF(cell * 0.5, cell * 0.5);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen straddles its path, so half of the 0.07 lies outside and the outline reaches 0.34 +
    // 0.035 = 0.375 of a cell for the ring.
    const QPen outline(SHAPE_EDGE, cell * SHAPE_OUTLINE, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (column == PIECE) {
        painter.setPen(outline);
        painter.setBrush(colour);
        painter.drawPath(ShapePath(row, centre, cell * SHAPE_RADIUS));
    } else if (column == SELECTED) {
        const qreal inset = cell * SELECTED_INSET;
        // Painted before the shape, so it also shows through the ring's hole. In a cell of 32 the
        // inset is 2.56 on each side.
        painter.fillRect(QRectF(cellOrigin, QSizeF(cell, cell)).adjusted(inset, inset, -inset, -inset), SHAPE_EDGE);
        painter.setPen(QPen(SELECTED_EDGE, cell * SHAPE_OUTLINE, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(colour);
        painter.drawPath(ShapePath(row, centre, cell * SHAPE_RADIUS));
    } else if (column == HINT) {
        // Without the outline flag the strokes along the ring's hole would all but close the gap
        // inside the ring.
        const QPainterPath path = ShapePath(row, centre, cell * OUTLINE_RADIUS, true);
        painter.setBrush(Qt::NoBrush);
        // Two strokes on one path: a dark one 0.16 wide, then the colour 0.09 wide over it,
        // leaving a dark rim of 0.035 on either side. The order matters, as the wider stroke would
        // hide the other.
        painter.setPen(
            QPen(SHAPE_EDGE, cell * (OUTLINE_WIDTH + SHAPE_OUTLINE), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
        painter.setPen(QPen(colour, cell * OUTLINE_WIDTH, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
    }
    painter.restore();
}
