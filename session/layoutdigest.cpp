/*
 * Folds a board's size and its two layouts, byte by byte, into one 64-bit hash and prints it as
 * hex; the order of the steps shapes the result, so another order gives other digests.
 */
#include "layoutdigest.h"

#include <cstdio>

namespace {

constexpr std::uint64_t FNV_OFFSET = 14695981039346656037ull;
constexpr std::uint64_t FNV_PRIME = 1099511628211ull;

void Mix(std::uint64_t& hash, std::uint8_t byte)
{
    hash = (hash ^ byte) * FNV_PRIME;
}

// Little-endian, so the digest is the same on every machine.
void MixNumber(std::uint64_t& hash, std::int32_t number)
{
    const auto bits = static_cast<std::uint32_t>(number);
    for (int shift = 0; shift < 32; shift += 8)
        Mix(hash, static_cast<std::uint8_t>(bits >> shift));
}

}  // namespace

std::string LayoutDigest(const CellGrid& start, const CellGrid& target)
{
    std::uint64_t hash = FNV_OFFSET;
    // The size goes in first, so a 2 by 8 board and a 4 by 4 one with the same run of cells hash
    // different bytes.
    MixNumber(hash, start.width);
    MixNumber(hash, start.height);
    for (const CellGrid* grid : {&start, &target}) {
        for (std::int32_t y = 0; y < grid->height; ++y)
            for (std::int32_t x = 0; x < grid->width; ++x)
                Mix(hash, grid->Get(x, y));
    }
    // Sixteen digits, padded with zeros, and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}
