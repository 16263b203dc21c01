#include "selfplaygame.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::int32_t DEFAULT_MAX_MOVES = 2000;
constexpr int EXIT_REFUSED = 1;
constexpr int EXIT_USAGE = 2;

struct Options {
    std::int32_t diagonal = 1;
    std::int32_t maxMoves = DEFAULT_MAX_MOVES;
    std::string map;
};

bool ParseCount(std::string_view text, std::int32_t& value)
{
    if (text.empty() || text.size() > 9)
        return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--no-diagonal") {
            options.diagonal = 0;
        } else if (arg == "--max-moves") {
            if (++i >= argc || !ParseCount(argv[i], options.maxMoves))
                return false;
        } else if (arg.starts_with("-") || !options.map.empty()) {
            return false;
        } else {
            options.map = arg;
        }
    }
    return !options.map.empty();
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: tessera-selfplay [--no-diagonal] [--max-moves N] MAP\n");
        return EXIT_USAGE;
    }
    SelfPlayGame game(stdout);
    game.settings.diagonalMoves = options.diagonal;
    if (!game.LoadMap(options.map)) {
        std::fprintf(stderr, "%s: %s\n", options.map.c_str(), game.loadError.c_str());
        return EXIT_REFUSED;
    }
    game.Play(options.maxMoves);
    return EXIT_SUCCESS;
}
