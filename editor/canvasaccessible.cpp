/*
 * Presents the map canvas to assistive technology as a table by answering what CellTable asks: its
 * size, cursor, cell names and rectangles. The answers are read from the canvas when asked for, so
 * this class keeps no copy of the map.
 */
#include "canvasaccessible.h"

#include "mapcanvas.h"
#include "platform/textdecode.h"

CanvasAccessible::CanvasAccessible(MapCanvas* canvas) : CellTable(canvas)
{
    // No events from here: an event would register the table before the factory returns it.
    Sync();
}

QAccessibleInterface* CanvasAccessible::Factory(const QString&, QObject* object)
{
    // Null for other objects lets Qt go on to its other factories.
    if (auto* canvas = dynamic_cast<MapCanvas*>(object))
        return new CanvasAccessible(canvas);
    return nullptr;
}

const MapCanvas& CanvasAccessible::Canvas() const
{
    // The cast holds because the constructor accepts nothing but a MapCanvas.
    return *static_cast<const MapCanvas*>(widget());
}

QString CanvasAccessible::CellName(int index) const
{
    return Canvas().SquareText(SquareOf(index));
}

QString CanvasAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return tr("Рисуемое поле «%1»").arg(DecodeText(Canvas().Map().name));
    return CellTable::text(t);
}

int CanvasAccessible::Columns() const
{
    return Canvas().Map().Width();
}

int CanvasAccessible::Rows() const
{
    return Canvas().Map().Height();
}

int CanvasAccessible::CursorCell() const
{
    return CellOfCursor(Canvas().Cursor());
}

QRect CanvasAccessible::SquareRect(int column, int row) const
{
    return Canvas().SquareRect({column, row});
}
