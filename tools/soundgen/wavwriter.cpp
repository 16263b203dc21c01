/*
 * Builds a whole WAV file in memory, a 44-byte header and then the samples, and writes it to disk
 * in one call.
 */
#include "wavwriter.h"

#include <cstdio>

namespace {

constexpr std::uint16_t PCM = 1;
constexpr std::uint16_t CHANNELS = 1;
constexpr std::uint16_t BITS = 16;
constexpr std::uint32_t FORMAT_CHUNK_BYTES = 16;
constexpr std::uint32_t HEADER_REST_BYTES = 36;  // the RIFF header after its size, up to the samples

// Puts the lowest byte first whatever the machine's own order: 258 in two bytes becomes 2, 1.
void PutLittle(std::vector<unsigned char>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void PutTag(std::vector<unsigned char>& out, const char* tag)
{
    // Copies exactly four characters, so a shorter tag needs its space, as "fmt " has.
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool WavWriter::Write(const std::string& path, const std::vector<std::int16_t>& samples) const
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    // One channel of 16 bits makes 2 bytes a sample, so a rate of 44100 gives 88200 bytes a second
    // below.
    const std::uint32_t blockAlign = CHANNELS * BITS / 8;
    std::vector<unsigned char> out;
    PutTag(out, "RIFF");
    PutLittle(out, HEADER_REST_BYTES + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLittle(out, FORMAT_CHUNK_BYTES, 4);
    PutLittle(out, PCM, 2);
    PutLittle(out, CHANNELS, 2);
    PutLittle(out, static_cast<std::uint32_t>(rate), 4);
    PutLittle(out, static_cast<std::uint32_t>(rate) * blockAlign, 4);
    PutLittle(out, blockAlign, 2);
    PutLittle(out, BITS, 2);
    PutTag(out, "data");
    PutLittle(out, dataBytes, 4);
    for (const std::int16_t sample : samples)
        PutLittle(out, static_cast<std::uint16_t>(sample), 2);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // fclose comes first, so the file is closed even after a short write; it can also fail itself,
    // when the last buffered bytes do not reach the disk.
    return std::fclose(file) == 0 && written;
}
