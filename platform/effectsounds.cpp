/*
 * Plays cues on a worker thread by posting calls to home, an object that lives there. The
 * constructor posts the loading first, so a later Play finds the effects made or, without a
 * device, still null. The destructor waits for the thread to end, because the posted calls use
 * this object's members.
 */
#include "effectsounds.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QString>
#include <QUrl>

EffectSounds::EffectSounds(Started started) : home(new QObject)
{
    worker.setObjectName(QStringLiteral("sounds"));
    home->moveToThread(&worker);
    // The effects are home's children, so they are deleted with it on their own thread.
    QObject::connect(&worker, &QThread::finished, home, &QObject::deleteLater);
    worker.start();
    // Loading reads the files on the worker; a cue asked for meanwhile plays once it is loaded.
    QMetaObject::invokeMethod(home, [this, started = std::move(started)] {
        // Without a device each effect would say so; the game stays silent instead.
        if (QMediaDevices::audioOutputs().isEmpty())
            return;
        for (std::size_t cue = 0; cue < SOUND_CUE_COUNT; ++cue) {
            const QUrl source(QStringLiteral("qrc:/sounds/%1.wav").arg(SOUND_CUE_NAMES[cue]));
            for (QSoundEffect*& effect : cues[cue].effects) {
                effect = new QSoundEffect(home);
                effect->setSource(source);
                if (started)
                    QObject::connect(effect, &QSoundEffect::playingChanged, home, [effect, started, cue] {
                        // The signal comes when playing stops too; only a start is told.
                        if (effect->isPlaying())
                            started(static_cast<SoundCue>(cue));
                    });
            }
        }
    });
}

EffectSounds::~EffectSounds()
{
    worker.quit();
    worker.wait();
}

void EffectSounds::Play(SoundCue cue)
{
    QMetaObject::invokeMethod(
        home,
        [this, cue] {
            Voices& voices = cues[static_cast<std::size_t>(cue)];
            if (voices.effects[voices.next] == nullptr)
                return;
            voices.effects[voices.next]->play();
            // With three voices a cue uses 0, 1, 2 and then 0 again.
            voices.next = (voices.next + 1) % VOICES;
        });
}
