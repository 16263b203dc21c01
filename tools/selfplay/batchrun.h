#pragma once

#include "selfplaygame.h"
#include "selfplayoptions.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// The games of a batch, played on threads of their own. Game k starts from
// the seed after the first plus k, and each game is a game of its own: the
// threads share nothing but the number of the next game to play and the
// taker of the games played.
class BatchRun {
public:
    // Takes each game as it ends, one at a time, in whatever order they end.
    using Taker = std::function<void(std::int32_t game, const GameResult& result, const SeatTimes& times)>;

    // Readies each game after its levels are given, before its first move.
    using Setup = std::function<void(SelfPlayGame& game)>;

    // Without a taker the results are kept, in game order: for a few games.
    explicit BatchRun(const SelfPlayOptions& options, Taker taker = {}, Setup setup = {});

    // Plays every game on `jobs` threads, or on as many as the system will
    // start, at least the calling one; returns how many played. While they
    // run, the calling thread reports the games done so far every tick, when asked to.
    std::int32_t Play(std::int32_t jobs, const std::function<void(std::int32_t done)>& progress = {});

    // In game order, whatever thread played them; empty with a taker.
    const std::vector<GameResult>& Results() const { return results; }
    // Each game's time per move by seat, in game order; empty with a taker.
    const std::vector<SeatTimes>& Times() const { return times; }
    // Why a game's map did not load (the file changed during the run); empty when all did.
    const std::string& LoadError() const { return loadError; }

private:
    void Work();
    void Keep(std::int32_t game, const GameResult& result, const SeatTimes& seatTimes);

    const SelfPlayOptions& options;
    Taker taker;
    Setup setup;
    std::mutex taking;
    std::vector<GameResult> results;
    std::vector<SeatTimes> times;
    std::atomic<std::int64_t> next{0};  // wide: the threads each take one past the last game
    std::atomic<std::int32_t> done{0};
    std::atomic<bool> failed{false};
    std::string loadError;
};
