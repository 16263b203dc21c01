/*
 * Computes a player's win rate and the interval around it from two counts, keeping no state.
 */
#include "winshare.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Z_95 = 1.959963984540054;  // the normal quantile of a two-sided 95 % interval

}  // namespace

WinShare WilsonShare(std::int64_t wins, std::int64_t games)
{
    if (games <= 0)
        return {};
    const double n = double(games);
    const double z2 = Z_95 * Z_95;
    const double share = double(wins) / n;
    // With 5 wins in 10 games the centre is 0.5 and half about 0.263, so the interval runs from
    // 0.237 to 0.763.
    const double centre = (share + z2 / (2 * n)) / (1 + z2 / n);
    const double half = Z_95 * std::sqrt(share * (1 - share) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    return {share, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}
