/*
 * Picks result lines by map and set-up and sums them up. MapsWithResults and SetupsPlayed list
 * what there is to choose from; the map and the SetupKey of a chosen line then go to TallyOf,
 * which feeds the matching lines to Add in their order. That order matters for the streaks alone.
 */
#include "resulttally.h"

#include <algorithm>

namespace {

bool OnMap(const ResultLine& line, const ResultMap& map)
{
    return line.mapName == map.name && line.digest == map.digest;
}

}  // namespace

// Expects a line as ParseResultLine accepts it: a winner's number from 1 to the count of seats,
// four at most, indexes `wins` unchecked.
void ResultTally::Add(const ResultLine& line)
{
    ++played;
    seats = std::max(seats, std::int32_t(line.seats.size()));
    const bool humanWon = line.HumanWon();
    if (line.end == ResultLine::End::GIVEN_UP) {
        ++givenUp;
    } else {
        ++finished;
        lengths.push_back(line.moves);
        if (line.end == ResultLine::End::WON)
            ++wins[std::size_t(line.player - 1)];
        const bool human = std::count(line.seats.begin(), line.seats.end(), ResultLine::Seat::HUMAN) > 0;
        // Goes through the kinds of seat, not the game's seats, so two computers of one kind count
        // as one game against it, while computers of two levels count under both.
        for (std::size_t row = 0; row < SEAT_CHOICES.size() && human; ++row) {
            const SeatChoice& seat = SEAT_CHOICES[row];
            if (seat.kind != SEAT_COMPUTER || std::count(line.seats.begin(), line.seats.end(), SeatId(row)) == 0)
                continue;
            ++gamesAgainst[std::size_t(seat.level)];
            humanWinsAgainst[std::size_t(seat.level)] += humanWon ? 1 : 0;
        }
    }
    if (std::count(line.seats.begin(), line.seats.end(), ResultLine::Seat::HUMAN) == 0)
        return;
    ++humanGames;
    // A game given up breaks the streak as a loss does: win, win, given up, win leaves a current
    // streak of 1 and a longest of 2.
    currentStreak = humanWon ? currentStreak + 1 : 0;
    longestStreak = std::max(longestStreak, currentStreak);
    if (humanWon) {
        // The first win is compared with itself and so sets the figure.
        fewestMoves = std::min(fewestMoves.value_or(line.moves), line.moves);
        shortestMilliseconds = std::min(shortestMilliseconds.value_or(line.milliseconds), line.milliseconds);
    }
}

std::vector<ResultMap> MapsWithResults(const std::vector<ResultLine>& lines)
{
    std::vector<ResultMap> maps;
    for (const ResultLine& line : lines) {
        ResultMap map{line.mapName, line.digest};
        if (std::find(maps.begin(), maps.end(), map) == maps.end())
            maps.push_back(std::move(map));
    }
    return maps;
}

std::vector<ResultLine> SetupsPlayed(const std::vector<ResultLine>& lines, const ResultMap& map)
{
    std::vector<ResultLine> setups;
    for (const ResultLine& line : lines) {
        const std::string key = line.SetupKey();
        if (OnMap(line, map) &&
            std::none_of(setups.begin(), setups.end(), [&](const ResultLine& seen) { return seen.SetupKey() == key; }))
            setups.push_back(line);
    }
    return setups;
}

ResultTally TallyOf(const std::vector<ResultLine>& lines, const ResultMap& map, const std::string& setupKey)
{
    ResultTally tally;
    for (const ResultLine& line : lines)
        if (OnMap(line, map) && (setupKey.empty() || line.SetupKey() == setupKey))
            tally.Add(line);
    return tally;
}
