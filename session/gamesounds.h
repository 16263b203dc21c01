#pragma once

#include "platform/soundoutput.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CGame;
struct GameStanding;
struct MoveRecord;

// What the game sounds like. The game's events (a move played, the game
// over) and the board's (a piece selected, a click refused) become cues; the
// hops of a move whose path is drawn sound on the ticks that draw them, as
// the board's draw queue counts them. Silent until switched on: the output is
// opened then, so that a game played without sound never reaches the sound
// system.
class GameSounds {
public:
    using Opener = std::function<std::unique_ptr<SoundOutput>()>;

    explicit GameSounds(Opener open) : opener(std::move(open)) {}

    void SetOn(bool on);
    bool On() const { return on; }

    void Selected();
    void Refused();
    // A move just played, from the game's OnMovePlayed: a human's step, each
    // hop of a human's jump, or each of the computer's.
    void Played(const CGame& game, const MoveRecord& move);
    // From the game's OnGameOver: a win, or a loss when a human played and
    // did not win; with the move's last landing when its path is drawn.
    void Over(const CGame& game, const GameStanding& how);
    // One tick of the board's draw queue: the cues of the squares it draws now sound.
    void Tick();
    // The board dropped the drawings waiting in its queue; their cues go too.
    void Drop() { waiting.clear(); }

private:
    struct Waiting {
        SoundCue cue;
        std::int32_t countdown;  // ticks to wait, as a square in the draw queue
    };

    void Sound(SoundCue cue, std::int32_t delay);

    Opener opener;
    std::unique_ptr<SoundOutput> output;
    std::vector<Waiting> waiting;
    bool on = false;
};
