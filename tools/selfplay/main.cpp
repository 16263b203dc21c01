/*
 * Runs the self-play command: it reads the options, then joins a table, plays a batch or plays one
 * game. A single game starts from a map or a saved record and can be saved as a record at the end.
 * For a batch, the game loaded first supplies the board and settings for the summary, while
 * BatchRun loads the map anew for each game it plays. Errors go to standard error with the name of
 * the file concerned.
 */
#include "batchchart.h"
#include "batchrun.h"
#include "batchsummary.h"
#include "netbot.h"
#include "selfplaygame.h"
#include "selfplayoptions.h"

#include "platform/regularfile.h"
#include "platform/wholefile.h"
#include "session/gamerecord.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <thread>

namespace {

// This status is for files that can't be read, used or written; EXIT_USAGE is for a command line
// that can't be followed.
constexpr int EXIT_REFUSED = 1;
constexpr int EXIT_USAGE = 2;
constexpr std::int32_t JOBS_PER_PROCESSOR = 4;

int Refused(const std::string& map, const std::string& why)
{
    std::fprintf(stderr, "%s: %s\n", map.c_str(), why.c_str());
    return EXIT_REFUSED;
}

constexpr const char* CANNOT_READ = "cannot be read";

// Fills `why` only on failure, and without the path, which Refused puts in front. A file that
// can't be opened and one whose reading fails get the same words.
bool ReadRecord(const std::string& path, std::string& text, std::string& why)
{
    RegularFile file;
    switch (ReadRecordFile(path, file, text)) {
    case RecordFileRead::READ: return true;
    case RecordFileRead::REFUSED:
        why = file.Why() == RegularFile::Refusal::CANNOT_OPEN ? CANNOT_READ : RefusalText(file.Why());
        break;
    case RecordFileRead::TOO_LARGE: why = RecordTooLargeToRead(file.Size()); break;
    case RecordFileRead::FAILED: why = CANNOT_READ; break;
    }
    return false;
}

// The reason the system gave follows the file's name.
int NotWritten(const std::string& path, const std::string& why)
{
    return Refused(path, "cannot be written: " + why);
}

int PlayBatch(const SelfPlayOptions& options, const CGame& loaded)
{
    // The standard lets hardware_concurrency return 0 when the number is unknown; that counts as
    // one processor.
    const std::int32_t processors = std::int32_t(std::max(1u, std::thread::hardware_concurrency()));
    // More threads than this only take turns on the processors, each with its stack and its game.
    const std::int32_t most = processors * JOBS_PER_PROCESSOR;
    // On 4 processors the limit is 16, so --jobs 100 gives 16. Without a wish of the user's there
    // is one thread for each processor.
    const std::int32_t jobs = options.jobs > 0 ? std::min(options.jobs, most) : processors;
    BatchSummary summary(loaded, options.FirstSeed());
    // BatchRun calls this under its lock, one game at a time, so the summary needs none of its
    // own. Both are used by reference and must outlive Play.
    BatchRun run(options, [&](std::int32_t, const GameResult& result, const SeatTimes& times) {
        summary.Add(result);
        summary.AddTimes(times, options);
    });
    const auto start = std::chrono::steady_clock::now();
    std::int32_t threads = 0;
    // The counter rewrites its own line with a carriage return, which suits a terminal but would
    // clutter a log file.
    if (isatty(STDERR_FILENO) != 0) {
        threads = run.Play(jobs,
                           [&](std::int32_t done) { std::fprintf(stderr, "\r%d of %d games", done, options.games); });
        std::fprintf(stderr, "\n");
    } else {
        threads = run.Play(jobs);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Checked before anything is printed, as a batch cut short would give a summary of only some
    // games.
    if (!run.LoadError().empty())
        return Refused(options.map, run.LoadError());

    // Compared with the number of games too: 100 jobs lowered to 16 lose nothing when there are
    // only 10 games, so nothing is said.
    if (jobs < std::min(options.jobs, options.games))
        std::fprintf(stderr, "tessera-selfplay: --jobs lowered to %d, %d threads for each of %d processors\n", jobs,
                     JOBS_PER_PROCESSOR, processors);
    if (threads < std::min(jobs, options.games))
        std::fprintf(stderr, "tessera-selfplay: --jobs lowered to %d, the threads the system would start\n", threads);
    // Standard output is the same for any number of threads; what differs from run to run goes to standard error.
    std::fputs(summary.OutcomeText().c_str(), stdout);
    // Pushes the outcome out before the chart is tried, so it is there even if the chart can't be
    // written, and comes ahead of the timings when both streams share a terminal.
    std::fflush(stdout);
    std::string why;
    if (!options.chart.empty() &&
        !WriteWholeFile(options.chart, SvgOf(DrawResultChart(BatchChartData(summary, loaded, options))), why))
        return NotWritten(options.chart, why);
    std::fputs(summary.TimesText().c_str(), stderr);
    // The guard keeps a run too short for the clock from dividing by zero.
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
    // An empty string means the options were understood.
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
    // Joining a table takes over the whole run, before any map or record is loaded here.
    if (!options.join.empty())
        return PlayAtTable(options);
    // In a batch this game is never played, and it gets no output stream.
    SelfPlayGame game(options.Batch() ? nullptr : stdout);
    if (!options.resume.empty()) {
        std::string text;
        std::string why;
        // Resume is tried only when the file was read, and whichever step fails leaves its reason
        // in `why`.
        if (!ReadRecord(options.resume, text, why) || !game.Resume(text, why))
            return Refused(options.resume, why);
    } else {
        game.settings.diagonalMoves = options.diagonal;
        // The seed is set before the map is loaded, the same order as in BatchRun.
        if (options.seed)
            game.random.Seed(*options.seed);
        if (!game.LoadMap(options.map))
            return Refused(options.map, game.loadError);
        game.ApplyLevels(options);
    }
    if (options.Batch())
        return PlayBatch(options, game);
    // Must come before Play, and only when no record is wanted.
    if (options.record.empty())
        game.KeepNoHistory();
    // How the game ended doesn't affect the exit status.
    game.Play(options.maxMoves);
    if (options.record.empty())
        return EXIT_SUCCESS;
    const std::string record = WriteGameRecord(game);
    // The size is checked before writing starts, so a record over the limit never reaches
    // WriteWholeFile.
    if (record.size() > GAME_RECORD_MAX_BYTES)
        return Refused(options.record, RecordTooLargeToWrite(record.size()));
    std::string why;
    if (!WriteWholeFile(options.record, record, why))
        return NotWritten(options.record, why);
    return EXIT_SUCCESS;
}
