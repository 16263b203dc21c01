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
constexpr qreal RING_GAP = 0.09;
constexpr qreal RING_WIDTH = 0.06;
constexpr qreal LIFT = 0.09;
// Even the smallest skin lifts a piece by a whole pixel, or it would not show.
constexpr qreal MIN_LIFT = 1.0;
constexpr qreal CROSS_ARM = 0.19;
constexpr qreal CROSS_WIDTH = 0.10;

}  // namespace

SheetPainter::SheetPainter(const SkinStyle& skin, int pixelScale) : style(skin), scale(pixelScale), cell(skin.cell) {}

QImage SheetPainter::Sheet() const
{
    const TexturePainter textures(style, scale);
    QImage image(SkinStyle::COLUMNS * style.cell * scale, SkinStyle::ROWS * style.cell * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    for (int row = 0; row < SkinStyle::ROWS; ++row) {
        const QImage tile = textures.Tile(row);
        const qreal top = row * cell;
        painter.drawImage(QPointF(0, top), textures.Wall(row));
        for (int column = EMPTY; column < SkinStyle::COLUMNS; ++column) {
            const QPointF origin(column * cell, top);
            painter.drawImage(origin, tile);
            painter.save();
            painter.setClipRect(QRectF(origin, QSizeF(cell, cell)));
            Mark(painter, origin, column, style.players[static_cast<std::size_t>(row)]);
            painter.restore();
        }
    }
    return image;
}

void SheetPainter::Mark(QPainter& painter, QPointF cellOrigin, int column, const QColor& colour) const
{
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
    balls.Shadow(centre + QPointF(cell * 0.07, cell * 0.10), cell * 0.40, cell * 0.34, 0.45);
    balls.Ball(centre, cell * BALL_RADIUS, colour);
}

void SheetPainter::Selected(QPainter& painter, QPointF centre, const QColor& colour) const
{
    const BallPainter balls(painter);
    switch (style.selection) {
    case SkinStyle::Selection::Ring:
        Piece(painter, centre, colour);
        balls.Ring(centre, cell * (BALL_RADIUS + RING_GAP), cell * RING_WIDTH);
        return;
    case SkinStyle::Selection::Larger:
        balls.Shadow(centre + QPointF(cell * 0.06, cell * 0.08), cell * 0.48, cell * 0.44, 0.45);
        balls.Ball(centre, cell * LARGE_RADIUS, colour);
        return;
    case SkinStyle::Selection::Lifted:
        balls.Shadow(centre + QPointF(cell * 0.14, cell * 0.24), cell * 0.34, cell * 0.20, 0.60);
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
    painter.save();
    painter.setOpacity(HINT_OPACITY);
    balls.Ball(centre, cell * HINT_RADIUS, colour);
    painter.restore();
}
