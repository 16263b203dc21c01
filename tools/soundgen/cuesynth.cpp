#include "cuesynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The notes of C major, in Hz.
constexpr double C4 = 261.63;
constexpr double E4 = 329.63;
constexpr double G4 = 392.00;
constexpr double A3 = 220.00;
constexpr double C5 = 523.25;
constexpr double D5 = 587.33;
constexpr double E5 = 659.26;
constexpr double G5 = 783.99;
constexpr double C6 = 1046.50;

constexpr double ATTACK_S = 0.004;  // a struck note, without a click
constexpr double FADE_S = 0.008;    // the last of a note goes to silence
constexpr double DECAYS_PER_NOTE = 5.0;
constexpr double OCTAVE_LEVEL = 0.3;
constexpr double FULL_SCALE = 32767.0;
// A sound server may hold a stream back until this much of it is buffered:
// a shorter cue is padded with silence, or it would never be heard.
constexpr double SHORTEST_S = 0.25;

}  // namespace

std::vector<CueSynth::Note> CueSynth::NotesOf(SoundCue cue)
{
    switch (cue) {
    case SoundCue::SELECTED: return {{0.0, C6, 0.07, 0.20}};
    case SoundCue::STEP: return {{0.0, E5, 0.12, 0.30}};
    case SoundCue::HOP: return {{0.0, G5, 0.12, 0.30}};
    // Lower, and a hollow fifth: the computer's moves stand apart from a human's.
    case SoundCue::COMPUTER: return {{0.0, G4, 0.16, 0.26}, {0.0, D5, 0.16, 0.12}};
    case SoundCue::WIN:
        return {{0.0, C5, 0.5, 0.22}, {0.11, E5, 0.5, 0.22}, {0.22, G5, 0.5, 0.22}, {0.33, C6, 0.5, 0.22}};
    case SoundCue::LOSS: return {{0.0, G4, 0.5, 0.25}, {0.15, E4, 0.5, 0.25}, {0.30, C4, 0.5, 0.25}};
    case SoundCue::REFUSED: return {{0.0, A3, 0.09, 0.14}};
    }
    return {};
}

double CueSynth::Tone(const Note& note, double t)
{
    const double since = t - note.start;
    if (since < 0.0 || since >= note.length)
        return 0.0;
    const double attack = std::min(1.0, since / ATTACK_S);
    const double fade = std::min(1.0, (note.length - since) / FADE_S);
    const double decay = std::exp(-DECAYS_PER_NOTE * since / note.length);
    const double phase = 2.0 * std::numbers::pi * note.frequency * since;
    const double octave = OCTAVE_LEVEL * decay * std::sin(2.0 * phase);
    return note.level * attack * fade * decay * (std::sin(phase) + octave);
}

std::vector<std::int16_t> CueSynth::Render(SoundCue cue)
{
    const std::vector<Note> notes = NotesOf(cue);
    double length = SHORTEST_S;
    for (const Note& note : notes)
        length = std::max(length, note.start + note.length);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(std::ceil(length * SAMPLE_RATE)));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        double sum = 0.0;
        for (const Note& note : notes)
            sum += Tone(note, t);
        samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(sum, -1.0, 1.0) * FULL_SCALE));
    }
    return samples;
}
