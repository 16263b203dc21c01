#include "strongsearch.h"

#include "engine/cgame.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

// Evaluation weights, per step of distance and per piece.
constexpr std::int32_t STEP_WEIGHT = 16;
constexpr std::int32_t LAG_WEIGHT = 4;
constexpr std::int32_t BLOCKING_WEIGHT = 8;
constexpr std::int32_t REPEAT_PENALTY = 4 * STEP_WEIGHT;

// Move order: the table's move, then by gain, then by how often a move cut off.
constexpr std::int32_t FIRST_KEY = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t GAIN_ORDER = 1 << 20;
constexpr std::int32_t HISTORY_CAP = GAIN_ORDER - 1;

// Tells positions with the opponents to move from the same pieces with the searching player to move.
constexpr std::uint64_t REPLY_KEY = 0x5BD1E9955BD1E995ull;

constexpr int TIME_CHECK_NODES = 1024;

}  // namespace

bool StrongSearch::Load(const CGame& game)
{
    loaded = false;
    if (game.active == 0 || game.currentPlayer == nullptr || !board.Load(game))
        return false;
    root = game.currentNumber - 1;
    random = game.random;
    seen[std::size_t(root)].insert(board.PiecesHash(root));
    loaded = true;
    return true;
}

void StrongSearch::Forget()
{
    for (auto& layouts : seen)
        layouts.clear();
}

StrongSearch::Result StrongSearch::Search(const Limits& given)
{
    Result result;
    result.random = random;
    if (!loaded)
        return result;
    limits = given;
    deadline = std::chrono::steady_clock::now() + limits.time;
    nodes = 0;
    stopped = false;
    table.NewSearch();
    history.assign(std::size_t(StrongBoard::CAPACITY) * StrongBoard::CAPACITY, 0);
    lists.resize(MAX_DEPTH + 1);
    keys.resize(MAX_DEPTH + 1);

    std::vector<StrongMove> moves;
    board.Generate(root, moves);
    if (moves.empty())
        return result;
    for (std::size_t i = moves.size() - 1; i > 0; --i)
        std::swap(moves[i], moves[std::size_t(random.Next()) % (i + 1)]);
    std::stable_sort(moves.begin(), moves.end(),
                     [this](StrongMove a, StrongMove b) { return board.Gain(root, a) > board.Gain(root, b); });
    result.random = random;

    std::vector<std::int32_t> scores(moves.size(), -INFINITE);
    StrongMove best = moves.front();
    std::int32_t bestScore = -INFINITE;
    for (int depth = 1; depth <= MAX_DEPTH && moves.size() > 1; ++depth) {
        std::int32_t alpha = -INFINITE;
        int found = -1;
        for (std::size_t i = 0; i < moves.size(); ++i) {
            const std::int32_t s = Child(moves[i], depth, alpha, INFINITE, 0, true);
            if (stopped)
                break;
            scores[i] = s;
            if (s > alpha) {
                alpha = s;
                found = int(i);
            }
        }
        // Every move searched before a stop was searched in full at this depth.
        if (found >= 0) {
            best = moves[std::size_t(found)];
            bestScore = alpha;
        }
        if (stopped)
            break;
        result.depth = depth;
        std::vector<std::size_t> order(moves.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return scores[a] > scores[b]; });
        std::vector<StrongMove> sorted;
        std::vector<std::int32_t> sortedScores;
        for (std::size_t i : order) {
            sorted.push_back(moves[i]);
            sortedScores.push_back(scores[i]);
        }
        moves.swap(sorted);
        scores.swap(sortedScores);
        if (alpha > WON || alpha < -WON)
            break;
    }
    result.nodes = nodes;
    if (limits.cancel != nullptr && limits.cancel->load(std::memory_order_relaxed)) {
        result.cancelled = true;
        return result;
    }
    const CellPos square = board.Square(best.to);
    result.found = true;
    result.move = {square.x, square.y, board.Slot(best.from)};
    result.score = bestScore;
    return result;
}

std::int32_t StrongSearch::Child(StrongMove move, int depth, std::int32_t alpha, std::int32_t beta, int ply,
                                 bool maximising)
{
    ++nodes;
    const int mover = board.Owner(move.from);
    board.Make(move);
    std::int32_t s;
    // A player kept from its last targets only by the mover's pieces counts as
    // having won: holding them would only put the game off, never win it.
    const int winner = board.HasWon(mover) ? mover : board.KeptOut(mover);
    if (winner >= 0) {
        s = WIN - (ply + 1);
        if (winner != root)
            s = -s;
    } else {
        const bool next = board.Players() == 1 || !maximising;
        s = Value(depth - 1, alpha, beta, ply + 1, next);
        if (mover == root && seen[std::size_t(root)].contains(board.PiecesHash(root)))
            s -= REPEAT_PENALTY;
    }
    board.Unmake(move);
    return s;
}

std::int32_t StrongSearch::Value(int depth, std::int32_t alpha, std::int32_t beta, int ply, bool maximising)
{
    if (Stopped())
        return 0;
    if (depth == 0)
        return Evaluate();
    const std::uint64_t key = board.Hash() ^ (maximising ? 0 : REPLY_KEY);
    StrongMove first;
    if (const TranspositionTable::Entry* entry = table.Find(key)) {
        first = entry->move;
        if (entry->depth >= depth) {
            std::int32_t s = entry->score;
            // Wins are stored counted from the entry's position, not from the root.
            if (s > WON)
                s -= ply;
            else if (s < -WON)
                s += ply;
            if (entry->bound == TranspositionTable::EXACT || (entry->bound == TranspositionTable::LOWER && s >= beta) ||
                (entry->bound == TranspositionTable::UPPER && s <= alpha))
                return s;
        }
    }
    List(maximising, ply, first);
    const std::size_t count = lists[std::size_t(ply)].size();
    if (count == 0)
        return Evaluate();
    const std::int32_t floor = alpha;
    const std::int32_t ceiling = beta;
    std::int32_t best = maximising ? -INFINITE : INFINITE;
    StrongMove bestMove;
    for (std::size_t i = 0; i < count; ++i) {
        const StrongMove move = Next(ply, i);
        const std::int32_t s = Child(move, depth, alpha, beta, ply, maximising);
        if (stopped)
            return 0;
        if (maximising ? s > best : s < best) {
            best = s;
            bestMove = move;
            (maximising ? alpha : beta) = s;
            if (alpha >= beta) {
                std::int32_t& tally = history[std::size_t(move.from) * StrongBoard::CAPACITY + move.to];
                tally = std::min(tally + depth * depth, HISTORY_CAP);
                break;
            }
        }
    }
    TranspositionTable::Entry entry;
    entry.key = key;
    entry.score = best > WON ? best + ply : best < -WON ? best - ply : best;
    entry.move = bestMove;
    entry.depth = std::int16_t(depth);
    entry.bound = best <= floor     ? TranspositionTable::UPPER
                  : best >= ceiling ? TranspositionTable::LOWER
                                    : TranspositionTable::EXACT;
    table.Store(entry);
    return best;
}

void StrongSearch::List(bool maximising, int ply, StrongMove first)
{
    std::vector<StrongMove>& moves = lists[std::size_t(ply)];
    std::vector<std::int32_t>& order = keys[std::size_t(ply)];
    moves.clear();
    if (maximising) {
        board.Generate(root, moves);
    } else {
        for (int p = 0; p < board.Players(); ++p) {
            if (p != root)
                board.Generate(p, moves);
        }
    }
    order.resize(moves.size());
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const StrongMove move = moves[i];
        order[i] = move == first ? FIRST_KEY
                                 : board.Gain(board.Owner(move.from), move) * GAIN_ORDER +
                                       history[std::size_t(move.from) * StrongBoard::CAPACITY + move.to];
    }
}

// Picks the best remaining move by its key: cut-offs come early, so most of a
// list is never sorted.
StrongMove StrongSearch::Next(int ply, std::size_t at)
{
    std::vector<StrongMove>& moves = lists[std::size_t(ply)];
    std::vector<std::int32_t>& order = keys[std::size_t(ply)];
    std::size_t pick = at;
    for (std::size_t i = at + 1; i < moves.size(); ++i) {
        if (order[i] > order[pick])
            pick = i;
    }
    std::swap(moves[at], moves[pick]);
    std::swap(order[at], order[pick]);
    return moves[at];
}

std::int32_t StrongSearch::Evaluate() const
{
    const std::int32_t own = Cost(root);
    if (board.Players() == 1)
        return -own;
    std::int32_t rival = INFINITE;
    for (int p = 0; p < board.Players(); ++p) {
        if (p != root)
            rival = std::min(rival, Cost(p));
    }
    return rival - own;
}

std::int32_t StrongSearch::Cost(int player) const
{
    return STEP_WEIGHT * board.Distance(player) + LAG_WEIGHT * board.Farthest(player) +
           BLOCKING_WEIGHT * board.Blocking(player);
}

bool StrongSearch::Stopped()
{
    if (stopped)
        return true;
    if (nodes >= limits.nodes || (limits.cancel != nullptr && limits.cancel->load(std::memory_order_relaxed)) ||
        (limits.time.count() > 0 && nodes % TIME_CHECK_NODES == 0 && std::chrono::steady_clock::now() >= deadline))
        stopped = true;
    return stopped;
}

bool PlayStrongMove(CGame& game, StrongSearch& search, const StrongSearch::Limits& limits)
{
    if (!search.Load(game))
        return false;
    return ApplyStrongMove(game, search.Search(limits));
}

bool ApplyStrongMove(CGame& game, const StrongSearch::Result& result)
{
    if (!result.found || game.active == 0 || game.currentPlayer == nullptr)
        return false;
    game.random = result.random;
    game.currentPlayer->PlayMove(result.move);
    return true;
}
