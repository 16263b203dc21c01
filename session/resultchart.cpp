/*
 * Turns the counts of a run of games into a flat list of boxes, lines and texts, with y growing
 * downwards. DrawResultChart lays the paper and the title, then has DrawShares fill the left side
 * and DrawLengths the right. They all append to the one picture, and later items are meant to lie
 * over earlier ones, so the order of the calls matters. CountByLength prepares the histogram's
 * input beforehand.
 */
#include "resultchart.h"

#include "winshare.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double WIDTH = 400;
constexpr double HEIGHT = 170;
constexpr double FONT_SIZE = 11;
constexpr double MARGIN = 10;
constexpr double TITLE_BASELINE = 18;
constexpr double CAPTION_BASELINE = 38;
constexpr double PLOT_TOP = 48;
constexpr double TEXT_DROP = 11;  // from a row's top to its text's baseline

constexpr double ROW_HEIGHT = 28;
constexpr double BAR_HEIGHT = 14;
constexpr double LABEL_WIDTH = 18;
constexpr double TRACK_WIDTH = 120;
constexpr double TICK = 8;
constexpr double PERCENT_GAP = 6;

constexpr double HISTOGRAM_LEFT = 220;
// 400 - 220 - 10 = 170 units, which leaves the same margin on the right as on the left.
constexpr double HISTOGRAM_WIDTH = WIDTH - HISTOGRAM_LEFT - MARGIN;
constexpr double HISTOGRAM_BOTTOM = 150;
constexpr double BAR_GAP = 1;
constexpr std::int32_t MAX_BINS = 20;

constexpr std::uint32_t PAPER = 0xFFFFFF;
constexpr std::uint32_t INK = 0x202020;
constexpr std::uint32_t TRACK = 0xDDDDDD;
constexpr std::uint32_t LENGTHS = 0x7F8C8D;

void Box(ChartPicture& picture, double x, double y, double width, double height, std::uint32_t colour)
{
    picture.items.push_back({ChartItem::Kind::BOX, x, y, width, height, colour, {}, ChartItem::Align::START});
}

void Line(ChartPicture& picture, double x, double y, double width, double height)
{
    picture.items.push_back({ChartItem::Kind::LINE, x, y, width, height, INK, {}, ChartItem::Align::START});
}

void Text(ChartPicture& picture, double x, double y, std::string text, ChartItem::Align align)
{
    picture.items.push_back({ChartItem::Kind::TEXT, x, y, 0, 0, INK, std::move(text), align});
}

// One row a seat, 28 units apart: the first bar starts at 48, the fourth at 132 and ends at 146,
// inside the picture's 170.
void DrawShares(ChartPicture& picture, const ChartData& data)
{
    Text(picture, MARGIN, CAPTION_BASELINE, data.sharesCaption, ChartItem::Align::START);
    for (std::size_t seat = 0; seat < data.wins.size(); ++seat) {
        const double top = PLOT_TOP + double(seat) * ROW_HEIGHT;
        const double left = MARGIN + LABEL_WIDTH;
        const WinShare share = WilsonShare(data.wins[seat], data.games);
        Text(picture, MARGIN, top + TEXT_DROP, std::to_string(seat + 1), ChartItem::Align::START);
        Box(picture, left, top, TRACK_WIDTH, BAR_HEIGHT, TRACK);
        // Drawn after the grey track, which stays visible to the right of it as the share not won.
        Box(picture, left, top, TRACK_WIDTH * share.share, BAR_HEIGHT,
            data.seatColours[seat % data.seatColours.size()]);
        // Without games there is no interval to show, only the track, the bar and the percentage.
        if (data.games > 0) {
            // The interval is a level line through the bar's middle with an upright tick at each
            // end, centred on that line.
            const double middle = top + BAR_HEIGHT / 2;
            const double low = left + TRACK_WIDTH * share.low;
            const double high = left + TRACK_WIDTH * share.high;
            Line(picture, low, middle, high - low, 0);
            Line(picture, low, middle - TICK / 2, 0, TICK);
            Line(picture, high, middle - TICK / 2, 0, TICK);
        }
        char percent[16];
        std::snprintf(percent, sizeof percent, "%.0f %%", 100 * share.share);
        Text(picture, left + TRACK_WIDTH + PERCENT_GAP, top + TEXT_DROP, percent, ChartItem::Align::START);
    }
}

void DrawLengths(ChartPicture& picture, const ChartData& data)
{
    Text(picture, HISTOGRAM_LEFT, CAPTION_BASELINE, data.lengthsCaption, ChartItem::Align::START);
    // The caption and the base line come before the early return, so a run without finished games
    // still shows an empty plot.
    Line(picture, HISTOGRAM_LEFT, HISTOGRAM_BOTTOM, HISTOGRAM_WIDTH, 0);
    const auto played = [](std::int64_t games) { return games > 0; };
    const auto first = std::find_if(data.gamesOfLength.begin(), data.gamesOfLength.end(), played);
    if (first == data.gamesOfLength.end())
        return;
    const std::int32_t lowest = std::int32_t(first - data.gamesOfLength.begin());
    // The distance from the last played length to rend() is its index plus one. For counts {0, 0,
    // 3, 0, 1, 0} that is 5, so the highest is 4, and the lowest is 2.
    const std::int32_t highest =
        std::int32_t(data.gamesOfLength.rend() -
                     std::find_if(data.gamesOfLength.rbegin(), data.gamesOfLength.rend(), played)) -
        1;
    const std::int32_t span = highest - lowest + 1;
    // Both divisions round up, which keeps the bins to MAX_BINS at most and leaves no length
    // without one. Lengths 30 to 74 span 45: the bin width is 64 / 20 = 3, and the bins are 47 / 3
    // = 15.
    const std::int32_t binWidth = (span + MAX_BINS - 1) / MAX_BINS;
    const std::int32_t bins = (span + binWidth - 1) / binWidth;
    std::vector<std::int64_t> counts(std::size_t(bins), 0);
    for (std::int32_t length = lowest; length <= highest; ++length)
        counts[std::size_t((length - lowest) / binWidth)] += data.gamesOfLength[std::size_t(length)];
    // At least 1, since the lowest length has a game, so the heights below never divide by zero.
    const std::int64_t tallest = *std::max_element(counts.begin(), counts.end());
    const double step = HISTOGRAM_WIDTH / bins;
    const double plotHeight = HISTOGRAM_BOTTOM - PLOT_TOP;
    for (std::size_t bin = 0; bin < counts.size(); ++bin) {
        const double height = plotHeight * double(counts[bin]) / double(tallest);
        // The gap is taken off both sides: with 20 bins a step is 8.5 units and a bar 6.5 wide.
        Box(picture, HISTOGRAM_LEFT + double(bin) * step + BAR_GAP, HISTOGRAM_BOTTOM - height, step - 2 * BAR_GAP,
            height, LENGTHS);
    }
    const double labels = HISTOGRAM_BOTTOM + TEXT_DROP + 2;
    Text(picture, HISTOGRAM_LEFT, labels, std::to_string(lowest), ChartItem::Align::START);
    Text(picture, HISTOGRAM_LEFT + HISTOGRAM_WIDTH, labels, std::to_string(highest), ChartItem::Align::END);
    Text(picture, HISTOGRAM_LEFT + HISTOGRAM_WIDTH, PLOT_TOP + TEXT_DROP, std::to_string(tallest),
         ChartItem::Align::END);
}

}  // namespace

// Each length serves as an index, so it must not be negative. The vector grows to the longest
// length met, with zeros in between: {3, 1, 3} gives {0, 1, 0, 2}.
std::vector<std::int64_t> CountByLength(const std::vector<std::int32_t>& lengths)
{
    std::vector<std::int64_t> counts;
    for (std::int32_t length : lengths) {
        if (counts.size() <= std::size_t(length))
            counts.resize(std::size_t(length) + 1);
        ++counts[std::size_t(length)];
    }
    return counts;
}

ChartPicture DrawResultChart(const ChartData& data)
{
    ChartPicture picture{WIDTH, HEIGHT, FONT_SIZE, {}};
    Box(picture, 0, 0, WIDTH, HEIGHT, PAPER);
    Text(picture, WIDTH / 2, TITLE_BASELINE, data.title, ChartItem::Align::MIDDLE);
    DrawShares(picture, data);
    DrawLengths(picture, data);
    return picture;
}
