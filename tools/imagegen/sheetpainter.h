#pragma once

#include "skinstyle.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

// Lays out one skin sheet: column 0 wall, 1 empty square, 2 piece,
// 3 selected piece, 4 hint marker; row r for player r + 1.
class SheetPainter {
public:
    enum Column { WALL, EMPTY, PIECE, SELECTED, HINT };

    SheetPainter(const SkinStyle& style, int scale);

    QImage Sheet() const;
    // Draws what column PIECE, SELECTED or HINT adds on top of an empty square;
    // in a skin of shapes the row picks the shape.
    void Mark(QPainter& painter, QPointF cellOrigin, int column, const QColor& colour, int row = 0) const;

private:
    void Piece(QPainter& painter, QPointF centre, const QColor& colour) const;
    void Selected(QPainter& painter, QPointF centre, const QColor& colour) const;
    void Hint(QPainter& painter, QPointF centre, const QColor& colour) const;
    void ShapeMark(QPainter& painter, QPointF cellOrigin, int column, const QColor& colour, int row) const;

    const SkinStyle& style;
    int scale;
    qreal cell;
};
