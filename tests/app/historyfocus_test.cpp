#include "app/cmain.h"
#include "app/commandids.h"
#include "app/movehistorylist.h"
#include "duelopening.h"
#include "maptexts.h"
#include "workfolder.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr int WAIT_MS = 5000;

// An event Qt hands to the screen reader's bridge.
struct Sent {
    const QObject* object;
    QAccessible::Event type;
    int child;
};

std::vector<Sent> sent;

void Keep(QAccessibleEvent* event)
{
    sent.push_back({event->object(), event->type(), event->child()});
}

}  // namespace

// The main window with the list of moves shown, two human players, on a display
// whose accessibility bridge is on; the events meant for it are kept instead.
class HistoryFocus : public testing::Test {
protected:
    HistoryFocus()
    {
        folder.Write("map/std.map", DUEL_MAP);
        window = std::make_unique<CMain>();
        window->show();
        Board().ApplyPlayerKinds({0, 0, 0, 0});
        window->OnCommand(ID_TOGGLE_HISTORY);
    }

    void SetUp() override
    {
        window->activateWindow();  // no window manager does it
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), WAIT_MS));
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, WAIT_MS)) << "no accessibility bus";
        sent.clear();
        bridge = QAccessible::installUpdateHandler(&Keep);
    }

    void TearDown() override { QAccessible::installUpdateHandler(bridge); }

    CBoardView& Board() const { return window->BoardView(); }
    MoveHistoryList* List() const { return window->findChild<MoveHistoryList*>(); }

    // The focus events sent for `object`, each as the child it names.
    static std::vector<int> FocusSentTo(const QObject* object)
    {
        std::vector<int> children;
        for (const Sent& event : sent)
            if (event.object == object && event.type == QAccessible::Focus)
                children.push_back(event.child);
        return children;
    }

    WorkFolder folder;
    std::unique_ptr<CMain> window;
    QAccessible::UpdateHandler bridge = nullptr;
};

TEST_F(HistoryFocus, TheListFollowsTheGameWithoutTakingTheFocusFromTheBoardAndTellsItOnceItHasIt)
{
    ASSERT_TRUE(Board().hasFocus());
    for (int i = 0; i < 2; ++i) {
        Board().OnCellClicked(OPENING[i].from);
        Board().OnCellClicked(OPENING[i].to);
    }
    window->OnCommand(ID_UNDO);
    window->OnCommand(ID_REDO);
    EXPECT_EQ(List()->currentRow(), 1);
    EXPECT_TRUE(FocusSentTo(List()).empty());

    List()->setFocus(Qt::TabFocusReason);
    sent.clear();
    QTest::keyClick(List(), Qt::Key_Up);
    EXPECT_EQ(FocusSentTo(List()), std::vector<int>{0});
}
