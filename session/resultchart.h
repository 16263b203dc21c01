#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A picture of a run of games as boxes, lines and texts, for a painter or an
// SVG file to draw the same way: each seat's share of the wins as a bar with
// its 95 % interval, and the lengths of the games as a histogram.
struct ChartItem {
    enum class Kind : std::uint8_t { BOX, LINE, TEXT };
    enum class Align : std::uint8_t { START, MIDDLE, END };

    Kind kind = Kind::BOX;
    // A box's corner and size, a line's start and its run to the end, a text's
    // baseline point.
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    std::uint32_t colour = 0;  // 0xRRGGBB
    std::string text;          // UTF-8
    Align align = Align::START;
};

struct ChartPicture {
    double width = 0;
    double height = 0;
    double fontSize = 0;  // of every text, in the picture's units
    std::vector<ChartItem> items;
};

// Each seat's colour, 0xRRGGBB, from seat 1; a seat past the last takes the
// colours again from the first.
using SeatColours = std::array<std::uint32_t, 4>;
// The chart's own colours, apart from each other and dark enough on white paper.
inline constexpr SeatColours CHART_SEAT_COLOURS = {0xC0392B, 0x2E6DB4, 0x2E8B57, 0xC89B1E};

struct ChartData {
    std::string title;
    std::string sharesCaption;
    std::string lengthsCaption;
    std::vector<std::int64_t> wins;           // by seat, from seat 1
    std::int64_t games = 0;                   // the shares are of these
    std::vector<std::int64_t> gamesOfLength;  // the count of games of each length in moves, from 0
    SeatColours seatColours = CHART_SEAT_COLOURS;
};

ChartPicture DrawResultChart(const ChartData& data);
// The count of games of each length, for ChartData, from the length of each game.
std::vector<std::int64_t> CountByLength(const std::vector<std::int32_t>& lengths);
