/*
 * Puts the board into words for assistive technology, reading the live CBoardView at each call
 * instead of keeping a copy of the game. A cell's index becomes a square, and the square's codes
 * in the board and in the target layout choose the name and the description. Size, cursor,
 * selection and rectangles are likewise taken from the view, for CellTable to use.
 */
#include "boardaccessible.h"

#include "cboardview.h"
#include "platform/textdecode.h"

namespace {

constexpr std::uint8_t LAST_PLAYER = 4;  // codes above it up to 8 are pieces of no player

// As in game records: the column's letter from a at the left, the row's number from 1 at the top.
QString ColumnLetter(int column)
{
    return QString(QChar(QLatin1Char('a').unicode() + column));
}

// Rows count from 0 inside and from 1 when spoken: column 2, row 0 is "c1".
QString Coordinate(CellPos square)
{
    return ColumnLetter(square.x) + QString::number(square.y + 1);
}

}  // namespace

BoardAccessible::BoardAccessible(CBoardView* view) : CellTable(view)
{
    // No events from here: an event would register the table before the factory returns it.
    Sync();
}

// Null for an object that is no board lets Qt go on to its other factories.
QAccessibleInterface* BoardAccessible::Factory(const QString&, QObject* object)
{
    if (auto* view = dynamic_cast<CBoardView*>(object))
        return new BoardAccessible(view);
    return nullptr;
}

const CBoardView& BoardAccessible::View() const
{
    // The cast holds because the constructor accepts nothing but a CBoardView as the widget.
    return *static_cast<const CBoardView*>(widget());
}

int BoardAccessible::CursorCell() const
{
    return CellOfCursor(View().Cursor());
}

QString BoardAccessible::CellName(int index) const
{
    const CBoardView& view = View();
    const CellPos square = SquareOf(index);
    const QString at = Coordinate(square);
    const std::uint8_t code = view.board.Get(square.x, square.y);
    const std::uint8_t target = view.targetLayout.Get(square.x, square.y);
    // A code outside 1 to 4 in the target layout marks no player's target and is left unsaid.
    const bool isTarget = target >= 1 && target <= LAST_PLAYER;
    if (code == CELL_NONE)
        return tr("%1: вне доски").arg(at);
    if (code == CELL_EMPTY) {
        // The list of moves is consulted only while a piece is selected.
        const bool reachable = view.hasSelection != 0 && view.moves.IndexOf(square) >= 0;
        if (reachable && isTarget)
            return tr("%1: сюда может пойти выбранная фишка, цель игрока %2").arg(at).arg(target);
        if (reachable)
            return tr("%1: сюда может пойти выбранная фишка").arg(at);
        if (isTarget)
            return tr("%1: пустая клетка, цель игрока %2").arg(at).arg(target);
        return tr("%1: пустая клетка").arg(at);
    }
    // CELL_NONE and CELL_EMPTY have returned by now, so what passes this test is a player's own
    // number and can be spoken as such.
    if (code > LAST_PLAYER)
        return tr("%1: препятствие").arg(at);
    if (view.hasSelection != 0 && view.selectedPos == square)
        return tr("%1: выбранная фишка игрока %2").arg(at).arg(code);
    return tr("%1: фишка игрока %2").arg(at).arg(code);
}

QString BoardAccessible::CellDescription(int index) const
{
    const CBoardView& view = View();
    const CellPos square = SquareOf(index);
    const std::uint8_t code = view.board.Get(square.x, square.y);
    const std::uint8_t target = view.targetLayout.Get(square.x, square.y);
    QStringList said;
    // CellName already tells of the target on an empty square, so it is told here just for the
    // others.
    if (code != CELL_EMPTY && target >= 1 && target <= LAST_PLAYER)
        said << tr("Стоит на цели игрока %1.").arg(target);
    // The marks have a grid of their own; unless its size is the one the table knows, a square of
    // the table could lie outside it.
    if (view.marks.width == ColumnsKnown() && view.marks.height == RowsKnown()) {
        const SquareMarks& marks = view.marks.At(square);
        if (marks.lastMove != 0)
            said << tr("Отмечен последний ход.");
        if (marks.hint != 0)
            said << tr("Сюда советует пойти подсказка.");
    }
    return said.join(QLatin1Char(' '));
}

QString BoardAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return tr("Доска «%1»").arg(DecodeText(View().settings.mapName));
    return QAccessibleWidget::text(t);
}

int BoardAccessible::Columns() const
{
    return View().board.width;
}

int BoardAccessible::Rows() const
{
    return View().board.height;
}

bool BoardAccessible::CellSelected(int index) const
{
    const CBoardView& view = View();
    return view.hasSelection != 0 && view.selectedPos == SquareOf(index);
}

QRect BoardAccessible::SquareRect(int column, int row) const
{
    return View().SquareRect({column, row});
}
