#include "markoverlay.h"

#include "spritesheet.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// Proportions of a cell; the marks scale with the skin and stay sharp at any pixel ratio.
constexpr qreal FRAME_WIDTH = 0.09;   // the last move's frame
constexpr qreal MIN_LINE = 1.0;       // logical pixels
constexpr qreal FLAG_SIZE = 0.3;      // the target's corner flag, along each edge
constexpr qreal RING_SIZE = 0.62;     // the suggested destination's ring, across
constexpr qreal RING_WEIGHT = 1.4;    // its line, against the frame's
constexpr qreal BRACKET_SIZE = 0.25;  // the cursor's corner brackets, along each edge
// White between solid black: one of the two stands out on any square, light or dark.
const QColor CURSOR(255, 255, 255);
const QColor CURSOR_EDGE(0, 0, 0);
// A dark edge around every mark keeps it apart from any picture below it;
// on the smallest cells it is thinner, so that it does not swallow the colour.
const QColor EDGE(0, 0, 0, 170);
constexpr qreal EDGE_WIDTH = 1.0;     // logical pixels on each side of a line
constexpr qreal EDGE_FULL_CELL = 24;  // cells at least this wide get the whole edge

qreal LineWidth(qreal cell)
{
    return std::max(MIN_LINE, cell * FRAME_WIDTH);
}

qreal EdgeWidth(qreal cell)
{
    return EDGE_WIDTH * std::min(1.0, cell / EDGE_FULL_CELL);
}

// A frame just inside the square's border.
void PaintFrame(QPainter& painter, const QRectF& cell, const QColor& colour)
{
    const qreal line = LineWidth(cell.width());
    const qreal edge = EdgeWidth(cell.width());
    const qreal inset = line / 2 + edge;
    const QRectF frame = cell.adjusted(inset, inset, -inset, -inset);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(EDGE, line + 2 * edge, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(frame);
    painter.setPen(QPen(colour, line, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(frame);
}

// A small triangle filling the top-left corner, inside a frame if there is one.
void PaintFlag(QPainter& painter, const QRectF& cell, const QColor& colour)
{
    const qreal edge = EdgeWidth(cell.width());
    const qreal inset = LineWidth(cell.width()) + 2 * edge;
    const qreal size = std::max(2.0, cell.width() * FLAG_SIZE);
    const QPointF corner = cell.topLeft() + QPointF(inset, inset);
    QPainterPath flag(corner);
    flag.lineTo(corner + QPointF(size, 0));
    flag.lineTo(corner + QPointF(0, size));
    flag.closeSubpath();
    painter.setPen(QPen(EDGE, edge, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(colour);
    painter.drawPath(flag);
}

// A ring around the middle of the square.
void PaintRing(QPainter& painter, const QRectF& cell, const QColor& colour)
{
    const qreal line = LineWidth(cell.width()) * RING_WEIGHT;
    const qreal diameter = cell.width() * RING_SIZE;
    const QRectF ring(cell.center() - QPointF(diameter / 2, diameter / 2), QSizeF(diameter, diameter));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(EDGE, line + 2 * EdgeWidth(cell.width())));
    painter.drawEllipse(ring);
    painter.setPen(QPen(colour, line));
    painter.drawEllipse(ring);
}

// An L in each corner of the frame, its arms `arm` long.
QPainterPath Brackets(const QRectF& frame, qreal arm)
{
    QPainterPath brackets;
    for (const QPointF corner : {frame.topLeft(), frame.topRight(), frame.bottomRight(), frame.bottomLeft()}) {
        const qreal dx = corner.x() < frame.center().x() ? arm : -arm;
        const qreal dy = corner.y() < frame.center().y() ? arm : -arm;
        brackets.moveTo(corner + QPointF(dx, 0));
        brackets.lineTo(corner);
        brackets.lineTo(corner + QPointF(0, dy));
    }
    return brackets;
}

// White corners edged in black all round, on whole pixels, so that they stay
// crisp on the smallest cells too.
void PaintBrackets(QPainter& painter, const QRectF& cell)
{
    const qreal line = std::max<qreal>(MIN_LINE, qRound(cell.width() * FRAME_WIDTH));
    const qreal edge = std::max<qreal>(EDGE_WIDTH, qRound(line / 2));
    const qreal inset = edge + line / 2;
    const QRectF frame = cell.adjusted(inset, inset, -inset, -inset);
    const qreal arm = qRound(cell.width() * BRACKET_SIZE);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(CURSOR_EDGE, line + 2 * edge, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(Brackets(frame, arm + edge));
    painter.setPen(QPen(CURSOR, line, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(Brackets(frame, arm));
}

}  // namespace

void MarkOverlay::Resize(std::int32_t newWidth, std::int32_t newHeight)
{
    width = newWidth;
    height = newHeight;
    pictures.assign(std::size_t(width * height), DrawRequest{});
    if (shown.width != width || shown.height != height)
        shown.Reset(width, height);
}

std::vector<DrawRequest> MarkOverlay::Change(const BoardMarks& marks)
{
    std::vector<DrawRequest> changed;
    const bool sameBoard = marks.width == width && marks.height == height && shown.width == width &&
                           shown.height == height;
    if (sameBoard) {
        for (std::size_t i = 0; i < pictures.size(); ++i)
            if (marks.squares[i] != shown.squares[i])
                changed.push_back(pictures[i]);
    }
    // A board of another size is being loaded: its pictures come with the resize.
    shown = marks;
    return changed;
}

void MarkOverlay::Paint(QPainter& target, const DrawRequest& request, CellPos square, const QRect& place,
                        const SpriteSheet& sprites)
{
    if (square.x < 0 || square.x >= width || square.y < 0 || square.y >= height)
        return;
    pictures[std::size_t(square.y * width + square.x)] = request;
    if (shown.width != width || shown.height != height)
        return;
    const SquareMarks& marks = shown.At(square);
    if (marks == SquareMarks{})
        return;
    const QRectF cell(place);
    target.save();
    target.setCompositionMode(QPainter::CompositionMode_SourceOver);
    target.setRenderHint(QPainter::Antialiasing);
    if (marks.lastMove != 0)
        PaintFrame(target, cell, sprites.PieceColour(marks.lastMove));
    if (marks.target != 0)
        PaintFlag(target, cell, sprites.PieceColour(marks.target));
    if (marks.hint != 0)
        PaintRing(target, cell, sprites.PieceColour(marks.hint));
    target.restore();
}

void MarkOverlay::PaintCursor(QPainter& target, const QRectF& cell)
{
    target.save();
    target.setCompositionMode(QPainter::CompositionMode_SourceOver);
    target.setRenderHint(QPainter::Antialiasing);
    PaintBrackets(target, cell);
    target.restore();
}
