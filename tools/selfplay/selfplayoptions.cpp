/*
 * Reads the self-play tool's command line in two passes. The loop takes the arguments one by one
 * and checks each value alone; the tests after it refuse combinations that do not go together,
 * such as a join with a map. An empty returned string means success, and any other is the message
 * for the user. Seat levels are kept as a list whose last entry stands for the seats beyond it.
 */
#include "selfplayoptions.h"

#include "engine/gamesettings.h"
#include "engine/seatkinds.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace {

// The largest value that still fits the signed 32-bit fields for games and jobs, so the casts
// after parsing lose nothing.
constexpr std::uint64_t MAX_COUNT = std::numeric_limits<std::int32_t>::max();
constexpr std::uint64_t MAX_SEED = std::numeric_limits<std::uint32_t>::max();

// A decimal number of at most `max`, digits only.
bool ParseNumber(const char* text, std::uint64_t max, std::uint64_t& value)
{
    // A missing value arrives as a null pointer and is treated like an empty one: refused.
    const std::string_view digits = text != nullptr ? text : "";
    if (digits.empty())
        return false;
    value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + std::uint64_t(c - '0');
        // Checked after every digit, not at the end, so the value cannot overflow however long the
        // text is. With a limit of 4294967295, the text 4294967296 stands at 429496729 after nine
        // digits and is refused at the tenth.
        if (value > max)
            return false;
    }
    return true;
}

// Names separated by commas, none of them empty.
bool ParseLevels(const char* text, std::vector<std::int32_t>& levels)
{
    if (text == nullptr)
        return false;
    // A repeated --levels replaces the earlier list instead of adding to it.
    levels.clear();
    std::string_view rest = text;
    while (true) {
        const std::size_t comma = rest.find(',');
        // Without a comma find gives npos, and substr then takes all that is left, so the last
        // name needs no case of its own. For strong,easy the comma is at 6: strong is read, seven
        // characters go, and easy is read as the last name.
        const std::optional<SeatId> level = SeatByWord(&SeatChoice::levelWord, rest.substr(0, comma));
        // A known word is not enough: the choice must be a computer, since no person sits at this
        // tool.
        if (!level || SeatChoiceOf(*level).kind != SEAT_COMPUTER)
            return false;
        levels.push_back(SeatChoiceOf(*level).level);
        if (comma == std::string_view::npos)
            return true;
        rest.remove_prefix(comma + 1);
    }
}

}  // namespace

const char* const SELFPLAY_USAGE =
    "usage: tessera-selfplay [--no-diagonal] [--max-moves N] [--seed S] [--levels L1,L2,...] [--record FILE] MAP\n"
    "       tessera-selfplay (--resume FILE | --join URL [--levels L]) [--max-moves N] [--record FILE]\n"
    "       tessera-selfplay --games N [--seed S] [--jobs J] [--no-diagonal] [--max-moves N] "
    "[--levels L1,L2,...] [--chart FILE.svg] MAP\n";

// The ranges and defaults here are plain text. A change to MAX_MOVES, DEFAULT_MAX_MOVES, MAX_SEED
// or DEFAULT_FIRST_SEED has to be made here by hand too.
const char* const SELFPLAY_HELP = "Plays Tessera on MAP with the computer in every seat: one game, move by move,\n"
                                  "or with --games a batch of games and a summary of how they ended.\n"
                                  "\n"
                                  "  --no-diagonal      jumps run only left, right, up and down\n"
                                  "  --max-moves N      end a game after N moves, 0 to 999999999 (2000)\n"
                                  "  --seed S           start the tie-breaks as srand(S), 0 to 4294967295 (1)\n"
                                  "  --levels L1,...    easy, simple or strong for each seat from player 1 on; the\n"
                                  "                     last one plays every seat after it (simple)\n"
                                  "  --record FILE      write the single game as a game record\n"
                                  "  --resume FILE      go on with the game of a record to its end\n"
                                  "  --join URL         play the seat of a network table that the invite URL,\n"
                                  "                     tessera://HOST:PORT/TABLE?seat=N&token=T, names, at the\n"
                                  "                     level --levels gives that seat, to the game's end\n"
                                  "  --games N          play N games, game k with seed S + k, and print a summary\n"
                                  "  --jobs J           with --games, play on J threads, at most four per\n"
                                  "                     processor (one per processor)\n"
                                  "  --chart FILE.svg   with --games, also draw the batch's chart as SVG\n"
                                  "  -h, --help         show this text\n"
                                  "  --version          show the version\n"
                                  "\n"
                                  "Exit status: 0 when played, 1 when the map or a record was refused or a file\n"
                                  "could not be written, 2 for wrong arguments.\n";

// Takes a seat counted from 0. With the levels strong and easy, seat 0 gets strong and seats 1, 2
// and 3 get easy.
std::int32_t SelfPlayOptions::LevelOf(std::int32_t seat) const
{
    // Must come first: with an empty list, size() - 1 would wrap round to a huge index.
    if (levels.empty())
        return LEVEL_SIMPLE;
    return levels[std::min(std::size_t(seat), levels.size() - 1)];
}

std::string ParseSelfPlayOptions(int argc, const char* const* argv, SelfPlayOptions& options)
{
    bool jobsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Null when the option is the last argument; each option that takes a value tests for this
        // before using it.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        std::uint64_t number = 0;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            // Returns before the checks below, so asking for help does not fail for want of a map.
            return {};
        }
        if (arg == "--version") {
            options.version = true;
            return {};
        }
        if (arg == "--no-diagonal") {
            options.diagonal = 0;
            // A flag has no value, so it skips the extra step at the end of the loop.
            continue;
        }
        if (arg == "--max-moves") {
            if (!ParseNumber(value, SelfPlayOptions::MAX_MOVES, number))
                return "--max-moves needs a number from 0 to " + std::to_string(SelfPlayOptions::MAX_MOVES);
            options.maxMoves = std::int32_t(number);
        } else if (arg == "--seed") {
            if (!ParseNumber(value, MAX_SEED, number))
                return "--seed needs a number from 0 to 4294967295";
            options.seed = std::uint32_t(number);
        } else if (arg == "--games") {
            if (!ParseNumber(value, MAX_COUNT, number) || number < 1)
                return "--games needs a number of 1 or more";
            options.games = std::int32_t(number);
        } else if (arg == "--jobs") {
            if (!ParseNumber(value, MAX_COUNT, number) || number < 1)
                return "--jobs needs a number of 1 or more";
            options.jobs = std::int32_t(number);
            jobsGiven = true;
        } else if (arg == "--record" || arg == "--resume") {
            if (value == nullptr)
                return std::string(arg) + " needs a file";
            (arg == "--record" ? options.record : options.resume) = value;
        } else if (arg == "--join") {
            // An empty string in the options means that none was given, so an empty invite would
            // pass unnoticed if it were not refused here.
            if (value == nullptr || *value == '\0')
                return "--join needs an invite";
            options.join = value;
        } else if (arg == "--levels") {
            if (!ParseLevels(value, options.levels))
                return "--levels needs " + SeatWordList(&SeatChoice::levelWord, true) +
                       " for each seat, separated by commas";
        } else if (arg == "--chart") {
            if (value == nullptr || *value == '\0')
                return "--chart needs a file name";
            // Unknown options are caught only after all the known ones, and what is left without a
            // leading dash is the map.
            options.chart = value;
        } else if (arg.starts_with("-")) {
            return "unknown option " + std::string(arg);
        } else if (!options.map.empty()) {
            return "one map only, not " + std::string(arg) + " too";
        } else {
            options.map = arg;
            continue;
        }
        // Only options with a value get here. For --seed 7 MAP, i goes from 1 to 2 here and to 3
        // by the loop, where MAP is read.
        ++i;  // the option's value
    }
    // Handled first and left early, because a join has no map and would fail the test for one
    // below. The record, the move limit and the levels stay allowed.
    if (!options.join.empty()) {
        if (!options.map.empty() || !options.resume.empty())
            return "--join plays the table's map, not another";
        // The seed is an optional, so this asks whether one was given, not whether it is nonzero:
        // --seed 0 is refused as well.
        if (options.Batch() || options.seed || options.diagonal == 0 || !options.chart.empty() || jobsGiven)
            return "--join takes the map, the seed and the diagonal setting from its table";
        return {};
    }
    if (!options.resume.empty() && !options.map.empty())
        return "--resume plays the map of its record, not " + options.map;
    // Levels are refused here but not with --join, where the invite names the seat and leaves its
    // strength to the tool.
    if (!options.resume.empty() && (options.seed || !options.levels.empty() || options.diagonal == 0))
        return "--resume takes the seats, the seed and the diagonal setting from its record";
    // Either source of a game will do; the test above has already refused both together.
    if (options.map.empty() && options.resume.empty())
        return "no map given";
    if (options.Batch() && (!options.record.empty() || !options.resume.empty()))
        return "--record and --resume go with a single game";
    if (jobsGiven && !options.Batch())
        return "--jobs goes with --games";
    if (!options.chart.empty() && !options.Batch())
        return "--chart goes with --games";
    // Game k plays with the first seed plus k, so the last seed is first + games - 1, summed in 64
    // bits so that it cannot wrap. From 4294967290, 6 games end exactly at 4294967295 and pass,
    // while 7 are refused.
    if (options.Batch() && std::uint64_t(options.FirstSeed()) + std::uint64_t(options.games) - 1 > MAX_SEED)
        return "the seeds of the games run past 4294967295";
    return {};
}
