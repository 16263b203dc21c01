/*
 * Answers each question about a square by handing the stored index to the table, so a reply
 * reflects the game at the moment of asking.
 */
#include "cellaccessible.h"

#include "celltable.h"

CellAccessible::CellAccessible(CellTable& owner, int at, int width) : board(owner), index(at), columns(width) {}

QWindow* CellAccessible::window() const
{
    return board.window();
}

QAccessibleInterface* CellAccessible::parent() const
{
    return &board;
}

QString CellAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name: return board.CellName(index);
    case QAccessible::Description: return board.CellDescription(index);
    default: return {};
    }
}

QRect CellAccessible::rect() const
{
    return board.CellRect(index);
}

QAccessible::State CellAccessible::state() const
{
    return board.CellState(index);
}

// The cell interface is a second base class, at its own offset in the object, so the pointer is
// converted before it becomes void*; a plain this would point at the wrong part.
void* CellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}

bool CellAccessible::isSelected() const
{
    return state().selected;
}

QAccessibleInterface* CellAccessible::table() const
{
    return &board;
}
