#include "montecarlosearch.h"

#include <algorithm>
#include <cmath>

namespace {

// Cost weights, in sixteenths of a step, as StrongSearch counts them.
constexpr std::int32_t STEP_WEIGHT = 16;
constexpr std::int32_t BLOCKING_WEIGHT = 8;
// How much cost makes one player's share of the reward e times another's.
constexpr float TEMPERATURE = 2.0f * STEP_WEIGHT;

// UCT's exploration, and the weight of a move's playout history.
constexpr float EXPLORATION = 0.35f;
constexpr float HISTORY_WEIGHT = 1.0f;
// Moves open to the choice at a node visited n times: WIDEN_BASE + WIDEN_RATE * sqrt(n).
constexpr float WIDEN_BASE = 2.0f;
constexpr float WIDEN_RATE = 1.0f;

// A playout's moves at least; it goes on until the searching player is to
// move, so every player has made as many moves since the searched position
// when the costs are compared. How often in 1 << 16 a move is chosen at random.
constexpr int PLAYOUT_PLIES = 8;
constexpr std::uint64_t RANDOM_MOVE_CHANCE = 6554;

// A node is expanded at its second visit; the tree stops growing at this size.
constexpr std::size_t MAX_NODES = std::size_t(1) << 20;
// What a playout costs beyond its moves, in the budget's units: its scoring and its way down the tree.
constexpr std::int64_t PLAYOUT_WORK = 80;

}  // namespace

std::uint64_t MonteCarloSearch::Draw()
{
    // splitmix64: a small state the caller seeds, the same sequence everywhere.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

MonteCarloSearch::Tally& MonteCarloSearch::History(int player, StrongMove move)
{
    return history[(std::size_t(player) * StrongBoard::CAPACITY + move.from) * StrongBoard::CAPACITY + move.to];
}

MonteCarloSearch::Result MonteCarloSearch::Search(StrongBoard& searched, int player, std::uint64_t seed,
                                                  const Weights& chosen, std::int64_t budget)
{
    Result result;
    board = &searched;
    weights = chosen;
    searcher = player;
    state = seed;
    work = 0;
    nodes.clear();
    history.assign(std::size_t(board->Players()) * StrongBoard::CAPACITY * StrongBoard::CAPACITY, Tally{});
    const int players = board->Players();
    nodes.push_back({});
    nodes[0].mover = std::uint8_t((player + players - 1) % players);
    Expand(0, player);
    if (nodes[0].childCount == 0)
        return result;
    result.found = true;
    // A win at once needs no search.
    for (std::int32_t i = 0; i < nodes[0].childCount; ++i) {
        const StrongMove move = nodes[std::size_t(nodes[0].firstChild + i)].move;
        board->Make(move);
        const bool won = board->HasWon(player);
        board->Unmake(move);
        if (won) {
            result.move = move;
            return result;
        }
    }
    while (work < budget) {
        ++result.playouts;
        work += PLAYOUT_WORK;
        path.assign(1, 0);
        std::int32_t at = 0;
        int toMove = player;
        Rewards rewards{};
        bool scored = false;
        while (true) {
            const std::int32_t child = Select(at);
            Node& node = nodes[std::size_t(child)];
            board->Make(node.move);
            ++work;
            path.push_back(child);
            at = child;
            toMove = (node.mover + 1) % players;
            if (node.end != 0 || (node.visits == 0 && Ended(node.mover, rewards))) {
                nodes[std::size_t(at)].end = 1;
                if (node.visits > 0)
                    for (int p = 0; p < players; ++p)
                        rewards[std::size_t(p)] = node.reward[std::size_t(p)] / float(node.visits);
                scored = true;
                break;
            }
            if (node.firstChild < 0) {
                if (node.visits > 0 && nodes.size() < MAX_NODES) {
                    Expand(at, toMove);
                    if (nodes[std::size_t(at)].childCount == 0) {
                        // Nobody wins a game stuck with its player to move unable to.
                        nodes[std::size_t(at)].end = 1;
                        scored = true;
                    }
                }
                break;
            }
        }
        if (!scored)
            rewards = Playout(toMove);
        for (std::size_t i = path.size(); i-- > 0;) {
            Node& node = nodes[std::size_t(path[i])];
            ++node.visits;
            for (int p = 0; p < players; ++p)
                node.reward[std::size_t(p)] += rewards[std::size_t(p)];
            if (i == 0)
                continue;
            Tally& tally = History(node.mover, node.move);
            tally.sum += rewards[node.mover];
            tally.count += 1;
            board->Unmake(node.move);
        }
    }
    const Node& root = nodes[0];
    std::int32_t best = root.firstChild;
    for (std::int32_t i = root.firstChild; i < root.firstChild + root.childCount; ++i) {
        const Node& child = nodes[std::size_t(i)];
        const Node& chosenSoFar = nodes[std::size_t(best)];
        if (child.visits > chosenSoFar.visits ||
            (child.visits == chosenSoFar.visits && child.visits > 0 &&
             child.reward[std::size_t(player)] > chosenSoFar.reward[std::size_t(player)]))
            best = i;
    }
    result.move = nodes[std::size_t(best)].move;
    return result;
}

void MonteCarloSearch::Expand(std::int32_t at, int toMove)
{
    moves.clear();
    board->Generate(toMove, moves);
    work += std::int64_t(moves.size());
    // By gain, equal gains in an order of the seed's.
    std::vector<std::uint64_t>& keys = orderKeys;
    keys.clear();
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const std::int32_t gain = board->Gain(toMove, moves[i]);
        keys.push_back(std::uint64_t(std::uint32_t(gain) ^ 0x80000000u) << 32 | (Draw() & 0xFFFF0000u) | i);
    }
    std::sort(keys.begin(), keys.end(), std::greater<>());
    const std::int32_t first = std::int32_t(nodes.size());
    for (const std::uint64_t key : keys) {
        Node child;
        child.move = moves[std::size_t(key & 0xFFFFu)];
        child.mover = std::uint8_t(toMove);
        nodes.push_back(child);
    }
    Node& node = nodes[std::size_t(at)];
    node.firstChild = first;
    node.childCount = std::uint16_t(keys.size());
}

std::int32_t MonteCarloSearch::Select(std::int32_t at)
{
    const Node& node = nodes[std::size_t(at)];
    const float visits = float(std::max(node.visits, 1));
    const std::int32_t open = std::min(std::int32_t(node.childCount),
                                       std::int32_t(WIDEN_BASE + WIDEN_RATE * std::sqrt(visits)));
    const float spread = EXPLORATION * std::sqrt(std::log(visits));
    std::int32_t best = node.firstChild;
    float bestValue = -1e30f;
    for (std::int32_t i = node.firstChild; i < node.firstChild + open; ++i) {
        const Node& child = nodes[std::size_t(i)];
        if (child.visits == 0)
            return i;
        const float n = float(child.visits);
        const float mean = child.reward[child.mover] / n;
        float value = mean + spread / std::sqrt(n);
        if (const Tally& tally = History(child.mover, child.move); tally.count > 0)
            value += HISTORY_WEIGHT * (tally.sum / tally.count) / (n * (1 - mean) + 1);
        if (value > bestValue) {
            bestValue = value;
            best = i;
        }
    }
    return best;
}

MonteCarloSearch::Rewards MonteCarloSearch::Playout(int toMove)
{
    const int players = board->Players();
    made.clear();
    Rewards rewards{};
    bool ended = false;
    for (int ply = 0; !ended && (ply < PLAYOUT_PLIES || toMove != searcher); ++ply) {
        moves.clear();
        board->Generate(toMove, moves);
        work += std::int64_t(moves.size()) + 1;
        if (moves.empty()) {
            ended = true;
            break;
        }
        StrongMove move;
        if ((Draw() & 0xFFFFu) < RANDOM_MOVE_CHANCE) {
            move = moves[std::size_t(Draw() % moves.size())];
        } else {
            // The largest gain, one of equal ones at random.
            std::int32_t bestGain = -StrongBoard::CAPACITY;
            std::uint64_t ties = 0;
            for (const StrongMove candidate : moves) {
                const std::int32_t gain = board->Gain(toMove, candidate);
                if (gain > bestGain) {
                    bestGain = gain;
                    move = candidate;
                    ties = 1;
                } else if (gain == bestGain && Draw() % ++ties == 0) {
                    move = candidate;
                }
            }
        }
        board->Make(move);
        made.push_back(move);
        ended = Ended(toMove, rewards);
        toMove = (toMove + 1) % players;
    }
    if (!ended)
        rewards = Score();
    for (std::size_t i = made.size(); i-- > 0;) {
        const StrongMove move = made[i];
        board->Unmake(move);
        const int mover = board->Owner(move.from);
        Tally& tally = History(mover, move);
        tally.sum += rewards[std::size_t(mover)];
        tally.count += 1;
    }
    return rewards;
}

MonteCarloSearch::Rewards MonteCarloSearch::Score()
{
    const int players = board->Players();
    std::array<std::int32_t, 4> cost{};
    std::int32_t least = 1 << 30;
    for (int p = 0; p < players; ++p) {
        const StrongBoard::Remaining left = board->Left(p);
        cost[std::size_t(p)] = STEP_WEIGHT * left.moves + weights.lag * left.farthest +
                               BLOCKING_WEIGHT * board->Blocking(p);
        least = std::min(least, cost[std::size_t(p)]);
    }
    Rewards rewards{};
    float total = 0;
    for (int p = 0; p < players; ++p) {
        rewards[std::size_t(p)] = std::exp(-float(cost[std::size_t(p)] - least) / TEMPERATURE);
        total += rewards[std::size_t(p)];
    }
    for (int p = 0; p < players; ++p)
        rewards[std::size_t(p)] /= total;
    return rewards;
}

bool MonteCarloSearch::Ended(int mover, Rewards& rewards) const
{
    // A player kept from its last targets only by the mover's pieces counts as
    // having won, as StrongSearch counts it.
    const int winner = board->HasWon(mover) ? mover : board->KeptOut(mover);
    if (winner < 0)
        return false;
    rewards.fill(0);
    rewards[std::size_t(winner)] = 1;
    return true;
}
