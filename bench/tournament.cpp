#include "benchgame.h"
#include "montecarloplayer.h"
#include "randomplayer.h"
#include "sparringpartner.h"

#include "batchrun.h"

#include "session/winshare.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One seat of each game played by one kind of player and every other seat by
// another, on every shipped map, both diagonal settings, every seat in turn:
// how often that seat wins, with its 95 % interval, how long the games run,
// and how long that seat takes to choose a move. The games are the
// self-play tool's, seeded, so the outcomes are the same for every run and
// thread count; only the times differ.
namespace {

enum class Kind { EASY, SIMPLE, STRONG, SPARRING, MONTE_CARLO, RANDOM };

struct Pairing {
    std::string_view name;
    Kind seat;
    Kind others;
    std::int32_t mostPlayers = MAX_PLAYERS;  // maps with more players are left out
};

// The easy level is measured against the simple one where a beginner plays a
// single opponent, and against a player moving at random everywhere, as the
// simple level is for comparison: where random pieces stay on a player's
// targets, no level finishes. The simple level against itself shows where it
// jams on its own.
constexpr Pairing PAIRINGS[] = {
    {"strong-simple", Kind::STRONG, Kind::SIMPLE},
    {"sparring-simple", Kind::SPARRING, Kind::SIMPLE},
    {"strong-sparring", Kind::STRONG, Kind::SPARRING},
    {"easy-simple", Kind::EASY, Kind::SIMPLE, 2},
    {"easy-random", Kind::EASY, Kind::RANDOM},
    {"simple-random", Kind::SIMPLE, Kind::RANDOM},
    {"simple-simple", Kind::SIMPLE, Kind::SIMPLE, 2},
    {"mcts-simple", Kind::MONTE_CARLO, Kind::SIMPLE},
    {"mcts-sparring", Kind::MONTE_CARLO, Kind::SPARRING},
    {"mcts-strong", Kind::MONTE_CARLO, Kind::STRONG},
};

constexpr std::int32_t DEFAULT_GAMES = 100;
constexpr std::int32_t DEFAULT_JOBS = 6;
constexpr std::uint32_t DEFAULT_SEED = 1;
constexpr int EXIT_USAGE = 2;

const char* const USAGE =
    "usage: tessera-tournament [--games N] [--two-player-games N] [--jobs J] [--seed S] [--pairs P1,P2,...] [--seat N] "
    "[--diagonal 0|1] [MAP...]\n"
    "  pairs: strong-simple, sparring-simple, strong-sparring, easy-simple (two players only), easy-random, "
    "simple-random, simple-simple (two players only), mcts-simple, mcts-sparring, mcts-strong; all by default;\n"
    "  maps: the shipped maps by default; --seat plays only that seat, --diagonal only that setting\n";

struct Options {
    std::int32_t games = DEFAULT_GAMES;
    std::int32_t twoPlayerGames = 0;  // 0: as many as with more players
    std::int32_t jobs = DEFAULT_JOBS;
    std::uint32_t seed = DEFAULT_SEED;
    std::int32_t seat = 0;  // 0: every seat
    std::vector<std::int32_t> diagonals{1, 0};
    std::vector<const Pairing*> pairings;
    std::vector<std::filesystem::path> maps;
};

struct Tally {
    std::int64_t games = 0;
    std::int64_t wins = 0;
    std::int64_t moves = 0;
    std::int64_t unfinished = 0;
    MoveTimes times;

    void Add(const Tally& other)
    {
        games += other.games;
        wins += other.wins;
        moves += other.moves;
        unfinished += other.unfinished;
        times.Add(other.times);
    }
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool valued = i + 1 < argc;
        if (arg == "--games" && valued) {
            options.games = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--two-player-games" && valued) {
            options.twoPlayerGames = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--jobs" && valued) {
            options.jobs = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--seed" && valued) {
            options.seed = std::uint32_t(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--seat" && valued) {
            options.seat = std::max(0, std::atoi(argv[++i]));
        } else if (arg == "--diagonal" && valued) {
            options.diagonals = {std::atoi(argv[++i]) != 0 ? 1 : 0};
        } else if (arg == "--pairs" && valued) {
            std::string_view rest = argv[++i];
            while (!rest.empty()) {
                const std::size_t comma = std::min(rest.find(','), rest.size());
                const auto* found = std::find_if(std::begin(PAIRINGS), std::end(PAIRINGS),
                                                 [&](const Pairing& p) { return p.name == rest.substr(0, comma); });
                if (found == std::end(PAIRINGS))
                    return false;
                options.pairings.push_back(found);
                rest.remove_prefix(std::min(comma + 1, rest.size()));
            }
        } else if (arg.starts_with("--")) {
            return false;
        } else {
            options.maps.emplace_back(arg);
        }
    }
    if (options.pairings.empty())
        for (const Pairing& pairing : PAIRINGS)
            options.pairings.push_back(&pairing);
    if (options.maps.empty())
        options.maps = ShippedMaps();
    return true;
}

// The level of a seat; a sparring, Monte Carlo or random seat is played by its mover instead.
std::int32_t LevelOf(Kind kind)
{
    switch (kind) {
    case Kind::EASY: return LEVEL_EASY;
    case Kind::SIMPLE: return LEVEL_SIMPLE;
    case Kind::STRONG:
    case Kind::SPARRING:
    case Kind::MONTE_CARLO:
    case Kind::RANDOM: break;
    }
    return LEVEL_STRONG;
}

// The games of one seat of one pairing on one map and setting.
Tally PlaySeat(const Options& options, const std::filesystem::path& map, std::int32_t diagonal, std::int32_t players,
               std::int32_t seat, const Pairing& pairing)
{
    SelfPlayOptions batch;
    batch.map = map.string();
    batch.diagonal = diagonal;
    batch.games = players == 2 && options.twoPlayerGames > 0 ? options.twoPlayerGames : options.games;
    batch.seed = options.seed;
    for (std::int32_t j = 0; j < players; ++j)
        batch.levels.push_back(LevelOf(j == seat ? pairing.seat : pairing.others));
    Tally tally;
    BatchRun run(
        batch,
        [&](std::int32_t, const GameResult& result, const SeatTimes& times) {
            ++tally.games;
            tally.moves += result.moves;
            tally.wins += result.end == GameResult::End::WON && result.player == seat + 1 ? 1 : 0;
            tally.unfinished += result.end != GameResult::End::WON ? 1 : 0;
            tally.times.Add(times[std::size_t(seat)]);
        },
        [&](SelfPlayGame& game) {
            // One partner for all its seats of a game, as the game has one search for its strong seats.
            std::shared_ptr<StrongSearch> partner;
            std::shared_ptr<MonteCarloPlayer> monteCarlo;
            for (std::int32_t j = 0; j < players; ++j) {
                const Kind kind = j == seat ? pairing.seat : pairing.others;
                if (kind == Kind::RANDOM) {
                    game.SetSeatMover(j, [](CGame& played) { RandomPlayer::Move(played); });
                } else if (kind == Kind::SPARRING) {
                    if (!partner)
                        partner = std::make_shared<StrongSearch>(SparringPartner::Style());
                    game.SetSeatMover(
                        j, [partner](CGame& played) { PlayStrongMove(played, *partner, SparringPartner::Limits()); });
                } else if (kind == Kind::MONTE_CARLO) {
                    if (!monteCarlo)
                        monteCarlo = std::make_shared<MonteCarloPlayer>();
                    game.SetSeatMover(j, [monteCarlo](CGame& played) { monteCarlo->Move(played); });
                }
            }
        });
    run.Play(options.jobs);
    if (!run.LoadError().empty()) {
        std::fprintf(stderr, "%s: %s\n", batch.map.c_str(), run.LoadError().c_str());
        std::exit(EXIT_FAILURE);
    }
    return tally;
}

void PrintRow(const std::string& map, std::int32_t diagonal, const std::string& seat, const Pairing& pairing,
              std::int32_t players, const Tally& tally)
{
    const WinShare share = WilsonShare(tally.wins, tally.games);
    const double fair = 1.0 / players;
    const double ms = tally.times.moves > 0 ? std::chrono::duration<double, std::milli>(tally.times.total).count() /
                                                  double(tally.times.moves)
                                            : 0.0;
    const double slowest = std::chrono::duration<double, std::milli>(tally.times.slowest).count();
    std::printf("%-12s %-4s %-4s %-16s %6lld %6lld %6.1f%% [%5.1f, %5.1f] %5.2fx %7.1f %5lld %8.1f %8.1f\n",
                map.c_str(), diagonal != 0 ? "on" : "off", seat.c_str(), std::string(pairing.name).c_str(),
                static_cast<long long>(tally.games), static_cast<long long>(tally.wins), 100 * share.share,
                100 * share.low, 100 * share.high, share.share / fair,
                tally.games > 0 ? double(tally.moves) / double(tally.games) : 0.0,
                static_cast<long long>(tally.unfinished), ms, slowest);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fputs(USAGE, stderr);
        return EXIT_USAGE;
    }
    std::printf("%d games a row (two players: %d), seeds from %u; wins of the first kind of the pair in the seat, "
                "against the second "
                "kind in every other seat; 'x fair' is the share over 1/players; time per move of that seat\n",
                options.games, options.twoPlayerGames > 0 ? options.twoPlayerGames : options.games, options.seed);
    std::printf("%-12s %-4s %-4s %-16s %6s %6s %7s %14s %6s %7s %5s %8s %8s\n", "map", "diag", "seat", "pair", "games",
                "wins", "share", "95% interval", "x fair", "moves", "unfin", "mean ms", "max ms");
    for (const std::filesystem::path& map : options.maps) {
        const BenchGame loaded(map);
        const std::string name = map.stem().string();
        for (const std::int32_t diagonal : options.diagonals) {
            for (const Pairing* pairing : options.pairings) {
                if (loaded.playerTotal > pairing->mostPlayers)
                    continue;
                Tally all;
                for (std::int32_t seat = 0; seat < loaded.playerTotal; ++seat) {
                    if (options.seat != 0 && options.seat != seat + 1)
                        continue;
                    const Tally tally = PlaySeat(options, map, diagonal, loaded.playerTotal, seat, *pairing);
                    PrintRow(name, diagonal, std::to_string(seat + 1), *pairing, loaded.playerTotal, tally);
                    all.Add(tally);
                }
                if (options.seat == 0)
                    PrintRow(name, diagonal, "all", *pairing, loaded.playerTotal, all);
            }
        }
    }
    return EXIT_SUCCESS;
}
