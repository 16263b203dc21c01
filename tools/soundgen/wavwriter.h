#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes mono 16-bit PCM WAV files, the format every sound backend reads.
class WavWriter {
public:
    explicit WavWriter(int sampleRate) : rate(sampleRate) {}

    // False, with nothing useful written, when the file cannot be written.
    bool Write(const std::string& path, const std::vector<std::int16_t>& samples) const;

private:
    int rate;
};
