#include "batchchart.h"
#include "batchrun.h"
#include "batchsummary.h"
#include "selfplaygame.h"
#include "selfplayoptions.h"

#include "engine/gamerecord.h"
#include "platform/wholefile.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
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

// Reads at most one byte more than a record may have, so a larger file is
// refused by its size without reading it all.
bool ReadRecordFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(GAME_RECORD_MAX_BYTES + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(std::size_t(in.gcount()));
    return !in.bad();
}

// The reason the system gave follows the file's name.
int NotWritten(const std::string& path, const std::string& why)
{
    return Refused(path, "cannot be written: " + why);
}

int PlayBatch(const SelfPlayOptions& options, const CGame& loaded)
{
    const std::int32_t jobs = options.jobs > 0 ? options.jobs
                                               : std::int32_t(std::max(1u, std::thread::hardware_concurrency()));
    BatchSummary summary(loaded, options.FirstSeed());
    BatchRun run(options, [&](std::int32_t, const GameResult& result, const SeatTimes& times) {
        summary.Add(result);
        summary.AddTimes(times, options);
    });
    const auto start = std::chrono::steady_clock::now();
    std::int32_t threads = 0;
    if (isatty(STDERR_FILENO) != 0) {
        threads = run.Play(jobs,
                           [&](std::int32_t done) { std::fprintf(stderr, "\r%d of %d games", done, options.games); });
        std::fprintf(stderr, "\n");
    } else {
        threads = run.Play(jobs);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!run.LoadError().empty())
        return Refused(options.map, run.LoadError());

    if (threads < std::min(jobs, options.games))
        std::fprintf(stderr, "tessera-selfplay: --jobs lowered to %d, the threads the system would start\n", threads);
    // Standard output is the same for any number of threads; what differs from run to run goes to standard error.
    std::fputs(summary.OutcomeText().c_str(), stdout);
    std::fflush(stdout);
    std::string why;
    if (!options.chart.empty() &&
        !WriteWholeFile(options.chart, SvgOf(DrawResultChart(BatchChartData(summary, loaded, options))), why))
        return NotWritten(options.chart, why);
    std::fputs(summary.TimesText().c_str(), stderr);
    std::fprintf(stderr, "%d games on %d thread%s in %.2f s, %.1f games per second\n", options.games, threads,
                 threads == 1 ? "" : "s", seconds, seconds > 0 ? options.games / seconds : 0.0);
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv)
{
    LetOversizedWritesFail();
    if (argc < 2) {
        std::fputs(SELFPLAY_USAGE, stderr);
        return EXIT_USAGE;
    }
    SelfPlayOptions options;
    if (const std::string why = ParseSelfPlayOptions(argc, argv, options); !why.empty()) {
        std::fprintf(stderr, "tessera-selfplay: %s\n", why.c_str());
        return EXIT_USAGE;
    }
    if (options.help) {
        std::printf("%s\n%s", SELFPLAY_USAGE, SELFPLAY_HELP);
        return EXIT_SUCCESS;
    }
    if (options.version) {
        std::printf("tessera-selfplay %s\n", TESSERA_VERSION);
        return EXIT_SUCCESS;
    }
    SelfPlayGame game(options.Batch() ? nullptr : stdout);
    if (!options.resume.empty()) {
        std::string text;
        std::string why = "cannot be read";
        if (!ReadRecordFile(options.resume, text) || !game.Resume(text, why))
            return Refused(options.resume, why);
    } else {
        game.settings.diagonalMoves = options.diagonal;
        if (options.seed)
            game.random.Seed(*options.seed);
        if (!game.LoadMap(options.map))
            return Refused(options.map, game.loadError);
        game.ApplyLevels(options);
    }
    if (options.Batch())
        return PlayBatch(options, game);
    game.Play(options.maxMoves);
    std::string why;
    if (!options.record.empty() && !WriteWholeFile(options.record, WriteGameRecord(game), why))
        return NotWritten(options.record, why);
    return EXIT_SUCCESS;
}
