#include "batchrun.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

constexpr std::chrono::milliseconds PROGRESS_TICK{100};

}  // namespace

BatchRun::BatchRun(const SelfPlayOptions& runOptions)
    : options(runOptions), results(std::size_t(runOptions.games)), times(std::size_t(runOptions.games))
{
}

void BatchRun::Play(std::int32_t jobs, const std::function<void(std::int32_t done)>& progress)
{
    std::vector<std::thread> threads;
    const std::int32_t count = std::max(1, std::min(jobs, options.games));
    for (std::int32_t t = 0; t < count; ++t)
        threads.emplace_back([this] { Work(); });
    if (progress) {
        while (done.load() < options.games && !failed.load()) {
            progress(done.load());
            std::this_thread::sleep_for(PROGRESS_TICK);
        }
        progress(done.load());
    }
    for (std::thread& thread : threads)
        thread.join();
}

void BatchRun::Work()
{
    for (std::int32_t k = next++; k < options.games && !failed.load(); k = next++) {
        SelfPlayGame game;
        game.settings.diagonalMoves = options.diagonal;
        game.random.Seed(options.FirstSeed() + std::uint32_t(k));
        if (!game.LoadMap(options.map)) {
            if (!failed.exchange(true))
                loadError = game.loadError;
            return;
        }
        game.ApplyLevels(options);
        results[std::size_t(k)] = game.Play(options.maxMoves);
        times[std::size_t(k)] = game.Times();
        ++done;
    }
}
