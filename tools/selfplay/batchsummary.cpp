#include "batchsummary.h"

#include "engine/winshare.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace {

constexpr double PERCENT = 100.0;
constexpr double NS_PER_MS = 1e6;

template <class... Values>
std::string Line(const char* format, Values... values)
{
    char text[160];
    std::snprintf(text, sizeof text, format, values...);
    return std::string(text) + "\n";
}

}  // namespace

BatchSummary::BatchSummary(const CGame& loaded, std::uint32_t seed)
    : width(loaded.board.width), height(loaded.board.height), players(loaded.settings.playerCount),
      pieces(loaded.settings.piecesPerPlayer), firstSeed(seed)
{
}

void BatchSummary::Add(const GameResult& result)
{
    switch (result.end) {
    case GameResult::End::WON: ++wins[std::size_t(result.player)]; break;
    case GameResult::End::STUCK: ++stuck; break;
    case GameResult::End::LIMIT: ++limit; break;
    }
    lengths.push_back(result.moves);
}

void BatchSummary::AddTimes(const SeatTimes& seats, const SelfPlayOptions& options)
{
    for (std::int32_t seat = 0; seat < players; ++seat) {
        const std::size_t level = std::size_t(options.LevelOf(seat));
        levelUsed[level] = true;
        levelTimes[level].Add(seats[std::size_t(seat)]);
    }
}

std::string BatchSummary::Text() const
{
    const std::int64_t games = std::int64_t(lengths.size());
    const std::uint32_t lastSeed = firstSeed + std::uint32_t(games > 0 ? games - 1 : 0);
    std::string text = Line("map %dx%d players %d pieces %d", width, height, players, pieces);
    text += Line("games %lld seeds %u..%u", static_cast<long long>(games), firstSeed, lastSeed);
    for (std::int32_t p = 1; p <= players; ++p)
        text += Line("won %d %lld", p, static_cast<long long>(wins[std::size_t(p)]));
    text += Line("stuck %lld", static_cast<long long>(stuck));
    text += Line("limit %lld", static_cast<long long>(limit));
    if (games == 0)
        return text;

    const double n = double(games);
    for (std::int32_t p = 1; p <= players; ++p) {
        const WinShare share = WilsonShare(wins[std::size_t(p)], games);
        text += Line("share %d %.1f%% 95%% interval %.1f%%..%.1f%%", p, PERCENT * share.share, PERCENT * share.low,
                     PERCENT * share.high);
    }

    std::vector<std::int32_t> sorted = lengths;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t middle = sorted.size() / 2;
    const double median = sorted.size() % 2 != 0 ? sorted[middle] : (double(sorted[middle - 1]) + sorted[middle]) / 2;
    const double mean = double(std::accumulate(sorted.begin(), sorted.end(), std::int64_t{0})) / n;
    text += Line("moves mean %.1f median %.1f longest %d", mean, median, sorted.back());
    for (std::size_t level = 0; level < LEVEL_NAMES.size(); ++level) {
        if (!levelUsed[level])
            continue;
        const MoveTimes& t = levelTimes[level];
        const double meanMs = t.moves > 0 ? double(t.total.count()) / double(t.moves) / NS_PER_MS : 0.0;
        text += Line("level %s moves %lld mean %.3f ms slowest %.3f ms", LEVEL_NAMES[level].data(),
                     static_cast<long long>(t.moves), meanMs, double(t.slowest.count()) / NS_PER_MS);
    }
    return text;
}
