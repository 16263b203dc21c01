/*
 * Checks what a view does when a map cannot be loaded. LoadMap returns false and the view goes
 * back to a new game of the previous map, even if that file is gone too. A view that never held a
 * map stays without a game.
 */
#include "boardviewtest.h"
#include "maptexts.h"

#include <QFile>

namespace {

// Counts do not match: two pieces of player 1 at the start, one target.
const char* const MISCOUNTED = R"(Miscounted
8
8
2
1
start
11......
........
........
........
........
........
........
.......2
target
.......2
........
........
........
........
........
........
1.......
)";

// Pieces and targets match in number here, so the 21 columns are what gets it refused.
const char* const TOO_WIDE = R"(Too wide
21
2
2
1
start
1....................
....................2
target
....................2
1....................
)";

class FailedLoadTest : public BoardViewTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FailedLoadTest, LeavesANewGameOfThePreviousMapSizedForIt)
{
    Play(DUEL_MAP, {0, 0, 0, 0}, 0);
    const std::string duel = view.settings.mapPath;
    Click(0, 0);
    Click(1, 1);
    // A move has been made, so the check below can tell a new game from the old one going on.
    ASSERT_EQ(view.currentNumber, 2);

    // A null parameter stands for a file that does not exist.
    const std::string bad = GetParam() == nullptr ? folder.filePath("gone.map").toStdString()
                                                  : WriteMap("bad.map", GetParam());
    EXPECT_FALSE(view.LoadMap(bad));
    EXPECT_EQ(view.settings.mapPath, duel);
    ExpectNewDuelGame();
}

INSTANTIATE_TEST_SUITE_P(BadFiles, FailedLoadTest, ::testing::Values(nullptr, TOO_WIDE, MISCOUNTED));

TEST_F(BoardViewTest, WithThePreviousMapGoneTooANewGameStartsOnTheMapStillHeld)
{
    Play(DUEL_MAP, {0, 0, 0, 0}, 0);
    Click(0, 0);
    Click(1, 1);
    ASSERT_TRUE(QFile::remove(QString::fromStdString(view.settings.mapPath)));

    EXPECT_FALSE(view.LoadMap(WriteMap("bad.map", MISCOUNTED)));
    ExpectNewDuelGame();
}

TEST_F(BoardViewTest, AViewThatNeverLoadedAMapStartsNoGameOnItsEmptyBoard)
{
    view.settings.mapPath = folder.filePath("missing.map").toStdString();
    EXPECT_FALSE(view.LoadMap(WriteMap("bad.map", MISCOUNTED)));
    EXPECT_EQ(view.active, 0);
    EXPECT_EQ(view.currentPlayer, nullptr);
    // With no current player, a tick must still return normally.
    view.OnTimer();
}

}  // namespace
