/*
 * Plays short games by clicks and checks what GameSession asks of its store. The game's overridden
 * hooks pass each change and each ending to the session, which calls StoreLog, where the tests
 * read the results and the kept record. Started must follow NewGame in the set-up, before any
 * move.
 */
#include "session/gamesession.h"

#include "engine/cgame.h"
#include "session/gamerecord.h"
#include "testmaps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A store that writes down what the session asked of it.
class StoreLog : public SessionStore {
public:
    std::vector<ResultLine::End> results;
    std::string kept;  // empty: none

    void AppendResult(std::string_view text) override
    {
        // A failed assertion leaves only this method, so an unreadable line adds no result.
        ResultLine line;
        ASSERT_TRUE(ParseResultLine(text, line)) << text;
        results.push_back(line.end);
    }
    bool Keep(const std::string& record) override
    {
        kept = record;
        return true;
    }
    void DropKept() override { kept.clear(); }
};

// A game of two human seats whose events reach the session, as the window's do.
class SessionGame : public CGame {
public:
    explicit SessionGame(GameSession& to) : session(to) {}
    void ShowWinMessage(std::string_view) override {}
    void OnGameOver(const GameStanding&) override { session.Over(*this); }
    void OnMovesChanged() override { session.Moved(*this); }

private:
    GameSession& session;
};

class Session : public testing::Test {
protected:
    void SetUp() override
    {
        game.settings.playerKinds = {0, 0, 0, 0};
        LoadText(game, MapText(2, 1, {"1....", "....2"}, {"..1..", "2...."}));
        game.NewGame();
        session.Started();
    }
    void Move(CellPos from, CellPos to)
    {
        // The first click selects the piece and the second moves it.
        game.OnCellClicked(from);
        ASSERT_TRUE(game.OnCellClicked(to));
    }

    // The order matters: the session refers to the store and the game to the session, so each is
    // built after what it uses and destroyed before it.
    StoreLog store;
    GameSession session{store};
    SessionGame game{session};
};

TEST_F(Session, AnUnfinishedGameIsKeptAsItGoesAndAWinCountsOnceAndIsKeptNoMore)
{
    Move({0, 0}, {1, 0});
    EXPECT_EQ(store.kept, WriteGameRecord(game));
    Move({4, 1}, {3, 1});
    // Player 1 reaches its target at column 2, row 0, and wins.
    Move({1, 0}, {2, 0});
    EXPECT_EQ(store.results, std::vector<ResultLine::End>{ResultLine::End::WON});
    EXPECT_TRUE(store.kept.empty());
    session.Left(game);
    EXPECT_EQ(store.results, std::vector<ResultLine::End>{ResultLine::End::WON});
}

TEST_F(Session, AGameTakenOverLeavesTheOneInPlayOnlyWhenItReads)
{
    Move({0, 0}, {1, 0});
    // A reader that fails must leave the current game uncounted.
    EXPECT_FALSE(session.Take(game, [] { return false; }));
    EXPECT_TRUE(store.results.empty());
    // A record of a game won: the game left counts as given up, the record's end not at all.
    CGame won;
    // A plain CGame, whose moves never reach the session or its store.
    won.settings.playerKinds = {0, 0, 0, 0};
    LoadText(won, MapText(2, 1, {"1....", "....2"}, {"..1..", "2...."}));
    won.NewGame();
    for (const auto& [from, to] : {std::pair<CellPos, CellPos>{{0, 0}, {1, 0}}, {{4, 1}, {3, 1}}, {{1, 0}, {2, 0}}}) {
        won.OnCellClicked(from);
        ASSERT_TRUE(won.OnCellClicked(to));
    }
    const std::string record = WriteGameRecord(won);
    std::string why;
    EXPECT_TRUE(session.Take(game, [&] { return ReadGameRecord(record, game, why); })) << why;
    EXPECT_EQ(store.results, std::vector<ResultLine::End>{ResultLine::End::GIVEN_UP});
    // The game now in place is the won one from the record, so leaving it adds nothing.
    session.Left(game);
    EXPECT_EQ(store.results, std::vector<ResultLine::End>{ResultLine::End::GIVEN_UP});
}

}  // namespace
