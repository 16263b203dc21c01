/*
 * Gives assistive technology a leaf object for one square, holding just its table, a row-major
 * index and the grid's width. Text, screen place and state are asked of the table, while row and
 * column are worked out here from the index.
 */
#pragma once

#include <QAccessibleInterface>

class CellTable;

// One square of the board's table. It holds no state of its own: the table
// answers for it from the game.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CellAccessible(CellTable& board, int index, int columns);

    bool isValid() const override { return true; }
    // A square has no QObject behind it, so the table registers the interface itself and is the
    // one to delete it.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // With 8 columns, index 19 gives column 19 % 8 = 3 and row 19 / 8 = 2, both counted from 0.
    int columnIndex() const override { return index % columns; }
    int rowIndex() const override { return index / columns; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    CellTable& board;
    int index;
    // Fixed when the cell is made: a table whose grid changes size replaces its cells instead of
    // updating them.
    int columns;
};
