#pragma once

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QString>

#include <vector>

class CBoardView;
class CellAccessible;

// The board as assistive technology sees it: a table of one cell per square,
// row-major, each named by its coordinate and what stands there. The view asks
// it to refresh after a change; it then sends the events for what changed and
// moves the focus to the cursor's cell.
class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
    Q_DECLARE_TR_FUNCTIONS(BoardAccessible)

public:
    explicit BoardAccessible(CBoardView* view);
    ~BoardAccessible() override;
    BoardAccessible(const BoardAccessible&) = delete;
    BoardAccessible& operator=(const BoardAccessible&) = delete;

    // Installed once the application exists: Qt never asks a factory installed before.
    static QAccessibleInterface* Factory(const QString& className, QObject* object);

    void Refresh();

    // What the cells show of the game, by row-major index.
    QString CellName(int index) const;
    QString CellDescription(int index) const;
    QAccessible::State CellState(int index) const;
    QRect CellRect(int index) const;  // on the screen

    QString text(QAccessible::Text t) const override;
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
    // The player selects pieces by playing, not through the table.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    // What a cell last told assistive technology.
    struct Told {
        QString name;
        QString description;
        bool selected = false;
    };

    const CBoardView& View() const;
    Told Now(int index) const;
    int CursorCell() const;  // the focused cell, -1 while none
    // Cells for the board now shown: a new map may have come since the last question.
    void Sync() const;
    void DropCells() const;

    mutable std::vector<CellAccessible*> cells;  // each registered once and handed out every time
    mutable int columns = 0;
    mutable int rows = 0;
    mutable bool resized = false;  // since the last refresh
    std::vector<Told> told;
    QString toldName;
    int focused = -1;
};
