#include "engine/cgame.h"
#include "testmaps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using End = GameStanding::End;

// A game of two human seats that logs its events in the order they come,
// with whose turn it is at a move.
class EventLog : public CGame {
public:
    std::vector<std::string> events;

    void ShowStatus(std::int32_t pane, std::string_view) override
    {
        if (pane == 0)
            events.emplace_back("turn pane");
    }
    void ShowWinMessage(std::string_view) override { events.emplace_back("message"); }
    void OnMovePlayed(const MoveRecord& move) override
    {
        events.push_back("move by " + std::to_string(move.mover) + ", " + std::to_string(currentNumber) + " to move");
    }
    void OnGameOver(const GameStanding& how) override
    {
        events.push_back((how.end == End::WON ? "won " : "stuck ") + std::to_string(how.player));
    }
    void OnMovesChanged() override { events.emplace_back("changed"); }
};

class GameEvents : public testing::Test {
protected:
    void Load(const std::string& text)
    {
        game.settings.playerKinds = {0, 0, 0, 0};
        LoadText(game, text);
        game.NewGame();
    }
    void Move(CellPos from, CellPos to)
    {
        game.events.clear();
        game.OnCellClicked(from);
        ASSERT_TRUE(game.OnCellClicked(to));
    }

    EventLog game;
};

TEST_F(GameEvents, AMoveIsToldOnceTheTurnPassedAndAWinBeforeItsMessage)
{
    Load(MapText(2, 1, {"1....", "....2"}, {"..1..", "2...."}));
    Move({0, 0}, {1, 0});
    EXPECT_EQ(game.events, (std::vector<std::string>{"turn pane", "move by 1, 2 to move", "changed"}));
    EXPECT_EQ(game.Standing(), GameStanding{});
    Move({4, 1}, {3, 1});
    Move({1, 0}, {2, 0});
    EXPECT_EQ(game.events,
              (std::vector<std::string>{"turn pane", "move by 1, 1 to move", "won 1", "message", "changed"}));
    EXPECT_EQ(game.Standing(), (GameStanding{End::WON, 1}));

    // Taken back the game is in play again; played again it ends again, with no move made.
    ASSERT_TRUE(game.Undo());
    EXPECT_EQ(game.Standing(), GameStanding{});
    game.events.clear();
    ASSERT_TRUE(game.Redo());
    EXPECT_EQ(game.events, (std::vector<std::string>{"turn pane", "won 1", "message", "changed"}));
    EXPECT_EQ(game.Standing(), (GameStanding{End::WON, 1}));
}

TEST_F(GameEvents, APlayerLeftWithoutAMoveEndsTheGameAndOneOnItsTargetHasNotWon)
{
    // Player 2 stands on its target from the start; player 1's step walls it in.
    Load(MapText(2, 1, {"1.x", "xx2"}, {"..1", "xx2"}));
    EXPECT_EQ(game.Standing(), GameStanding{});
    Move({0, 0}, {1, 0});
    EXPECT_EQ(game.events, (std::vector<std::string>{"turn pane", "move by 1, 2 to move", "stuck 2", "changed"}));
    EXPECT_EQ(game.Standing(), (GameStanding{End::STUCK, 2}));
    ASSERT_TRUE(game.GoToMove(0));
    EXPECT_EQ(game.Standing(), GameStanding{});
}

}  // namespace
