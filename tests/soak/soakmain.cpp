// Long self-play over random maps: tessera-soak [--games N] [--seed S] [--moves M]
// Game g is played on the size with index g among all sizes from 2 x 2 to
// 20 x 15, so every run of at least 266 games covers every size.

#include "soakrun.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Both ends count, so widths 2 to 20 give 19 and heights 2 to 15 give 14, together 266 sizes.
constexpr std::int32_t WIDTHS = MapGenerator::MAX_WIDTH - MapGenerator::MIN_SIDE + 1;
constexpr std::int32_t HEIGHTS = MapGenerator::MAX_HEIGHT - MapGenerator::MIN_SIDE + 1;
constexpr std::int32_t DEFAULT_GAMES = WIDTHS * HEIGHTS;  // every size once
constexpr std::uint32_t DEFAULT_SEED = 1;
constexpr std::int32_t DEFAULT_MOVES = 200;

// Takes the whole text or nothing: end == text means there were no digits, and a character left at
// end means something follows the number.
bool ReadNumber(const char* text, long& value)
{
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value >= 0;
}

}  // namespace

int main(int argc, char** argv)
{
    long games = DEFAULT_GAMES;
    long seed = DEFAULT_SEED;
    long moves = DEFAULT_MOVES;
    for (int i = 1; i < argc; ++i) {
        long* target = std::strcmp(argv[i], "--games") == 0   ? &games
                       : std::strcmp(argv[i], "--seed") == 0  ? &seed
                       : std::strcmp(argv[i], "--moves") == 0 ? &moves
                                                              : nullptr;
        // The order of the tests matters: the argument after the option is read only once it is
        // known to exist.
        if (target == nullptr || i + 1 == argc || !ReadNumber(argv[++i], *target)) {
            std::fprintf(stderr, "usage: %s [--games N] [--seed S] [--moves M]\n", argv[0]);
            return 2;
        }
    }

    // One run plays all the games and its random sequence carries on from game to game, so
    // repeating game g needs the same seed and move limit and the games before it.
    SoakRun run(static_cast<std::uint32_t>(seed));
    const auto start = std::chrono::steady_clock::now();
    for (long g = 0; g < games; ++g) {
        // The width changes fastest: game 20 gives 20 % 19 = 1 and 20 / 19 = 1, a 3 x 3 map. Game
        // 266 starts again at 2 x 2.
        const auto size = static_cast<std::int32_t>(g % (WIDTHS * HEIGHTS));
        const std::string fault = run.PlayGame(MapGenerator::MIN_SIDE + size % WIDTHS,
                                               MapGenerator::MIN_SIDE + size / WIDTHS,
                                               static_cast<std::int32_t>(moves));
        // An empty text means no fault; the first fault ends the run with 1, while wrong arguments
        // end it with 2.
        if (!fault.empty()) {
            std::fprintf(stderr, "soak: game %ld of seed %ld failed: %s\n", g, seed, fault.c_str());
            return 1;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const SoakFigures& figures = run.Figures();
    std::printf("soak: seed %ld, %lld games, %lld moves (%lld won, %lld blocked), longest chain %d jumps, "
                "%lld refused loads, %.1f s\n",
                seed, static_cast<long long>(figures.games), static_cast<long long>(figures.moves),
                static_cast<long long>(figures.wins), static_cast<long long>(figures.blocked), figures.longestChain,
                static_cast<long long>(figures.refusedLoads), seconds);
    return 0;
}
