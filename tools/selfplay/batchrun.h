#pragma once

#include "selfplaygame.h"
#include "selfplayoptions.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The games of a batch, played on threads of their own. Game k starts from
// the seed after the first plus k, and each game is a game of its own: the
// threads share nothing but the number of the next game to play.
class BatchRun {
public:
    explicit BatchRun(const SelfPlayOptions& options);

    // Plays every game on `jobs` threads. While they run, the calling thread
    // reports the games done so far every tick, when asked to.
    void Play(std::int32_t jobs, const std::function<void(std::int32_t done)>& progress = {});

    // In game order, whatever thread played them.
    const std::vector<GameResult>& Results() const { return results; }
    // Each game's time per move by seat, in game order.
    const std::vector<SeatTimes>& Times() const { return times; }
    // Why a game's map did not load (the file changed during the run); empty when all did.
    const std::string& LoadError() const { return loadError; }

private:
    void Work();

    const SelfPlayOptions& options;
    std::vector<GameResult> results;
    std::vector<SeatTimes> times;
    std::atomic<std::int32_t> next{0};
    std::atomic<std::int32_t> done{0};
    std::atomic<bool> failed{false};
    std::string loadError;
};
