#pragma once

#include <array>
#include <cstddef>

// The game's short sounds, one of each.
enum class SoundCue : std::size_t {
    SELECTED,  // a piece picked up
    STEP,      // a human's move to a neighbouring square
    HOP,       // one jump of a human's chain
    COMPUTER,  // a computer's step or one jump of its chain
    WIN,
    LOSS,
    REFUSED,  // a click that does nothing
};

inline constexpr std::size_t SOUND_CUE_COUNT = 7;

// The file name of each cue's sound, without ".wav", in the order of the cues:
// the generator writes them and the game plays them.
inline constexpr std::array<const char*, SOUND_CUE_COUNT> SOUND_CUE_NAMES = {
    "selected", "step", "hop", "computer", "win", "loss", "refused",
};

// Where the cues are played. The game asks for a cue and goes on at once; an
// output without a device plays nothing and says nothing.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void Play(SoundCue cue) = 0;
};
