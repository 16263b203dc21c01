/*
 * Plays the games of a batch on several threads that draw game numbers from one shared counter.
 * Each thread builds, seeds and plays its own game, then hands the result to the taker under a
 * lock. The first map that fails to load stops the handing out of further games, and Play returns
 * only when all its threads are done.
 */
#include "batchrun.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

namespace {

constexpr std::chrono::milliseconds PROGRESS_TICK{100};

}  // namespace

BatchRun::BatchRun(const SelfPlayOptions& runOptions, Taker gameTaker, Setup gameSetup)
    : options(runOptions), taker(std::move(gameTaker)), setup(std::move(gameSetup))
{
    if (!taker)
        taker = [this](std::int32_t game, const GameResult& result, const SeatTimes& seatTimes) {
            Keep(game, result, seatTimes);
        };
}

std::int32_t BatchRun::Play(std::int32_t jobs, const std::function<void(std::int32_t done)>& progress)
{
    std::vector<std::thread> threads;
    // Threads beyond the number of games would find nothing to do: 8 jobs for 3 games start 3.
    const std::int32_t count = std::max(1, std::min(jobs, options.games));
    try {
        for (std::int32_t t = 0; t < count; ++t)
            threads.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
        // The system starts no more threads: the batch plays on those it has.
    }
    if (threads.empty()) {
        Work();
        return 1;
    }
    if (progress) {
        while (done.load() < options.games && !failed.load()) {
            progress(done.load());
            std::this_thread::sleep_for(PROGRESS_TICK);
        }
        // The loop can end between two ticks, so the final count is reported once more.
        progress(done.load());
    }
    for (std::thread& thread : threads)
        thread.join();
    return std::int32_t(threads.size());
}

void BatchRun::Work()
{
    // The increment claims a number for one thread alone. A failure elsewhere lets the game in
    // hand finish but starts no other.
    for (std::int64_t k = next++; k < options.games && !failed.load(); k = next++) {
        SelfPlayGame game;
        game.settings.diagonalMoves = options.diagonal;
        game.random.Seed(options.FirstSeed() + std::uint32_t(k));
        if (!game.LoadMap(options.map)) {
            // Only the thread that finds the flag still unset writes the message, so two failures
            // can't write it at once.
            if (!failed.exchange(true))
                loadError = game.loadError;
            return;
        }
        game.ApplyLevels(options);
        game.KeepNoHistory();
        if (setup)
            setup(game);
        const GameResult result = game.Play(options.maxMoves);
        {
            const std::lock_guard<std::mutex> lock(taking);
            taker(std::int32_t(k), result, game.Times());
        }
        // Counted after the taker has returned, so progress never runs ahead of the results taken.
        ++done;
    }
}

void BatchRun::Keep(std::int32_t game, const GameResult& result, const SeatTimes& seatTimes)
{
    const std::size_t k = std::size_t(game);
    // Games may end out of order: if game 5 ends first, the lists grow to 6 entries and the
    // earlier ones are filled in later.
    if (results.size() <= k) {
        results.resize(k + 1);
        times.resize(k + 1);
    }
    results[k] = result;
    times[k] = seatTimes;
}
