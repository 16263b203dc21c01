#include "session/turndriver.h"

#include "engine/cgame.h"
#include "engine/seatkinds.h"
#include "testmaps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A runner that holds the search until the test lets it answer, as a worker
// thread would hold it until its answer comes back.
class HeldRunner : public StrongRunner {
public:
    int runs = 0;

    void Run(StrongSearch& search, const StrongSearch::Limits& limits, Done done) override
    {
        ++runs;
        held = &search;
        heldLimits = limits;
        answer = std::move(done);
    }
    void Cancel() override { answer = nullptr; }
    bool Running() const override { return answer != nullptr; }
    void Answer()
    {
        const Done done = std::exchange(answer, nullptr);
        done(held->Search(heldLimits));
    }

private:
    StrongSearch* held = nullptr;
    StrongSearch::Limits heldLimits;
    Done answer;
};

// Four pieces a side on an open board, every seat a computer at `level`.
void Load(CGame& game, std::int32_t level, std::array<std::int32_t, 4> kinds = {1, 1, 1, 1})
{
    game.settings.playerKinds = kinds;
    game.settings.computerLevel = level;
    LoadText(game, MapText(2, 4, {"11....", "11....", "......", "......", "....22", "....22"},
                           {"....22", "....22", "......", "......", "11....", "11...."}));
    game.NewGame();
}

TEST(TurnDriver, AStrongMoveThroughARunnerIsTheOneAPlainCallPlays)
{
    CGame threaded;
    CGame plain;
    Load(threaded, LEVEL_STRONG);
    Load(plain, LEVEL_STRONG);
    auto owned = std::make_unique<HeldRunner>();
    HeldRunner& runner = *owned;
    TurnDriver driver(std::move(owned));
    TurnDriver call;
    StrongSearch::Limits quick;
    quick.work = 100'000;
    const auto play = [](CGame& game) {
        return [&game](const StrongSearch::Result& result, const PositionStamp& searched) {
            EXPECT_EQ(searched, StampPosition(game));
            EXPECT_TRUE(ApplyStrongMove(game, result));
        };
    };
    for (int turn = 0; turn < 6; ++turn) {
        ASSERT_EQ(driver.Move(threaded, quick, play(threaded)), TurnDriver::Started::SEARCHING);
        // One search at a time, and the position stays as it was until the answer.
        EXPECT_TRUE(driver.Thinking());
        EXPECT_EQ(driver.Move(threaded, quick, play(threaded)), TurnDriver::Started::NONE);
        EXPECT_EQ(threaded.history.Played(), std::size_t(turn));
        runner.Answer();
        ASSERT_EQ(call.Move(plain, quick, play(plain)), TurnDriver::Started::PLAYED);
        ASSERT_EQ(threaded.board.cells, plain.board.cells) << "turn " << turn;
        ASSERT_EQ(threaded.random.Where(), plain.random.Where()) << "turn " << turn;
    }
    EXPECT_EQ(runner.runs, 6);
    // Forgetting the layouts seen stops the search first: the search is the runner's until then.
    ASSERT_EQ(driver.Move(threaded, quick, play(threaded)), TurnDriver::Started::SEARCHING);
    driver.Forget();
    EXPECT_FALSE(driver.Thinking());
}

TEST(TurnDriver, NoComputerIsAskedForAMoveInAGameOverNorForAHumanSeat)
{
    for (const std::int32_t level : {LEVEL_SIMPLE, LEVEL_STRONG}) {
        // The human's step walls the computer in.
        CGame game;
        game.settings.playerKinds = {0, 1, 1, 1};
        game.settings.computerLevel = level;
        LoadText(game, MapText(2, 1, {"1.x", "xx2"}, {"..1", "xx2"}));
        game.NewGame();
        auto owned = std::make_unique<HeldRunner>();
        HeldRunner& runner = *owned;
        TurnDriver driver(std::move(owned));
        const auto never = [](const StrongSearch::Result&, const PositionStamp&) { ADD_FAILURE(); };
        EXPECT_EQ(driver.Move(game, {}, never), TurnDriver::Started::NONE) << level;
        game.OnCellClicked({0, 0});
        ASSERT_TRUE(game.OnCellClicked({1, 0}));
        ASSERT_EQ(game.Standing(), (GameStanding{GameStanding::End::STUCK, 2}));
        const GameRandom::Position before = game.random.Where();
        EXPECT_EQ(driver.Move(game, {}, never), TurnDriver::Started::NONE) << level;
        EXPECT_EQ(game.random.Where(), before) << level;
        EXPECT_EQ(runner.runs, 0) << level;
    }
}

TEST(TurnDriver, EachLevelIsPlayedByTheSearchItsRowNames)
{
    // Each computer row's games, the driver's and one searched directly, seat
    // by seat, so that a level played by another row's search parts them.
    StrongSearch::Limits quick;
    quick.work = 100'000;
    constexpr int TURNS = 8;
    std::vector<std::vector<std::uint8_t>> ends;
    for (const SeatChoice& row : SEAT_CHOICES) {
        if (row.kind != SEAT_COMPUTER)
            continue;
        SCOPED_TRACE(std::string(row.levelWord));
        CGame driven;
        CGame direct;
        Load(driven, row.level);
        Load(direct, row.level);
        TurnDriver driver;
        EasySearch easy;
        StrongSearch strong;
        for (int turn = 0; turn < TURNS; ++turn) {
            ASSERT_EQ(driver.Move(driven, quick,
                                  [&](const StrongSearch::Result& result, const PositionStamp&) {
                                      ASSERT_TRUE(ApplyStrongMove(driven, result));
                                  }),
                      TurnDriver::Started::PLAYED);
            switch (row.search) {
            case SearchKind::EASY: ASSERT_TRUE(PlayEasyMove(direct, easy)); break;
            case SearchKind::OWN: {
                PieceSlot move;
                ASSERT_TRUE(direct.currentPlayer->search.ChooseMove(move));
                direct.currentPlayer->PlayMove(move);
                break;
            }
            case SearchKind::STRONG:
                ASSERT_TRUE(strong.Load(direct));
                ASSERT_TRUE(ApplyStrongMove(direct, strong.Search(quick)));
                break;
            case SearchKind::NONE: FAIL() << "a computer row with no search";
            }
            ASSERT_EQ(driven.board.cells, direct.board.cells) << "turn " << turn;
            ASSERT_EQ(driven.random.Where(), direct.random.Where()) << "turn " << turn;
        }
        ends.push_back(driven.board.cells);
    }
    // The levels play this opening apart, so the check above tells their searches apart.
    for (std::size_t level = 1; level < ends.size(); ++level)
        EXPECT_NE(ends[level], ends[level - 1]) << level;
}

}  // namespace
