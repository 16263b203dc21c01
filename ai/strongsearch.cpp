#include "strongsearch.h"

#include "engine/cgame.h"
#include "engine/replaygame.h"
#include "engine/seatkinds.h"

#include <algorithm>
#include <numeric>

namespace {

// Evaluation weights, per step of distance and per piece.
constexpr std::int32_t STEP_WEIGHT = 16;
constexpr std::int32_t BLOCKING_WEIGHT = 8;
constexpr std::int32_t TRAPPED_WEIGHT = 3 * STEP_WEIGHT;
constexpr std::int32_t REPEAT_PENALTY = STEP_WEIGHT / 2;

// Turns a player may go without bringing its own cost below its best of the
// game before the rival's cost starts to count less, and the turns over which
// it then fades out: two players who each hold the other off end up racing.
constexpr std::int32_t STALL_GRACE = 12;
constexpr std::int32_t STALL_FADE = 12;

// Move order: the table's move, then by gain, then by how often a move cut off.
constexpr std::int32_t GAIN_ORDER = 1 << 20;
constexpr std::int32_t HISTORY_CAP = GAIN_ORDER - 1;
// Added to an order key, it lifts a move above every gain: each piece's
// largest gain first, where only a few moves are tried.
constexpr std::uint64_t LEAD_ORDER = std::uint64_t(1) << 62;

// The opponents' replies tried: their largest gains and the moves that cut
// off elsewhere. The rest are seldom the strongest reply, and leaving them
// out lets the search see one more move of its own.
constexpr std::size_t REPLIES = 16;

// A board is open when the pieces stand on less than this share of its
// squares (a quarter).
constexpr std::int32_t OPEN_BOARD_SHARE = 4;

// Work, in about the time of listing one move: a position searched costs two.
constexpr std::int64_t NODE_WORK = 2;

// Tells positions with the opponents to move from the same pieces with the searching player to move.
constexpr std::uint64_t REPLY_KEY = 0x5BD1E9955BD1E995ull;

constexpr int TIME_CHECK_NODES = 1024;
constexpr std::size_t PICKS_BEFORE_SORT = 3;

}  // namespace

bool StrongSearch::Load(const CGame& game)
{
    loaded = false;
    if (game.active == 0 || game.currentPlayer == nullptr || !board.Load(game))
        return false;
    root = game.currentNumber - 1;
    random = game.random;
    Remember();
    rivalShare = std::clamp(STALL_GRACE + STALL_FADE - progress[std::size_t(root)].stalled, 0, STALL_FADE);
    std::int32_t pieces = 0;
    for (int p = 0; p < board.Players(); ++p)
        pieces += board.PieceCount(p);
    openRace = game.settings.diagonalMoves == 0 && pieces * OPEN_BOARD_SHARE < board.Squares();
    loaded = true;
    return true;
}

void StrongSearch::Remember()
{
    ++seen[std::size_t(root)][board.PiecesHash(root)];
    const std::int32_t cost = Cost(root);
    Progress& own = progress[std::size_t(root)];
    if (cost < own.best) {
        own.best = cost;
        own.stalled = 0;
    } else {
        ++own.stalled;
    }
}

void StrongSearch::Forget()
{
    for (auto& layouts : seen)
        layouts.clear();
    progress.fill({});
}

void StrongSearch::Recall(const CGame& game)
{
    Forget();
    loaded = false;
    ReplayGame replay;
    replay.Replay(game, [this](const ReplayGame& position, const MoveRecord& move) {
        if (move.byHuman || LevelSearch(position.players[move.mover - 1].level) != SearchKind::STRONG ||
            !board.Load(position))
            return;
        root = move.mover - 1;
        Remember();
    });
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
    work = 0;
    stopped = false;
    table.NewSearch();
    history.assign(std::size_t(StrongBoard::CAPACITY) * StrongBoard::CAPACITY, 0);
    lists.resize(MAX_DEPTH + 1);

    std::vector<StrongMove> moves;
    board.Generate(root, moves);
    work += std::int64_t(moves.size());
    if (moves.empty())
        return result;
    for (std::size_t i = moves.size() - 1; i > 0; --i)
        std::swap(moves[i], moves[std::size_t(result.random.Next()) % (i + 1)]);
    std::stable_sort(moves.begin(), moves.end(),
                     [this](StrongMove a, StrongMove b) { return board.Gain(root, a) > board.Gain(root, b); });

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
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return scores[a] > scores[b]; });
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
    work += NODE_WORK;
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
        s = Value(depth - 1, alpha, beta, ply + 1, board.Players() == 1 || !maximising);
        if (mover == root) {
            const auto& layouts = seen[std::size_t(root)];
            if (const auto it = layouts.find(board.PiecesHash(root)); it != layouts.end())
                s -= REPEAT_PENALTY * it->second;
        }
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
    const std::int32_t floor = alpha;
    const std::int32_t ceiling = beta;
    std::int32_t best = maximising ? -INFINITE : INFINITE;
    StrongMove bestMove;
    // True when the move cuts the rest off.
    const auto consider = [&](StrongMove move) {
        const std::int32_t s = Child(move, depth, alpha, beta, ply, maximising);
        if (stopped || !(maximising ? s > best : s < best))
            return false;
        best = s;
        bestMove = move;
        (maximising ? alpha : beta) = s;
        if (alpha < beta)
            return false;
        std::int32_t& tally = history[std::size_t(move.from) * StrongBoard::CAPACITY + move.to];
        tally = std::min(tally + depth * depth, HISTORY_CAP);
        return true;
    };
    // The table's move often cuts off before the others are even listed.
    const bool tried = board.Movable(first, maximising ? root : -1, root);
    if (!(tried && consider(first)) && !stopped) {
        const std::int32_t own = style.ownMoves[std::size_t(std::max(board.Players(), 2) - 2)];
        const bool narrow = maximising && own != Style::EVERY_MOVE && openRace;
        const std::size_t leads = List(maximising, ply, first, narrow);
        const std::size_t count = lists[std::size_t(ply)].size();
        if (count == 0 && !tried)
            return Evaluate();
        const std::size_t breadth = !maximising ? REPLIES : narrow ? leads + std::size_t(own) : count + 1;
        const std::size_t limit = std::min(count, breadth - (tried ? 1 : 0));
        for (std::size_t i = 0; i < limit && !consider(Next(ply, i)) && !stopped; ++i) {
        }
    }
    if (stopped)
        return 0;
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

std::size_t StrongSearch::List(bool maximising, int ply, StrongMove first, bool leadEachPiece)
{
    std::vector<StrongMove>& moves = generated;
    moves.clear();
    if (maximising) {
        board.Generate(root, moves);
    } else {
        for (int p = 0; p < board.Players(); ++p)
            if (p != root)
                board.Generate(p, moves);
    }
    work += std::int64_t(moves.size());
    std::vector<std::uint64_t>& list = lists[std::size_t(ply)];
    list.resize(moves.size());
    std::size_t count = 0;
    std::size_t leads = 0;
    std::size_t pieceFirst = 0;  // where the listed moves of the piece listed last begin
    std::size_t pieceBest = 0;
    const auto lead = [&] {
        if (leadEachPiece && pieceFirst < count) {
            list[pieceBest] += LEAD_ORDER;
            ++leads;
        }
    };
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const StrongMove move = moves[i];
        // Generate lists the moves piece by piece.
        if (i > 0 && move.from != moves[i - 1].from) {
            lead();
            pieceFirst = count;
            pieceBest = count;
        }
        if (move == first)
            continue;
        const std::int32_t key = board.Gain(board.Owner(move.from), move) * GAIN_ORDER +
                                 history[std::size_t(move.from) * StrongBoard::CAPACITY + move.to];
        // The key above the move, so one comparison orders by key and then by move.
        list[count] = std::uint64_t(std::uint32_t(key) ^ 0x80000000u) << 32 | std::uint32_t(move.from) << 16 | move.to;
        if (list[count] > list[pieceBest])
            pieceBest = count;
        ++count;
    }
    lead();
    list.resize(count);
    return leads;
}

// The best remaining move by its key. Cut-offs come early, so a few are picked
// one by one, and only a list that goes on is sorted.
StrongMove StrongSearch::Next(int ply, std::size_t at)
{
    std::vector<std::uint64_t>& list = lists[std::size_t(ply)];
    if (at < PICKS_BEFORE_SORT)
        std::swap(list[at], *std::max_element(list.begin() + std::ptrdiff_t(at), list.end()));
    else if (at == PICKS_BEFORE_SORT)
        std::sort(list.begin() + std::ptrdiff_t(at), list.end(), std::greater<>());
    const std::uint64_t scored = list[at];
    return {std::uint16_t(scored >> 16), std::uint16_t(scored)};
}

std::int32_t StrongSearch::Evaluate()
{
    // What a player's pieces do to the others counts only for the searching
    // player: counted for a rival too, holding that rival's pieces where they
    // block or cannot get out would pay.
    const std::int32_t own = Cost(root) + BLOCKING_WEIGHT * board.Blocking(root) + TRAPPED_WEIGHT * board.Trapped(root);
    if (board.Players() == 1)
        return -own;
    std::int32_t rival = INFINITE;
    for (int p = 0; p < board.Players(); ++p)
        if (p != root)
            rival = std::min(rival, Cost(p));
    rival = rival * style.rivalWeight[std::size_t(board.Players() - 2)] / Style::FULL_WEIGHT;
    if (rivalShare < STALL_FADE)
        rival = rival * rivalShare / STALL_FADE;
    return rival - own;
}

std::int32_t StrongSearch::Cost(int player)
{
    const StrongBoard::Remaining left = board.Left(player);
    return STEP_WEIGHT * left.moves + style.lagWeight[std::size_t(std::max(board.Players(), 2) - 2)] * left.farthest;
}

bool StrongSearch::Stopped()
{
    if (stopped)
        return true;
    if (work >= limits.work || (limits.cancel != nullptr && limits.cancel->load(std::memory_order_relaxed)) ||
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
