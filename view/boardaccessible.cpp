/*
 * Presents the board to assistive tools as a Qt accessible table with one cell object per square,
 * stored row by row. Names, descriptions and states are worked out from the view whenever they are
 * asked for. Sync rebuilds the cells when the board's size has changed, and queries that reach
 * into them call it first. Refresh announces changes: it compares each cell with what was last
 * told about it and sends events for the differences, then follows the cursor.
 */
#include "boardaccessible.h"

#include "cboardview.h"
#include "cellaccessible.h"
#include "platform/textdecode.h"

namespace {

constexpr std::uint8_t LAST_PLAYER = 4;  // codes above it up to 8 are pieces of no player

// As in game records: the column's letter from a at the left, the row's number from 1 at the top.
QString ColumnLetter(int column)
{
    return QString(QChar(QLatin1Char('a').unicode() + column));
}

QString Coordinate(CellPos square)
{
    // Squares count from 0 and the text from 1, so x 2, y 0 reads c1.
    return ColumnLetter(square.x) + QString::number(square.y + 1);
}

}  // namespace

BoardAccessible::BoardAccessible(CBoardView* view) : QAccessibleWidget(view, QAccessible::Table)
{
    // No events from here: an event would register the table before the factory returns it.
    Sync();
}

BoardAccessible::~BoardAccessible()
{
    DropCells();
}

QAccessibleInterface* BoardAccessible::Factory(const QString&, QObject* object)
{
    // Qt offers objects of many kinds to its factories; null leaves this one to the others.
    if (auto* view = dynamic_cast<CBoardView*>(object))
        return new BoardAccessible(view);
    return nullptr;
}

const CBoardView& BoardAccessible::View() const
{
    // The cast holds because the constructor takes only a CBoardView.
    return *static_cast<const CBoardView*>(widget());
}

void BoardAccessible::DropCells() const
{
    // Registered interfaces belong to Qt's registry, so they are deleted through it by their id. A
    // plain delete would leave the registry with a dangling pointer.
    for (CellAccessible* cell : cells)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cell));
    cells.clear();
}

void BoardAccessible::Sync() const
{
    // Only the size matters: a moved piece changes what a cell says, not the cell object. Most
    // calls end here.
    if (columns == View().board.width && rows == View().board.height)
        return;
    DropCells();
    columns = View().board.width;
    rows = View().board.height;
    // The index is row * columns + column: on a board 8 wide, 19 is row 2, column 3.
    for (int i = 0; i < columns * rows; ++i) {
        // The table hands out the cells as its own: they never change behind a const table.
        cells.push_back(new CellAccessible(const_cast<BoardAccessible&>(*this), i, columns));
        QAccessible::registerAccessibleInterface(cells.back());
    }
    // Sync also runs inside queries, where no event is sent, so the change is only noted for
    // Refresh to announce.
    resized = true;
}

void BoardAccessible::Refresh()
{
    Sync();
    // After a resize the old entries match no cell. The current state is taken as told and a
    // single reset stands for all the changes, so the loop below finds no differences. It also
    // keeps told as long as cells, which that loop relies on. Setting focused to -1 makes the
    // cursor's cell be announced anew.
    if (resized) {
        resized = false;
        told.clear();
        for (std::size_t i = 0; i < cells.size(); ++i)
            told.push_back(Now(int(i)));
        toldName = text(QAccessible::Name);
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
            // The event names the flags that changed, not their new values, so selected is set for
            // a cell that lost its selection as well.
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
    // The old cell is told that it lost the focus before the new one gains it. Either may be -1,
    // for no cell, and then its half is skipped.
    if (focused >= 0) {
        QAccessibleStateChangeEvent left(cells[std::size_t(focused)], changed);
        QAccessible::updateAccessibility(&left);
    }
    // Stored before the events go out, so focused already names the new cell while they are
    // handled.
    focused = cursor;
    if (focused >= 0) {
        QAccessibleStateChangeEvent entered(cells[std::size_t(focused)], changed);
        QAccessible::updateAccessibility(&entered);
        QAccessibleEvent focus(cells[std::size_t(focused)], QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

BoardAccessible::Told BoardAccessible::Now(int index) const
{
    return {CellName(index), CellDescription(index), CellState(index).selected != 0};
}

int BoardAccessible::CursorCell() const
{
    const CBoardView& view = View();
    const BoardCursor& cursor = view.Cursor();
    // -1 means no cell has the focus: the cursor is hidden, the keyboard focus is elsewhere, or
    // the cursor lies past the edge of the current board and would give a wrong index.
    if (!cursor.shown || !view.hasFocus() || cursor.at.x >= columns || cursor.at.y >= rows)
        return -1;
    return cursor.at.y * columns + cursor.at.x;
}

QString BoardAccessible::CellName(int index) const
{
    const CBoardView& view = View();
    const CellPos square{index % columns, index / columns};
    const QString at = Coordinate(square);
    const std::uint8_t code = view.board.Get(square.x, square.y);
    const std::uint8_t target = view.targetLayout.Get(square.x, square.y);
    // Other codes in the target layout belong to no player and are not spoken.
    const bool isTarget = target >= 1 && target <= LAST_PLAYER;
    if (code == CELL_NONE)
        return tr("%1: вне доски").arg(at);
    if (code == CELL_EMPTY) {
        // The list of moves counts only while a piece is selected.
        const bool reachable = view.hasSelection != 0 && view.moves.IndexOf(square) >= 0;
        // A square that is both reachable and a target is dealt with first, since either of the
        // simpler tests would also match it and drop half of the message.
        if (reachable && isTarget)
            return tr("%1: сюда может пойти выбранная фишка, цель игрока %2").arg(at).arg(target);
        if (reachable)
            return tr("%1: сюда может пойти выбранная фишка").arg(at);
        if (isTarget)
            return tr("%1: пустая клетка, цель игрока %2").arg(at).arg(target);
        return tr("%1: пустая клетка").arg(at);
    }
    // Once these are gone the code left over is the player's number, and it is spoken as such
    // below.
    if (code > LAST_PLAYER)
        return tr("%1: препятствие").arg(at);
    if (view.hasSelection != 0 && view.selectedPos == square)
        return tr("%1: выбранная фишка игрока %2").arg(at).arg(code);
    return tr("%1: фишка игрока %2").arg(at).arg(code);
}

QString BoardAccessible::CellDescription(int index) const
{
    const CBoardView& view = View();
    const CellPos square{index % columns, index / columns};
    const std::uint8_t code = view.board.Get(square.x, square.y);
    const std::uint8_t target = view.targetLayout.Get(square.x, square.y);
    QStringList said;
    // An empty square already has its target in its name, so it is left out here.
    if (code != CELL_EMPTY && target >= 1 && target <= LAST_PLAYER)
        said << tr("Стоит на цели игрока %1.").arg(target);
    // The marks have a size of their own; they are read only when it matches the board, so that
    // the square lies within them.
    if (view.marks.width == columns && view.marks.height == rows) {
        const SquareMarks& marks = view.marks.At(square);
        if (marks.lastMove != 0)
            said << tr("Отмечен последний ход.");
        if (marks.hint != 0)
            said << tr("Сюда советует пойти подсказка.");
    }
    // With nothing to say the list is empty and so is the description.
    return said.join(QLatin1Char(' '));
}

QAccessible::State BoardAccessible::CellState(int index) const
{
    const CBoardView& view = View();
    QAccessible::State state;
    state.focusable = true;
    state.selectable = true;
    // Uses CursorCell as Refresh does, so the state and the focus events agree on the cell.
    state.focused = index == CursorCell();
    state.selected = view.hasSelection != 0 && view.selectedPos == CellPos{index % columns, index / columns};
    return state;
}

QRect BoardAccessible::CellRect(int index) const
{
    const CBoardView& view = View();
    const QRect square = view.SquareRect({index % columns, index / columns});
    // SquareRect works in the view's coordinates, while Qt expects those of the screen.
    return QRect(view.mapToGlobal(square.topLeft()), square.size());
}

QString BoardAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return tr("Доска «%1»").arg(DecodeText(View().settings.mapName));
    return QAccessibleWidget::text(t);
}

int BoardAccessible::childCount() const
{
    Sync();
    return int(cells.size());
}

QAccessibleInterface* BoardAccessible::child(int index) const
{
    Sync();
    if (index < 0 || index >= childCount())
        return nullptr;
    return cells[std::size_t(index)];
}

int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    Sync();
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i] == child)
            return int(i);
    // Only addresses are compared, so an interface that is not in the table gives -1 without being
    // touched.
    return -1;
}

QAccessibleInterface* BoardAccessible::childAt(int x, int y) const
{
    const CBoardView& view = View();
    const QPoint point = view.mapFromGlobal(QPoint(x, y));
    if (!view.rect().contains(point))
        return nullptr;
    const CellPos square = view.SquareAt(point);
    // The row comes first, so y goes before x. A point in the view but off the board gives null if
    // its square is out of range.
    return cellAt(square.y, square.x);
}

QAccessibleInterface* BoardAccessible::focusChild() const
{
    Sync();
    const int cursor = CursorCell();
    return cursor < 0 ? nullptr : cells[std::size_t(cursor)];
}

void* BoardAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The result is a void pointer, so it must first be converted to the table base: with several
    // bases that address can differ from this.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* BoardAccessible::cellAt(int row, int column) const
{
    Sync();
    if (row < 0 || row >= rows || column < 0 || column >= columns)
        return nullptr;
    // The same row-by-row order in which Sync made the cells.
    return cells[std::size_t(row * columns + column)];
}

int BoardAccessible::selectedCellCount() const
{
    return int(selectedCells().size());
}

QList<QAccessibleInterface*> BoardAccessible::selectedCells() const
{
    Sync();
    QList<QAccessibleInterface*> selected;
    // Asks each cell's state rather than the view's selection, so the list cannot disagree with
    // what the cells report.
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (CellState(int(i)).selected)
            selected << cells[i];
    return selected;
}

QString BoardAccessible::columnDescription(int column) const
{
    return ColumnLetter(column);
}

QString BoardAccessible::rowDescription(int row) const
{
    return QString::number(row + 1);
}

int BoardAccessible::columnCount() const
{
    // Brings the count up to date first, since the board may have changed size since the last
    // call.
    Sync();
    return columns;
}

int BoardAccessible::rowCount() const
{
    Sync();
    return rows;
}
