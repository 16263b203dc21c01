#include "batchchart.h"
#include "batchrun.h"
#include "batchsummary.h"
#include "selfplaygame.h"
#include "selfplayoptions.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

constexpr int EXIT_REFUSED = 1;
constexpr int EXIT_USAGE = 2;

int Refused(const std::string& map, const std::string& why)
{
    std::fprintf(stderr, "%s: %s\n", map.c_str(), why.c_str());
    return EXIT_REFUSED;
}

bool WriteChart(const std::string& path, const std::string& svg)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(svg.data(), 1, svg.size(), file) == svg.size();
    return std::fclose(file) == 0 && written;
}

int PlayBatch(const SelfPlayOptions& options, const CGame& loaded)
{
    const std::int32_t jobs = options.jobs > 0 ? options.jobs
                                               : std::int32_t(std::max(1u, std::thread::hardware_concurrency()));
    BatchRun run(options);
    const auto start = std::chrono::steady_clock::now();
    if (isatty(STDERR_FILENO) != 0) {
        run.Play(jobs, [&](std::int32_t done) { std::fprintf(stderr, "\r%d of %d games", done, options.games); });
        std::fprintf(stderr, "\n");
    } else {
        run.Play(jobs);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!run.LoadError().empty())
        return Refused(options.map, run.LoadError());

    BatchSummary summary(loaded, options.FirstSeed());
    for (const GameResult& result : run.Results())
        summary.Add(result);
    for (const SeatTimes& times : run.Times())
        summary.AddTimes(times, options);
    std::fputs(summary.Text().c_str(), stdout);
    if (!options.chart.empty() &&
        !WriteChart(options.chart, SvgOf(DrawResultChart(BatchChartData(run.Results(), loaded, options)))))
        return Refused(options.chart, "cannot be written");
    const std::int32_t threads = std::min(jobs, options.games);
    std::fprintf(stderr, "%d games on %d thread%s in %.2f s, %.1f games per second\n", options.games, threads,
                 threads == 1 ? "" : "s", seconds, seconds > 0 ? options.games / seconds : 0.0);
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv)
{
    SelfPlayOptions options;
    if (const std::string why = ParseSelfPlayOptions(argc, argv, options); !why.empty()) {
        std::fprintf(stderr, "tessera-selfplay: %s\n", why.c_str());
        return EXIT_USAGE;
    }
    SelfPlayGame game(options.Batch() ? nullptr : stdout);
    game.settings.diagonalMoves = options.diagonal;
    if (options.seed)
        game.random.Seed(*options.seed);
    if (!game.LoadMap(options.map))
        return Refused(options.map, game.loadError);
    game.ApplyLevels(options);
    if (options.Batch())
        return PlayBatch(options, game);
    game.Play(options.maxMoves);
    return EXIT_SUCCESS;
}
