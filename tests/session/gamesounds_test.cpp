/*
 * Plays short scripted games and checks which cues are asked for and on which tick. Moves reach
 * GameSounds through the hooks of SoundGame, and SoundLog supplies the output and notes each
 * opening and cue. Without the path a cue comes at once; with it, the cue waits until enough calls
 * of Tick have passed. Start must run before Move, since it loads the map and gives the game its
 * sounds.
 */
#include "session/gamesounds.h"

#include "engine/cgame.h"
#include "maptexts.h"
#include "soundlog.h"
#include "testmaps.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Heard = SoundLog::Heard;

// Player 1 wins with its first move, a jump over the hurdle.
const char* const LAST_JUMP = "Last jump\n5\n2\n2\n1\nstart\n15...\n....2\ntarget\n..1..\n2....\n";

// One entry per seat, 0 for a human and 1 for a computer. The maps here have two players, so the
// last two entries stay 0.
constexpr std::array<std::int32_t, 4> HUMANS = {0, 0, 0, 0};
constexpr std::array<std::int32_t, 4> COMPUTER_FIRST = {1, 0, 0, 0};
constexpr std::array<std::int32_t, 4> HUMAN_FIRST = {0, 1, 0, 0};
constexpr std::array<std::int32_t, 4> COMPUTERS = {1, 1, 0, 0};

// A game whose events reach its sounds, as the board view's do.
class SoundGame : public CGame {
public:
    // Only a placeholder until Start puts in sounds that open the log's output.
    GameSounds sounds{nullptr};

    void ShowWinMessage(std::string_view) override {}
    void OnMovePlayed(const MoveRecord& move) override { sounds.Played(*this, move); }
    void OnGameOver(const GameStanding& how) override { sounds.Over(*this, how); }
};

class Sounds : public testing::Test {
protected:
    // Gives each game new sounds but leaves the log as it is, so a test that starts several games
    // clears `log.heard` itself.
    void Start(std::string_view map, std::array<std::int32_t, 4> kinds, std::int32_t showPath, bool on = true)
    {
        game.settings.playerKinds = kinds;
        game.settings.showPath = showPath;
        LoadText(game, map);
        game.NewGame();
        game.sounds = GameSounds(log.Opener());
        game.sounds.SetOn(on);
    }
    // The player to move moves: a human by two clicks, a computer as its search would.
    void Move(CellPos from, CellPos to)
    {
        if (game.currentPlayer->isComputer != 0) {
            // MovePiece takes the destination first, the other way round from this helper.
            game.currentPlayer->MovePiece(to, from);
            return;
        }
        game.OnCellClicked(from);
        ASSERT_TRUE(game.OnCellClicked(to));
    }
    // The ticks of the draw queue, counted from 1, on which each cue heard
    // from now on was asked for; 0 for those heard already.
    std::vector<int> TicksHeard(int ticks)
    {
        // Cues already heard get 0, and each resize fills only the new places with the current
        // tick. Cues on ticks 3 and 5 thus give {3, 5}.
        std::vector<int> at(log.heard.size(), 0);
        for (int tick = 1; tick <= ticks; ++tick) {
            game.sounds.Tick();
            at.resize(log.heard.size(), tick);
        }
        return at;
    }

    // The log refers to the game, so the game is declared first.
    SoundGame game;
    SoundLog log{game};
};

TEST_F(Sounds, AMoveSoundsAtOnceWithoutItsPathAndOnEachLandingWithIt)
{
    struct Case {
        const char* what;
        std::array<std::int32_t, 4> kinds;
        std::int32_t showPath;
        CellPos to;
        std::vector<Heard> heard;
        std::vector<int> ticks;  // as the draw queue shows the landings: two ticks apart
    };
    // The chain to column 4 lands twice, on ticks 3 and 5 when the path is shown, but makes one
    // sound without it. The computer has a single cue of its own in place of the hop.
    const Case cases[] = {
        {"a human's jump chain, no path", HUMANS, 0, {4, 0}, {{SoundCue::HOP, 1}}, {0}},
        {"a human's jump chain, its path", HUMANS, 1, {4, 0}, {{SoundCue::HOP, 1}, {SoundCue::HOP, 1}}, {3, 5}},
        {"a human's single jump, its path", HUMANS, 1, {2, 0}, {{SoundCue::HOP, 1}}, {3}},
        {"the computer's jump chain, no path", COMPUTER_FIRST, 0, {4, 0}, {{SoundCue::COMPUTER, 1}}, {0}},
        {"the computer's jump chain, its path",
         COMPUTER_FIRST,
         1,
         {4, 0},
         {{SoundCue::COMPUTER, 1}, {SoundCue::COMPUTER, 1}},
         {3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.heard.clear();
        Start(HURDLES_MAP, c.kinds, c.showPath);
        Move({0, 0}, c.to);
        // Eight ticks go past the last landing, so a cue too many would be noticed. This must run
        // before `heard` is compared, as the ticks bring the cues.
        EXPECT_EQ(TicksHeard(8), c.ticks);
        EXPECT_EQ(log.heard, c.heard);
    }
}

TEST_F(Sounds, AHumansStepIsAStepAndTheSecondMoveSoundsAtTheSecondMove)
{
    for (const std::int32_t showPath : {0, 1}) {
        SCOPED_TRACE(showPath);
        log.heard.clear();
        Start(HURDLES_MAP, HUMANS, showPath);
        Move({0, 0}, {4, 0});
        // Lets the first move's landings run out, so that clearing the log leaves only the second
        // move to be heard.
        TicksHeard(8);
        log.heard.clear();
        Move({5, 1}, {4, 1});
        EXPECT_EQ(TicksHeard(8), std::vector<int>{showPath == 0 ? 0 : 3});
        EXPECT_EQ(log.heard, (std::vector<Heard>{{SoundCue::STEP, 2}}));
    }
}

TEST_F(Sounds, TheEndIsAWinUnlessTheComputerBeatAHumanAndComesWithTheLastLanding)
{
    struct Case {
        const char* what;
        std::array<std::int32_t, 4> kinds;
        SoundCue end;
    };
    // Player 1 makes the winning move in each case, so the first entry of the kinds is the winner
    // and the second the loser.
    const Case cases[] = {
        {"a human beats a human", HUMANS, SoundCue::WIN},
        {"a human beats the computer", HUMAN_FIRST, SoundCue::WIN},
        {"the computer beats a human", COMPUTER_FIRST, SoundCue::LOSS},
        {"a computer beats a computer", COMPUTERS, SoundCue::WIN},
    };
    for (const Case& c : cases) {
        for (const std::int32_t showPath : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.what << ", path " << showPath);
            log.heard.clear();
            Start(LAST_JUMP, c.kinds, showPath);
            Move({0, 0}, {2, 0});
            ASSERT_TRUE(game.Standing().Over());
            const SoundCue move = c.kinds[0] == 0 ? SoundCue::HOP : SoundCue::COMPUTER;
            const int landing = showPath == 0 ? 0 : 3;
            // Both cues fall on the same tick, and the next check holds their order: the move
            // first, then the end.
            EXPECT_EQ(TicksHeard(8), (std::vector<int>{landing, landing}));
            EXPECT_EQ(log.heard, (std::vector<Heard>{{move, 1}, {c.end, 1}}));
        }
    }
}

// The output is opened by the first cue asked for while the sound is on, and switching off and on
// again must not open it a second time.
TEST_F(Sounds, OffTheOutputIsNeverOpenedAndOnItIsOpenedOnceAndHeardOnlyWhileOn)
{
    Start(HURDLES_MAP, HUMANS, 1, false);
    game.sounds.Selected();
    game.sounds.Refused();
    Move({0, 0}, {4, 0});
    TicksHeard(8);
    EXPECT_EQ(log.opened, 0);

    game.sounds.SetOn(true);
    game.sounds.Selected();
    game.sounds.SetOn(false);
    // Asked for while off, so it must not appear; the one REFUSED in the log comes from the call
    // after switching on again.
    game.sounds.Refused();
    game.sounds.SetOn(true);
    game.sounds.Refused();
    EXPECT_EQ(log.opened, 1);
    EXPECT_EQ(log.heard, (std::vector<Heard>{{SoundCue::SELECTED, 1}, {SoundCue::REFUSED, 1}}));
}

TEST_F(Sounds, LandingsStillToComeAreDroppedWithTheBoardsDrawingsOrWhenSwitchedOff)
{
    for (const bool off : {false, true}) {
        SCOPED_TRACE(off ? "switched off" : "dropped");
        log.heard.clear();
        Start(HURDLES_MAP, HUMANS, 1);
        Move({0, 0}, {4, 0});
        // Three ticks bring the first landing; the second would come on tick 5.
        TicksHeard(3);
        if (off)
            game.sounds.SetOn(false);
        else
            game.sounds.Drop();
        // Switched on in both cases, so that silence in the next eight ticks means the landing is
        // gone and not merely muted.
        game.sounds.SetOn(true);
        TicksHeard(8);
        EXPECT_EQ(log.heard, (std::vector<Heard>{{SoundCue::HOP, 1}}));
    }
}

}  // namespace
