#pragma once

#include "soundoutput.h"

#include <QThread>
#include <array>

class QSoundEffect;

// The cues played by Qt Multimedia, each loaded once from the game's
// resources (":/sounds/NAME.wav") and played over the others. The effects
// live on a thread of their own, so that reaching the sound server, or
// finding none, never holds up the window; without a device nothing is heard
// and nothing is said.
class EffectSounds : public SoundOutput {
public:
    EffectSounds();
    ~EffectSounds() override;
    EffectSounds(const EffectSounds&) = delete;
    EffectSounds& operator=(const EffectSounds&) = delete;

    void Play(SoundCue cue) override;

private:
    QThread worker;
    QObject* home;                                            // on the worker: the effects' parent
    std::array<QSoundEffect*, SOUND_CUE_COUNT> effects = {};  // touched on the worker only
};
