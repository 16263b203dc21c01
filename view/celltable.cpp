/*
 * Keeps one registered accessible cell per square and reports what changed between two refreshes.
 * Sync rebuilds the cells when the grid's size differs from the one last known; since it can run
 * inside a query, it only sets a flag, and the next Refresh announces the new table. Refresh then
 * compares what each cell says now with what it last told, sends events for the differences, and
 * handles the cursor's focus last.
 */
#include "celltable.h"

#include "boardcursor.h"
#include "cellaccessible.h"

#include <QWidget>

namespace {

// As in game records: the column's letter from a at the left, the row's number from 1 at the top.
QString ColumnLetter(int column)
{
    return QString(QChar(QLatin1Char('a').unicode() + column));
}

}  // namespace

CellTable::CellTable(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Table) {}

CellTable::~CellTable()
{
    DropCells();
}

void CellTable::DropCells() const
{
    // Qt owns a registered interface: this call both forgets the id and deletes the cell, so the
    // pointers left in the list are dead until it is cleared.
    for (CellAccessible* cell : cells)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cell));
    cells.clear();
}

void CellTable::Sync() const
{
    // Only the size counts. A new map of the same size keeps its cells, and Refresh reports their
    // new texts one by one.
    if (columns == Columns() && rows == Rows())
        return;
    DropCells();
    columns = Columns();
    rows = Rows();
    for (int i = 0; i < columns * rows; ++i) {
        // The table hands out the cells as its own: they never change behind a const table.
        cells.push_back(new CellAccessible(const_cast<CellTable&>(*this), i, columns));
        QAccessible::registerAccessibleInterface(cells.back());
    }
    resized = true;
}

void CellTable::Refresh()
{
    Sync();
    if (resized) {
        resized = false;
        // Takes the present texts as already told, so the reset isn't followed by an event for
        // every cell. It also gives the list one entry per cell, which the loop below relies on.
        told.clear();
        for (std::size_t i = 0; i < cells.size(); ++i)
            told.push_back(Now(int(i)));
        toldName = text(QAccessible::Name);
        // The old index meant a cell that is now deleted. With -1 no leaving event is sent for it,
        // and a shown cursor is announced afresh.
        focused = -1;
        QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&reset);
    }
    if (text(QAccessible::Name) != toldName) {
        toldName = text(QAccessible::Name);
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Told now = Now(int(i));
        Told& before = told[i];
        if (now.name != before.name) {
            QAccessibleEvent renamed(cells[i], QAccessible::NameChanged);
            QAccessible::updateAccessibility(&renamed);
        }
        if (now.description != before.description) {
            QAccessibleEvent described(cells[i], QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&described);
        }
        if (now.selected != before.selected) {
            // The event carries which state bits changed, not their new values; a listener reads
            // those from the cell, so the same event serves for selecting and unselecting.
            QAccessible::State changed;
            changed.selected = true;
            QAccessibleStateChangeEvent selection(cells[i], changed);
            QAccessible::updateAccessibility(&selection);
        }
        before = now;
    }
    const int cursor = CursorCell();
    if (cursor == focused)
        return;
    QAccessible::State changed;
    changed.focused = true;
    // When the cursor goes from cell 3 to cell 12, cell 3 gets a state change, then cell 12 a
    // state change and a Focus event. When the cursor disappears, only the first is sent.
    if (focused >= 0) {
        QAccessibleStateChangeEvent left(cells[std::size_t(focused)], changed);
        QAccessible::updateAccessibility(&left);
    }
    focused = cursor;
    if (focused >= 0) {
        QAccessibleStateChangeEvent entered(cells[std::size_t(focused)], changed);
        QAccessible::updateAccessibility(&entered);
        QAccessibleEvent focus(cells[std::size_t(focused)], QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

int CellTable::childCount() const
{
    Sync();
    return int(cells.size());
}

QAccessibleInterface* CellTable::child(int index) const
{
    Sync();
    if (index < 0 || index >= childCount())
        return nullptr;
    return cells[std::size_t(index)];
}

int CellTable::indexOfChild(const QAccessibleInterface* child) const
{
    Sync();
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i] == child)
            return int(i);
    return -1;
}

QAccessibleInterface* CellTable::focusChild() const
{
    Sync();
    const int cursor = CursorCell();
    return cursor < 0 ? nullptr : cells[std::size_t(cursor)];
}

void* CellTable::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    // Other interfaces still come from the widget's own implementation, so being a table hides
    // none of them.
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* CellTable::cellAt(int row, int column) const
{
    Sync();
    if (row < 0 || row >= rows || column < 0 || column >= columns)
        return nullptr;
    return cells[std::size_t(row * columns + column)];
}

int CellTable::selectedCellCount() const
{
    return int(selectedCells().size());
}

QList<QAccessibleInterface*> CellTable::selectedCells() const
{
    Sync();
    QList<QAccessibleInterface*> selected;
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (CellState(int(i)).selected)
            selected << cells[i];
    return selected;
}

QString CellTable::columnDescription(int column) const
{
    return ColumnLetter(column);
}

QString CellTable::rowDescription(int row) const
{
    return QString::number(row + 1);
}

int CellTable::columnCount() const
{
    Sync();
    return columns;
}

int CellTable::rowCount() const
{
    Sync();
    return rows;
}

int CellTable::CellOfCursor(const BoardCursor& cursor) const
{
    // The bounds matter when the cursor's place lies outside the known grid: with 8 columns, x = 9
    // in row 1 would give 1 * 8 + 9 = 17, a square of row 2.
    if (!cursor.shown || !widget()->hasFocus() || cursor.at.x >= columns || cursor.at.y >= rows)
        return -1;
    return cursor.at.y * columns + cursor.at.x;
}

CellTable::Told CellTable::Now(int index) const
{
    return {CellName(index), CellDescription(index), CellSelected(index)};
}

QAccessible::State CellTable::CellState(int index) const
{
    QAccessible::State state;
    state.focusable = true;
    state.selectable = true;
    state.focused = index == CursorCell();
    state.selected = CellSelected(index);
    return state;
}

QRect CellTable::CellRect(int index) const
{
    const QRect square = SquareRect(index % columns, index / columns);
    // Only the corner needs mapping to the screen; the size is the same in both coordinate
    // systems.
    return QRect(widget()->mapToGlobal(square.topLeft()), square.size());
}

QAccessibleInterface* CellTable::childAt(int x, int y) const
{
    const QPoint point = widget()->mapFromGlobal(QPoint(x, y));
    if (!widget()->rect().contains(point))
        return nullptr;
    // Tries the squares one by one, because only the derived table knows how they are placed. A
    // point inside the widget but on no square gives nullptr.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            if (SquareRect(column, row).contains(point))
                return cellAt(row, column);
    return nullptr;
}
