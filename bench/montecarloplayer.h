#pragma once

#include "montecarlosearch.h"

#include "ai/strongboard.h"
#include "ai/strongsearch.h"
#include "engine/cgame.h"

#include <cstdint>

// The Monte Carlo tree search as a player of three or four: a bench's
// experiment to measure against the strong level, never a level of the game.
// With two players it plays the strong level's search. The search's seed is
// drawn from the game's generator, so a game's seed replays it.
class MonteCarloPlayer {
public:
    // Twice the strong level's: at its budget the search won clearly less.
    static constexpr std::int64_t WORK_BUDGET = 2 * StrongSearch::WORK_BUDGET;

    // False when the player to move has no move.
    bool Move(CGame& game, std::int64_t budget = WORK_BUDGET)
    {
        if (game.active == 0 || game.currentPlayer == nullptr)
            return false;
        if (game.playerTotal < 3)
            return PlayStrongMove(game, twoPlayers);
        if (!board.Load(game))
            return false;
        std::uint64_t seed = std::uint32_t(game.random.Next());
        seed = seed << 32 | std::uint32_t(game.random.Next());
        MonteCarloSearch::Weights weights;
        weights.lag = StrongSearch::Style{}.lagWeight[std::size_t(game.playerTotal - 2)];
        const MonteCarloSearch::Result found = search.Search(board, game.currentNumber - 1, seed, weights, budget);
        if (!found.found)
            return false;
        const CellPos square = board.Square(found.move.to);
        game.currentPlayer->PlayMove({square.x, square.y, board.Slot(found.move.from)});
        return true;
    }

private:
    StrongBoard board;
    MonteCarloSearch search;
    StrongSearch twoPlayers;
};
