/*
 * Counts the results of a batch and writes them as lines of text. Add and AddTimes only add to
 * counters, so the order of the games doesn't matter; they take no lock, and the caller must not
 * run them at the same time. Mean, median and shares are worked out from the counters when the
 * text is asked for.
 */
#include "batchsummary.h"

#include "session/winshare.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr double PERCENT = 100.0;
constexpr double NS_PER_MS = 1e6;

template <class... Values>
std::string Line(const char* format, Values... values)
{
    // A longer line would be cut at 159 characters, not overflow.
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
    // Indexed by player number from 1, which is why the array has one slot more than there are
    // players.
    case GameResult::End::WON: ++wins[std::size_t(result.player)]; break;
    case GameResult::End::STUCK: ++stuck; break;
    case GameResult::End::LIMIT: ++limit; break;
    }
    const std::size_t moves = std::size_t(std::max(0, result.moves));
    if (gamesOfLength.size() <= moves)
        gamesOfLength.resize(moves + 1);
    ++gamesOfLength[moves];
    totalMoves += std::int64_t(moves);
    ++games;
}

// The length of the game at `rank` (from 0) with the games in order of length.
std::int64_t BatchSummary::LengthAt(std::int64_t rank) const
{
    // Walks the counts until the rank falls inside one. With 3 games of 2 moves and 2 games of 3
    // moves, rank 3 passes the first group, becomes 0 and gives length 3.
    for (std::size_t moves = 0; moves < gamesOfLength.size(); ++moves) {
        if (rank < gamesOfLength[moves])
            return std::int64_t(moves);
        rank -= gamesOfLength[moves];
    }
    return 0;
}

void BatchSummary::AddTimes(const SeatTimes& seats, const SelfPlayOptions& options)
{
    // Seats of the same level share one entry, so their times are joined.
    for (std::int32_t seat = 0; seat < players; ++seat) {
        const std::size_t level = std::size_t(options.LevelOf(seat));
        levelUsed[level] = true;
        levelTimes[level].Add(seats[std::size_t(seat)]);
    }
}

std::string BatchSummary::OutcomeText() const
{
    // The last seed is the first plus games - 1: 10 games from seed 5 end at 14. Unsigned
    // arithmetic wraps past the largest seed, as it does when BatchRun seeds the games.
    const std::uint32_t lastSeed = firstSeed + std::uint32_t(games > 0 ? games - 1 : 0);
    std::string text = Line("map %dx%d players %d pieces %d", width, height, players, pieces);
    text += Line("games %lld seeds %u..%u", static_cast<long long>(games), firstSeed, lastSeed);
    for (std::int32_t p = 1; p <= players; ++p)
        text += Line("won %d %lld", p, static_cast<long long>(wins[std::size_t(p)]));
    text += Line("stuck %lld", static_cast<long long>(stuck));
    text += Line("limit %lld", static_cast<long long>(limit));
    // Shares, mean and median all divide by or index into the games, so an empty batch stops here.
    if (games == 0)
        return text;

    const double n = double(games);
    for (std::int32_t p = 1; p <= players; ++p) {
        const WinShare share = WilsonShare(wins[std::size_t(p)], games);
        text += Line("share %d %.1f%% 95%% interval %.1f%%..%.1f%%", p, PERCENT * share.share, PERCENT * share.low,
                     PERCENT * share.high);
    }

    // Ranks start at 0: of 5 games the median is the one at rank 2, of 4 games the mean of those
    // at ranks 1 and 2.
    const std::int64_t middle = games / 2;
    const double median = games % 2 != 0 ? double(LengthAt(middle))
                                         : (double(LengthAt(middle - 1)) + double(LengthAt(middle))) / 2;
    const double mean = double(totalMoves) / n;
    // The list ends at the longest game, so its last index is that length.
    text += Line("moves mean %.1f median %.1f longest %d", mean, median, int(gamesOfLength.size()) - 1);
    return text;
}

std::string BatchSummary::TimesText() const
{
    std::string text;
    for (std::size_t level = 0; level < COMPUTER_LEVEL_COUNT; ++level) {
        if (!levelUsed[level])
            continue;
        const MoveTimes& t = levelTimes[level];
        // A level may have been given to a seat that never moved; its mean is then 0 rather than a
        // division by zero.
        const double meanMs = t.moves > 0 ? double(t.total.count()) / double(t.moves) / NS_PER_MS : 0.0;
        text += Line("level %s moves %lld mean %.3f ms slowest %.3f ms",
                     std::string(LevelRow(std::int32_t(level)).levelWord).c_str(), static_cast<long long>(t.moves),
                     meanMs, double(t.slowest.count()) / NS_PER_MS);
    }
    return text;
}
