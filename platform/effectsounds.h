#pragma once

#include "soundoutput.h"

#include <QThread>
#include <array>
#include <functional>

class QSoundEffect;

// The cues played by Qt Multimedia, each loaded once from the game's
// resources (":/sounds/NAME.wav") and played over the others. A cue has a few
// voices, taken in turn, that share its loaded sound: an effect started again
// before its stream got going is not heard at all, and computers moving on
// every tick would silence their own cue. The effects live on a thread of
// their own, so that reaching the sound server, or finding none, never holds
// up the window; without a device nothing is heard and nothing is said.
class EffectSounds : public SoundOutput {
public:
    // Told, on the sounds' thread, each time a cue's effect starts playing.
    using Started = std::function<void(SoundCue cue)>;

    explicit EffectSounds(Started started = {});
    ~EffectSounds() override;
    EffectSounds(const EffectSounds&) = delete;
    EffectSounds& operator=(const EffectSounds&) = delete;

    void Play(SoundCue cue) override;

private:
    static constexpr std::size_t VOICES = 3;

    struct Voices {
        std::array<QSoundEffect*, VOICES> effects = {};
        std::size_t next = 0;
    };

    QThread worker;
    QObject* home;                                  // on the worker: the effects' parent
    std::array<Voices, SOUND_CUE_COUNT> cues = {};  // touched on the worker only
};
