#pragma once

#include "selfplaygame.h"

#include "engine/seatkinds.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// What a map author reads from a batch of games: how they ended, each seat's
// share of the wins, and how long the games ran. It depends only on the
// results, never on their order or on how the games were shared out; only the
// time per move of each level differs from run to run. Its memory does not
// grow with the number of games: the lengths are counted by length.
class BatchSummary {
public:
    BatchSummary(const CGame& loaded, std::uint32_t firstSeed);

    void Add(const GameResult& result);
    // A game's time per move, each seat's under the level the options give it.
    void AddTimes(const SeatTimes& seats, const SelfPlayOptions& options);
    // How the games ended and how long they ran: the same for any run of these games.
    std::string OutcomeText() const;
    // The time per move of each level played.
    std::string TimesText() const;
    std::string Text() const { return OutcomeText() + TimesText(); }
    std::int64_t Games() const { return games; }
    std::int64_t Wins(std::int32_t player) const { return wins[std::size_t(player)]; }
    // The count of games of each length in moves, from 0 up to the longest game.
    const std::vector<std::int64_t>& GamesOfLength() const { return gamesOfLength; }

private:
    std::int64_t LengthAt(std::int64_t rank) const;

    std::int32_t width;
    std::int32_t height;
    std::int32_t players;
    std::int32_t pieces;
    std::uint32_t firstSeed;
    std::array<std::int64_t, MAX_PLAYERS + 1> wins{};  // by player number
    std::int64_t stuck = 0;
    std::int64_t limit = 0;
    std::int64_t games = 0;
    std::int64_t totalMoves = 0;
    std::vector<std::int64_t> gamesOfLength;  // by moves, up to the longest game
    std::array<MoveTimes, COMPUTER_LEVEL_COUNT> levelTimes;
    std::array<bool, COMPUTER_LEVEL_COUNT> levelUsed{};
};
