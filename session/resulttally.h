#pragma once

#include "resultline.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The figures of a run of games, added in the order they were played.
struct ResultTally {
    static constexpr std::size_t SEATS = 4;
    static constexpr std::size_t LEVELS = COMPUTER_LEVEL_COUNT;

    std::int64_t played = 0;
    std::int64_t finished = 0;  // won, or a player had no move
    std::int64_t givenUp = 0;
    std::int32_t seats = 0;                  // the most seats of any game
    std::array<std::int64_t, SEATS> wins{};  // by seat, from seat 1
    // Finished games with a human and a computer of each level, and those a human won, by level.
    std::array<std::int64_t, LEVELS> gamesAgainst{};
    std::array<std::int64_t, LEVELS> humanWinsAgainst{};
    std::int64_t humanGames = 0;  // with a human seat
    // Runs of games won by a human among the games with a human seat.
    std::int64_t currentStreak = 0;
    std::int64_t longestStreak = 0;
    std::optional<std::int32_t> fewestMoves;  // of a human win
    std::optional<std::int64_t> shortestMilliseconds;
    std::vector<std::int32_t> lengths;  // the moves of each finished game

    void Add(const ResultLine& line);
};

// A map as the results tell maps apart: by name and by layout.
struct ResultMap {
    std::string name;
    std::string digest;
    friend bool operator==(const ResultMap&, const ResultMap&) = default;
};

// Every map with results, in the order first played.
std::vector<ResultMap> MapsWithResults(const std::vector<ResultLine>& lines);
// The set-ups played on a map, in the order first played, each as one of its lines.
std::vector<ResultLine> SetupsPlayed(const std::vector<ResultLine>& lines, const ResultMap& map);
// The games of a map, of one set-up or, with an empty key, of all.
ResultTally TallyOf(const std::vector<ResultLine>& lines, const ResultMap& map, const std::string& setupKey);
