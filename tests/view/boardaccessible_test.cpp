/*
 * Reads a board view through Qt's accessibility interfaces, as a screen reader would, and checks
 * the table, its cells, their names, states and places. The fixture installs the factory, loads
 * PROBE into the view and asks Qt for the view's interface. The tests then click, press keys or
 * load another map, and read the same table again to see that it follows the view.
 */
#include "view/boardaccessible.h"
#include "view/cboardview.h"

#include <QAccessible>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

// Player 1 on player 2's target at a1, a hurdle at c1, no square at d1, player
// 1's empty target at b3, player 2 at d3.
const char* const PROBE = R"(Probe
4
3
2
1
start
1.5x
....
...2
target
2...
....
.1..
)";

// One column wider and one row shorter than PROBE, so that both dimensions change and 10 cells
// take the place of 12.
const char* const WIDER = R"(Wider
5
2
2
1
start
1....
....2
target
2....
....1
)";

class BoardAccessibleTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QWidget parent;
    // Declared after the parent and so destroyed before it: a parent widget deletes the children
    // it still has, which must not happen to a member.
    CBoardView view;
    // Qt's accessibility cache owns the interface, so the test never deletes it.
    QAccessibleInterface* table = nullptr;

    // The list of factories is global to Qt, so the suite adds its own once and takes it out again
    // at the end.
    static void SetUpTestSuite() { QAccessible::installFactory(&BoardAccessible::Factory); }
    static void TearDownTestSuite() { QAccessible::removeFactory(&BoardAccessible::Factory); }

    void SetUp() override
    {
        parent.resize(300, 200);
        parent.show();
        ASSERT_TRUE(view.Create(2, 2, &parent));
        view.settings.playerKinds = {0, 0, 0, 0};
        Load(PROBE);
        table = QAccessible::queryAccessibleInterface(&view);
        ASSERT_NE(table, nullptr);
    }

    void Load(const char* text)
    {
        // A second load writes over the same file, because opening a QFile with WriteOnly alone
        // truncates it.
        const QString path = folder.filePath(QStringLiteral("probe.map"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        ASSERT_TRUE(view.LoadMap(path.toStdString()));
    }

    // Takes the row first, while the view's clicks and SquareRect take the column first. The
    // result is null outside the board, so Name needs a square that exists.
    QAccessibleInterface* Cell(int row, int column) const { return table->tableInterface()->cellAt(row, column); }
    QString Name(int row, int column) const { return Cell(row, column)->text(QAccessible::Name); }
    // What the view's zero-time timer does once a change is done.
    void Refresh() const { static_cast<BoardAccessible*>(table)->Refresh(); }
};

TEST_F(BoardAccessibleTest, IsATableOfOneCellPerSquareInRowMajorOrder)
{
    EXPECT_EQ(table->role(), QAccessible::Table);
    // The name in the quotes is the first line of the map text.
    EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Доска «Probe»"));
    // A repeated query must find the interface already made for the view, not build another.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&view), table);
    QAccessibleTableInterface* grid = table->tableInterface();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->columnCount(), 4);
    ASSERT_EQ(table->childCount(), 12);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
            QAccessibleInterface* cell = grid->cellAt(row, column);
            ASSERT_NE(cell, nullptr);
            // Children are numbered along the rows: row 2, column 3 is child 2 * 4 + 3 = 11, the
            // last of the twelve.
            EXPECT_EQ(cell, table->child(row * 4 + column));
            // Asking again must give the same object, not a new one for each request.
            EXPECT_EQ(cell, grid->cellAt(row, column));
            EXPECT_EQ(table->indexOfChild(cell), row * 4 + column);
            EXPECT_EQ(cell->role(), QAccessible::Cell);
            EXPECT_EQ(cell->parent(), table);
            EXPECT_NE(QAccessible::uniqueId(cell), 0u);
            QAccessibleTableCellInterface* place = cell->tableCellInterface();
            ASSERT_NE(place, nullptr);
            EXPECT_EQ(place->rowIndex(), row);
            EXPECT_EQ(place->columnIndex(), column);
            EXPECT_EQ(place->table(), table);
            // Where it lies on the screen, and found again there.
            const QRect square = view.SquareRect({column, row});
            // The view gives the square in its own coordinates, while accessibility works in those
            // of the screen, hence the mapping.
            EXPECT_EQ(cell->rect(), QRect(view.mapToGlobal(square.topLeft()), square.size()));
            EXPECT_EQ(table->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
        }
    }
    // One past the last row and one past the last column give null.
    EXPECT_EQ(grid->cellAt(3, 0), nullptr);
    EXPECT_EQ(grid->cellAt(0, 4), nullptr);
}

TEST_F(BoardAccessibleTest, NamesSayTheCoordinateAndWhatStandsThere)
{
    struct Case {
        int row;
        int column;
        const char* name;
        const char* description;
    };
    // The letter stands for the column and the digit for the row counted from 1, so row 2, column
    // 1 is b3. The cases cover a piece on another player's target, a plain empty square, an
    // obstacle, a hole, an empty target and a piece on no target.
    for (const Case& c : {
             Case{0, 0, "a1: фишка игрока 1", "Стоит на цели игрока 2."},
             Case{0, 1, "b1: пустая клетка", ""},
             Case{0, 2, "c1: препятствие", ""},
             Case{0, 3, "d1: вне доски", ""},
             Case{2, 1, "b3: пустая клетка, цель игрока 1", ""},
             Case{2, 3, "d3: фишка игрока 2", ""},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Name(c.row, c.column), QString::fromUtf8(c.name));
        EXPECT_EQ(Cell(c.row, c.column)->text(QAccessible::Description), QString::fromUtf8(c.description));
    }
}

TEST_F(BoardAccessibleTest, ASelectionNamesThePieceAndTheSquaresItCanReachUntilTheMove)
{
    // Switched on before the move, because the descriptions at the end depend on the mark.
    view.settings.showLastMove = 1;
    ASSERT_TRUE(view.OnCellClicked({0, 0}));
    EXPECT_EQ(Name(0, 0), QStringLiteral("a1: выбранная фишка игрока 1"));
    EXPECT_TRUE(Cell(0, 0)->state().selected);
    EXPECT_EQ(table->tableInterface()->selectedCells(), QList<QAccessibleInterface*>{Cell(0, 0)});
    // These are b1, a2 and b2, the neighbours of the corner, the diagonal one included.
    for (const auto& [row, column] : {std::pair{0, 1}, {1, 0}, {1, 1}}) {
        // The coordinate takes two characters on a board this small, one letter and one digit.
        const QString at = Name(row, column).left(2);
        EXPECT_EQ(Name(row, column), at + QStringLiteral(": сюда может пойти выбранная фишка"));
    }
    EXPECT_EQ(Name(2, 1), QStringLiteral("b3: пустая клетка, цель игрока 1"));  // out of reach

    ASSERT_TRUE(view.OnCellClicked({1, 1}));
    // With the piece gone, the target of player 2 moves from the description of a1 into its name.
    EXPECT_EQ(Name(0, 0), QStringLiteral("a1: пустая клетка, цель игрока 2"));
    EXPECT_EQ(Name(1, 1), QStringLiteral("b2: фишка игрока 1"));
    EXPECT_EQ(Name(0, 1), QStringLiteral("b1: пустая клетка"));
    EXPECT_FALSE(Cell(0, 0)->state().selected);
    // The last move's mark says so in the description, never in the name.
    EXPECT_EQ(Cell(0, 0)->text(QAccessible::Description), QStringLiteral("Отмечен последний ход."));
    // Both ends of the move carry the mark, the square left and the square reached.
    EXPECT_EQ(Cell(1, 1)->text(QAccessible::Description), QStringLiteral("Отмечен последний ход."));
}

TEST_F(BoardAccessibleTest, OnlyTheCursorsCellIsFocusedAndOnlyWhileTheBoardHasTheFocus)
{
    parent.activateWindow();
    // A widget has the keyboard focus only in an active window, so the test waits for that before
    // it relies on hasFocus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    view.setFocus();
    ASSERT_TRUE(view.hasFocus());
    const auto focusedCells = [&] {
        std::vector<int> focused;
        for (int i = 0; i < table->childCount(); ++i)
            if (table->child(i)->state().focused)
                focused.push_back(i);
        return focused;
    };
    EXPECT_EQ(focusedCells(), std::vector<int>{});  // no key yet
    EXPECT_EQ(table->focusChild(), nullptr);
    // The first key only brings up the cursor on a1, child 0; it does not move it to b1.
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(focusedCells(), std::vector<int>{0});
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_End);
    // Down leads to row 1 and End to its last column, so the child is 1 * 4 + 3 = 7.
    EXPECT_EQ(focusedCells(), std::vector<int>{7});
    EXPECT_EQ(table->focusChild(), table->child(7));
    EXPECT_TRUE(table->child(7)->state().focusable);
    // The cursor has been placed by now, yet no cell may report the focus once the board has lost
    // it.
    view.clearFocus();
    EXPECT_EQ(focusedCells(), std::vector<int>{});
}

TEST_F(BoardAccessibleTest, AMapOfAnotherSizeGivesNewCellsForAllOfIt)
{
    QAccessibleInterface* old = Cell(0, 0);
    // The id is taken before the reload because the old pointer must not be used once its cell is
    // gone; looking the id up afterwards shows that the cell was dropped.
    const QAccessible::Id oldId = QAccessible::uniqueId(old);
    Load(WIDER);
    // No event loop runs between the load and the checks, so the refresh is called by hand.
    Refresh();
    QAccessibleTableInterface* grid = table->tableInterface();
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->columnCount(), 5);
    ASSERT_EQ(table->childCount(), 10);
    EXPECT_EQ(QAccessible::accessibleInterface(oldId), nullptr);
    // The index now counts five columns to a row: 1 * 5 + 4 = 9, the last cell.
    EXPECT_EQ(grid->cellAt(1, 4), table->child(9));
    EXPECT_EQ(Name(1, 4), QStringLiteral("e2: фишка игрока 2"));
    EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Доска «Wider»"));
}

}  // namespace
