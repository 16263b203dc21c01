/*
 * Plays six moves of a human against the strong computer, writes the game as a record and lets
 * SelfPlayGame resume it up to move 12. The first game then goes on by hand with the simple
 * computer in the human's seat, and both must end in equal records.
 */
#include "selfplaygame.h"

#include "session/gamerecord.h"

#include "humanclicks.h"
#include "maptexts.h"
#include "testmaps.h"

#include <gtest/gtest.h>

#include <string>

TEST(SelfPlayResume, AGameKeptInTheWindowGoesOnWithTheSimpleComputerInTheHumansSeat)
{
    // A human against the strong computer, as the window plays and keeps it.
    constexpr int KEPT = 6;
    // Counts from the start of the game, so the resumed game adds six moves to the six kept.
    constexpr int LIMIT = 12;
    CGame window;
    window.settings.playerKinds = {0, 1, 0, 0};
    window.settings.computerLevel = LEVEL_STRONG;
    window.random.Seed(8);
    LoadText(window, DUEL_MAP);
    StrongSearch strong;
    GameRandom own(2);
    for (int m = 0; m < KEPT; ++m) {
        if (window.currentPlayer->isComputer == 1) {
            ASSERT_TRUE(PlayStrongMove(window, strong));
            continue;
        }
        ClickSimpleChoice(window, own);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
    }
    const std::string kept = WriteGameRecord(window);

    SelfPlayGame tool;
    std::string error;
    ASSERT_TRUE(tool.Resume(kept, error)) << error;
    tool.Play(LIMIT);

    // The window's game, the human's seat handed to the simple computer.
    window.players[0].level = LEVEL_SIMPLE;
    window.ApplyPlayerKinds({1, 1, 0, 0});
    // `strong` already searched during the kept moves while the tool had only the record, so equal
    // records show that this makes no difference.
    for (int m = KEPT; m < LIMIT && window.active == 1; ++m)
        if (window.currentPlayer->level == LEVEL_STRONG)
            ASSERT_TRUE(PlayStrongMove(window, strong));
        else
            window.currentPlayer->PlayComputerMove();
    EXPECT_EQ(tool.history.Played(), std::size_t(LIMIT));
    EXPECT_EQ(WriteGameRecord(tool), WriteGameRecord(window));
}
