#include "app/cmain.h"
#include "maptexts.h"
#include "workfolder.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int WAIT_MS = 5000;

// The main window on the duel map, player 2 the computer as on a fresh start.
class KeyboardWindow : public testing::Test {
protected:
    KeyboardWindow()
    {
        folder.Write("map/std.map", DUEL_MAP);
        window = std::make_unique<CMain>();
        window->show();
        window->activateWindow();
    }

    CBoardView& Board() const { return window->BoardView(); }

    // Keys go where a player's keys go: to the window, and on to the focused board.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }

    WorkFolder folder;
    std::unique_ptr<CMain> window;
};

}  // namespace

TEST_F(KeyboardWindow, TheBoardHasTheFocusAtStartAndTakesItBackByClickAndTab)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), WAIT_MS));
    EXPECT_TRUE(Board().hasFocus());

    QLineEdit other(&window->ClientArea());
    other.show();
    QWidget::setTabOrder(&other, &Board());
    other.setFocus();
    ASSERT_TRUE(other.hasFocus());
    QTest::keyClick(&other, Qt::Key_Tab);
    EXPECT_TRUE(Board().hasFocus());

    other.setFocus();
    QTest::mouseClick(&Board(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(Board().hasFocus());
}

// A game played by keys alone, with the menu's keys among them.
TEST_F(KeyboardWindow, AMoveByKeysThenTheMenusKeysTakeItBackAndSuggestOne)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), WAIT_MS));
    const std::vector<std::uint8_t> start = Board().board.cells;
    Key(Qt::Key_Right);  // the cursor appears on a1
    Key(Qt::Key_Space);
    ASSERT_EQ(Board().hasSelection, 1);
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    Key(Qt::Key_Return);
    EXPECT_EQ(Board().board.Get(1, 1), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Board().currentNumber == 1; }, WAIT_MS));
    EXPECT_EQ(Board().Cursor().at, (CellPos{1, 1}));

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Board().board.cells, start);
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_NE(Board().board.cells, start);
    Key(Qt::Key_H);
    EXPECT_EQ(Board().hasSelection, 1);
    Key(Qt::Key_Escape);
    EXPECT_EQ(Board().hasSelection, 0);
    Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Board().board.cells, start);
    EXPECT_TRUE(Board().hasFocus());
}
