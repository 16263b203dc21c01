#pragma once

#include <cstdint>

// A seat's share of the wins and its 95 % interval, all from 0 to 1.
struct WinShare {
    double share = 0;
    double low = 0;
    double high = 0;
};

// Wilson's score interval: sound for shares near 0 or 1 and for few games.
// No games give all zeros.
WinShare WilsonShare(std::int64_t wins, std::int64_t games);
