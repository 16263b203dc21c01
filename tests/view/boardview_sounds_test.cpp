/*
 * Checks which cue the board view plays for clicks and moves, and on which tick. A SoundLog takes
 * the place of the sound output and notes each cue with the number of moves played by then. Start
 * must run before the clicks, since it loads the map and then connects the log.
 */
#include "boardviewtest.h"
#include "maptexts.h"
#include "soundlog.h"

#include <vector>

namespace {

using Heard = SoundLog::Heard;

class BoardSounds : public BoardViewTest {
protected:
    void Start(std::array<std::int32_t, 4> kinds, std::int32_t showPath)
    {
        Play(HURDLES_MAP, kinds, showPath);
        view.sounds = GameSounds(log.Opener());
        view.sounds.SetOn(true);
    }

    // The log keeps a reference to the view, which the base class has built by then.
    SoundLog log{view};
};

TEST_F(BoardSounds, AClickSelectsOrIsRefusedAndAMoveSoundsByItsKind)
{
    Start({0, 0, 0, 0}, 0);
    Click(5, 1);  // player 2's piece, out of turn
    Click(0, 0);
    Click(1, 0);  // a hurdle
    Click(4, 0);
    Click(0, 1);  // no square
    // Without path display the whole chain gives one HOP, noted at move 1 because the move is
    // already in the history.
    EXPECT_EQ(log.heard, (std::vector<Heard>{{SoundCue::REFUSED, 0},
                                             {SoundCue::SELECTED, 0},
                                             {SoundCue::REFUSED, 0},
                                             {SoundCue::HOP, 1},
                                             {SoundCue::REFUSED, 1}}));
}

// Whoever moves, each landing of the path sounds on the tick that draws it.
TEST_F(BoardSounds, EachLandingOfAJumpChainSoundsOnTheTickThatDrawsIt)
{
    for (const bool computer : {false, true}) {
        SCOPED_TRACE(computer ? "the computer's chain" : "a human's chain");
        log.heard.clear();
        Start({computer ? 1 : 0, 0, 0, 0}, 1);
        if (!computer) {
            Click(0, 0);
            log.heard.clear();
            Click(4, 0);
        }
        std::vector<int> drawn;
        std::vector<int> heard;
        for (int tick = 1; tick <= 6; ++tick) {
            const std::int32_t waiting = view.QueueLength();
            const std::size_t sounded = log.heard.size();
            Tick();
            // A shorter queue means this tick painted something. The computer's first tick only
            // lengthens it, so it is not counted.
            if (view.QueueLength() < waiting)
                drawn.push_back(tick);
            if (log.heard.size() > sounded)
                heard.push_back(tick);
        }
        EXPECT_EQ(drawn, (std::vector<int>{3, 5}));
        EXPECT_EQ(heard, drawn);
        const SoundCue cue = computer ? SoundCue::COMPUTER : SoundCue::HOP;
        // Both landings carry move 1, as a chain is a single move.
        EXPECT_EQ(log.heard, (std::vector<Heard>{{cue, 1}, {cue, 1}}));
    }
}

TEST_F(BoardSounds, ANewGameDropsTheLandingsStillToSound)
{
    Start({0, 0, 0, 0}, 1);
    Click(0, 0);
    Click(4, 0);
    Tick(3);
    view.NewGame();
    Tick(6);
    // Tick 3 sounded the first landing; the second was due on tick 5.
    EXPECT_EQ(log.heard, (std::vector<Heard>{{SoundCue::SELECTED, 0}, {SoundCue::HOP, 1}}));
}

}  // namespace
