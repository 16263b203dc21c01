#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The command line of the self-play tool.
struct SelfPlayOptions {
    static constexpr std::int32_t DEFAULT_MAX_MOVES = 2000;
    static constexpr std::int32_t MAX_MOVES = 999'999'999;
    // A batch's first seed when none is given: the game's own unseeded state.
    static constexpr std::uint32_t DEFAULT_FIRST_SEED = 1;

    std::int32_t diagonal = 1;
    std::int32_t maxMoves = DEFAULT_MAX_MOVES;
    std::optional<std::uint32_t> seed;
    std::int32_t games = 0;  // 0 plays one game and writes its moves
    std::int32_t jobs = 0;   // 0 uses every core
    std::string map;
    std::string record;                // where the single game is written as a game record, if anywhere
    std::string resume;                // the game record that a single game goes on from, if any
    std::string chart;                 // an SVG file for the batch's chart; none when empty
    std::string join;                  // an invite to a network table, whose seat the tool plays
    std::vector<std::int32_t> levels;  // by seat, the last one for every seat after it; none: all simple
    bool help = false;                 // --help or -h: the usage text, nothing else
    bool version = false;              // --version: the version, nothing else

    bool Batch() const { return games > 0; }
    std::int32_t LevelOf(std::int32_t seat) const;
    std::uint32_t FirstSeed() const { return seed.value_or(DEFAULT_FIRST_SEED); }
};

// Reads the arguments after the program name; on a mistake, says what is
// wrong in a few words and leaves the options as far as they were read.
// --help and --version end the reading, whatever follows.
std::string ParseSelfPlayOptions(int argc, const char* const* argv, SelfPlayOptions& options);

// The two forms of the command line, one a line.
extern const char* const SELFPLAY_USAGE;
// The usage and what each option does, for --help.
extern const char* const SELFPLAY_HELP;
