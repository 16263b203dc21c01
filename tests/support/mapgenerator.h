#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// A random valid map: its file text and the cells that loading it must give.
struct GeneratedMap {
    std::string text;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t playerCount = 0;
    std::int32_t piecesPerPlayer = 0;
    std::int32_t diagonal = 0;             // the diagonal-moves setting to play it with
    std::vector<std::uint8_t> startCells;  // row-major, the codes of the start layout
    std::vector<std::uint8_t> targetCells;
};

// Makes maps of any size from 2 x 2 to 20 x 15 with holes, obstacles 5 to 8
// (scattered, or on a lattice that gives long chains of jumps),
// pieces of players beyond the player count, one to four players, and the
// liberties of the file format: CR LF, blanks, signs and comments on number
// lines, any character for a hole, short rows and text past the width.
class MapGenerator {
public:
    static constexpr std::int32_t MIN_SIDE = 2;
    static constexpr std::int32_t MAX_WIDTH = 20;
    static constexpr std::int32_t MAX_HEIGHT = 15;

    explicit MapGenerator(std::uint32_t seed) : random(seed) {}

    GeneratedMap Make(std::int32_t width, std::int32_t height);

    std::mt19937& Random() { return random; }

private:
    std::int32_t Uniform(std::int32_t low, std::int32_t high);  // low..high inclusive
    bool Chance(double probability);
    std::string NumberLine(std::int32_t value, const std::string& lineEnd);
    std::string RowLine(const std::vector<std::uint8_t>& cells, std::int32_t row, std::int32_t width,
                        const std::string& lineEnd);

    std::mt19937 random;
};
