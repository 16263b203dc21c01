#pragma once

#include "engine/cellgrid.h"

#include <QAccessibleWidget>
#include <QString>

#include <vector>

class BoardCursor;
class CellAccessible;

// A grid of squares as assistive technology sees it: a table of one cell per
// square, row-major, each named by what the widget behind it says of it. The
// widget asks it to refresh after a change; it then sends the events for what
// changed and moves the focus to the cursor's cell.
class CellTable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit CellTable(QWidget* widget);
    ~CellTable() override;
    CellTable(const CellTable&) = delete;
    CellTable& operator=(const CellTable&) = delete;

    void Refresh();

    // What the cells show, by row-major index.
    virtual QString CellName(int index) const = 0;
    virtual QString CellDescription(int index) const = 0;
    QAccessible::State CellState(int index) const;
    QRect CellRect(int index) const;  // on the screen

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // The squares are chosen by playing or drawing, not through the table.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

protected:
    // The grid shown now, which a new map may have changed since the last question.
    virtual int Columns() const = 0;
    virtual int Rows() const = 0;
    // The square under the cursor, -1 while there is none.
    virtual int CursorCell() const = 0;
    virtual bool CellSelected(int index) const = 0;
    // In the widget's own pixels.
    virtual QRect SquareRect(int column, int row) const = 0;
    // Makes the cells for the grid shown; a derived table calls it from its
    // constructor, once the grid can be asked for.
    void Sync() const;
    int ColumnsKnown() const { return columns; }
    // The square of a cell, by its row-major index.
    CellPos SquareOf(int index) const { return {index % columns, index / columns}; }
    // The cursor's cell while it is shown on the focused widget, else -1.
    int CellOfCursor(const BoardCursor& cursor) const;
    int RowsKnown() const { return rows; }

private:
    // What a cell last told assistive technology.
    struct Told {
        QString name;
        QString description;
        bool selected = false;
    };

    Told Now(int index) const;
    void DropCells() const;

    mutable std::vector<CellAccessible*> cells;  // each registered once and handed out every time
    mutable int columns = 0;
    mutable int rows = 0;
    mutable bool resized = false;  // since the last refresh
    std::vector<Told> told;
    QString toldName;
    int focused = -1;
};
