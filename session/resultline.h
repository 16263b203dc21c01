#pragma once

#include "engine/seatkinds.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One game as the results file keeps it, one line a game:
//   2026-12-25T16:53:19Z <digest> diagonal human,strong won 1 35 12345 <map name>
// separated by tabs, the map's name last so that it may hold anything but a
// line end; the outcome is "won N", "stuck N" (player N had no move) or
// "given-up", then the moves and the playing time in milliseconds.
struct ResultLine {
    using Seat = SeatId;
    enum class End : std::uint8_t { WON, STUCK, GIVEN_UP };

    std::string when;  // UTC, as in the example
    std::string digest;
    std::int32_t diagonal = 1;
    std::vector<Seat> seats;
    End end = End::GIVEN_UP;
    std::int32_t player = 0;  // who won or had no move; 0 when given up
    std::int32_t moves = 0;
    std::int64_t milliseconds = 0;
    std::string mapName;

    bool HumanWon() const { return end == End::WON && seats[std::size_t(player - 1)] == Seat::HUMAN; }
    // The seats and the diagonal setting as one word: games of one set-up share it.
    std::string SetupKey() const;

    friend bool operator==(const ResultLine&, const ResultLine&) = default;
};

// Without the line end.
std::string FormatResultLine(const ResultLine& line);
// False, leaving `line` unspecified, for anything FormatResultLine does not give.
bool ParseResultLine(std::string_view text, ResultLine& line);
std::string FormatResultTime(std::chrono::system_clock::time_point when);

// What a results file holds: the lines that read, in file order, and how many did not.
struct ResultTable {
    std::vector<ResultLine> lines;
    std::int64_t skipped = 0;
};

// The whole file's bytes; a last line without its line end was cut off and does not count.
ResultTable ReadResults(std::string_view content);
