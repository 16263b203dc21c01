#pragma once

#include "engine/cgame.h"
#include "session/gamesounds.h"

#include <cstddef>
#include <memory>
#include <ostream>
#include <vector>

// Stands in for the sound system: writes down each cue asked for, with the
// moves the game had played by then, and how often an output was opened.
class SoundLog {
public:
    struct Heard {
        SoundCue cue;
        std::size_t move;
        friend bool operator==(const Heard&, const Heard&) = default;
        friend std::ostream& operator<<(std::ostream& out, const Heard& heard)
        {
            return out << SOUND_CUE_NAMES[static_cast<std::size_t>(heard.cue)] << " at move " << heard.move;
        }
    };

    explicit SoundLog(const CGame& of) : game(of) {}

    GameSounds::Opener Opener()
    {
        return [this] {
            ++opened;
            return std::make_unique<Output>(*this);
        };
    }

    std::vector<Heard> heard;
    int opened = 0;

private:
    class Output : public SoundOutput {
    public:
        explicit Output(SoundLog& into) : log(into) {}
        void Play(SoundCue cue) override { log.heard.push_back({cue, log.game.history.Played()}); }

    private:
        SoundLog& log;
    };

    const CGame& game;
};
