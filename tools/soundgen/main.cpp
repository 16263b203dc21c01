/*
 * Renders each sound cue with CueSynth and saves it through WavWriter under the cue's name, ending
 * with status 1 at the first file that cannot be written.
 */
#include "cuesynth.h"
#include "wavwriter.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace {

constexpr int USAGE_ERROR = 2;

}  // namespace

// Writes OUTDIR/sounds/NAME.wav for every cue.
int main(int argc, char* argv[])
{
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: tessera-soundgen OUTDIR          write sounds/ under OUTDIR\n");
        return USAGE_ERROR;
    }
    // The results of mkdir are ignored, as a folder that exists also makes it fail; a folder
    // really missing shows when the first file is written.
    const std::string folder = std::string(argv[1]) + "/sounds";
    ::mkdir(argv[1], 0777);
    ::mkdir(folder.c_str(), 0777);
    const WavWriter writer(CueSynth::SAMPLE_RATE);
    for (std::size_t cue = 0; cue < SOUND_CUE_COUNT; ++cue) {
        const std::string path = folder + "/" + SOUND_CUE_NAMES[cue] + ".wav";
        if (!writer.Write(path, CueSynth::Render(static_cast<SoundCue>(cue)))) {
            std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
