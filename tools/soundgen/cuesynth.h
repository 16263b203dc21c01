#pragma once

#include "platform/soundoutput.h"

#include <cstdint>
#include <vector>

// Draws the game's sounds: soft mallet notes, a struck tone with a quicker
// octave above it, in one key, so that every cue sounds of one family.
class CueSynth {
public:
    static constexpr int SAMPLE_RATE = 44100;

    // The cue's samples, mono.
    static std::vector<std::int16_t> Render(SoundCue cue);

private:
    struct Note {
        double start;      // seconds into the cue
        double frequency;  // Hz
        double length;     // seconds until silence
        double level;      // peak, of full scale
    };

    static std::vector<Note> NotesOf(SoundCue cue);
    static double Tone(const Note& note, double t);
};
