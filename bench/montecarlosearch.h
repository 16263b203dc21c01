#pragma once

#include "ai/strongboard.h"

#include <array>
#include <cstdint>
#include <vector>

// The strong computer's search for three and four players: a Monte Carlo tree
// search, where best-reply search sees too few of its own moves with three
// opponents' between.
//
// Tree. Every player in turn moves at its own level, and each node keeps the
// rewards of every player summed over the playouts through it (max-n): a
// player chooses by its own. A node's moves are ordered by their gain toward
// the mover's targets, and only the first few are open to the choice at first,
// more as the node is visited (progressive widening), since most of a
// position's forty or a hundred moves step back. Among them the choice is UCT
// with progressive history: a move's average reward in every playout that
// played it by that player, fading as the move's own visits grow.
//
// Playouts. A few rounds, each player making its largest gain, with a move at
// random now and then; then every player's cost (the steps still to go, with
// the piece farthest behind counting extra, as in StrongSearch) turns into a
// share of one reward, the cheaper the larger. A win ends a playout with all
// of it to the winner.
//
// Moves are made and unmade on the StrongBoard; the tree keeps only moves and
// sums. The generator is the search's own, seeded by the caller, and the budget
// counts moves listed, so a seed and a position give the same move anywhere.
class MonteCarloSearch {
public:
    struct Weights {
        std::int32_t lag = 24;  // each step of the piece farthest behind costs this on top, in sixteenths of a step
    };

    struct Result {
        bool found = false;
        StrongMove move;
        std::int32_t playouts = 0;
    };

    // Chooses a move for `player` on `board`, which it leaves as it was, within
    // `budget`: moves listed and made, and a share for each playout.
    Result Search(StrongBoard& board, int player, std::uint64_t seed, const Weights& weights, std::int64_t budget);

private:
    using Rewards = std::array<float, 4>;

    struct Node {
        StrongMove move;               // the move that led here
        std::int32_t firstChild = -1;  // children are consecutive; -1 until expanded
        std::int32_t visits = 0;
        std::uint16_t childCount = 0;
        std::uint8_t mover = 0;  // who made `move`
        std::uint8_t end = 0;    // a won or stuck position: no children
        Rewards reward{};        // summed over the playouts through here
    };

    void Expand(std::int32_t at, int toMove);
    std::int32_t Select(std::int32_t at);
    Rewards Playout(int toMove);
    Rewards Score();
    // Whether the move just made by `mover` ended the game, and the rewards then.
    bool Ended(int mover, Rewards& rewards) const;
    std::uint64_t Draw();
    struct Tally {
        float sum = 0;  // of the mover's rewards
        float count = 0;
    };
    Tally& History(int player, StrongMove move);

    StrongBoard* board = nullptr;
    Weights weights;
    int searcher = 0;
    std::uint64_t state = 0;
    std::int64_t work = 0;
    std::vector<Node> nodes;
    std::vector<StrongMove> moves;
    std::vector<StrongMove> made;
    std::vector<std::uint64_t> orderKeys;
    std::vector<std::int32_t> path;
    std::vector<Tally> history;  // per player, cell moved from and cell moved to
};
