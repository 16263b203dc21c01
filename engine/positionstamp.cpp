/*
 * Folds the board's size, its cells in order, the player to move and the active flag into one
 * hash, and pairs it with the history's move count.
 */
#include "positionstamp.h"

#include "cgame.h"

namespace {

constexpr std::uint64_t FNV_OFFSET = 14695981039346656037ULL;
constexpr std::uint64_t FNV_PRIME = 1099511628211ULL;

void Mix(std::uint64_t& hash, std::uint64_t value)
{
    // Unsigned overflow wraps by definition, so the product stays well defined.
    hash = (hash ^ value) * FNV_PRIME;
}

}  // namespace

PositionStamp StampPosition(const CGame& game)
{
    std::uint64_t hash = FNV_OFFSET;
    Mix(hash, static_cast<std::uint64_t>(game.board.width));
    Mix(hash, static_cast<std::uint64_t>(game.board.height));
    for (const std::uint8_t cell : game.board.cells)
        Mix(hash, cell);
    Mix(hash, static_cast<std::uint64_t>(game.currentNumber));
    Mix(hash, static_cast<std::uint64_t>(game.active));
    return {hash, game.history.Played()};
}
