/*
 * Finds a player's best move by trying each piece's moves on a private board copy and adding part
 * of the best second move's score. ChooseMove refreshes the copy, the move lists and the two sets
 * of pieces per square. BestMove then goes piece by piece: Lift takes the piece off, Evaluate
 * scores each destination, and LookAhead corrects only the follow-ups that destination touches.
 * Changes to the sets and to follows are put back before the next trial relies on them. Draws
 * depend on the order of the loops, so reordering them can change the move chosen.
 */
#include "movesearch.h"

#include "engine/cgame.h"

#include <bit>

bool MoveSearch::TieGoesToLater()
{
    return (random->Next() & 1) != 0;
}

void MoveSearch::Init(Player& owner)
{
    game = owner.game;
    player = &owner;
    random = &game->random;
    pieceCount = owner.pieceCount;
    code = static_cast<std::uint8_t>(owner.number);
    moves.resize(std::size_t(pieceCount > 0 ? pieceCount : 0));
    lifted.resize(moves.size());
    follows.resize(moves.size());
    Prepare();
}

bool MoveSearch::Prepared()
{
    return board.Fits(game->board) || Prepare();
}

bool MoveSearch::Prepare()
{
    sourcesAt.Resize(SearchBoard::CAPACITY, pieceCount);
    besideAt.Resize(SearchBoard::CAPACITY, pieceCount);
    // The sets are empty now, so the next ChooseMove has to add marks without first removing old
    // ones.
    marked = false;
    return board.Prepare(game->board, game->targetLayout, code, player->targetCenter);
}

bool MoveSearch::MakeMove()
{
    PieceSlot move;
    if (!ChooseMove(move))
        return false;
    player->PlayMove(move);
    return true;
}

bool MoveSearch::ChooseMove(PieceSlot& move)
{
    if (!Prepared())
        return false;
    board.Load(game->board, game->settings.diagonalMoves);
    for (std::int32_t i = 0; i < pieceCount; ++i) {
        PieceMoves& piece = moves[std::size_t(i)];
        const int at = board.Index(player->pieces[i].x, player->pieces[i].y);
        // Old marks come off while at and reach still hold the last search's values, which tell
        // where those marks are; both are overwritten below.
        if (marked)
            MarkSources<false>(i, piece.reach);
        if (!marked || at != piece.at) {
            if (marked)
                MarkBeside<false>(i);
            piece.at = at;
            MarkBeside<true>(i);
        }
        piece.follow = board.List(piece.at, piece.reach);
        MarkSources<true>(i, piece.reach);
    }
    marked = true;
    remaining = depth;
    return BestMove(move) != NO_MOVE;
}

std::int32_t MoveSearch::BestMove(PieceSlot& move)
{
    std::int32_t best = NO_MOVE;
    for (std::int32_t i = 0; i < pieceCount; ++i) {
        CellPos square;
        std::int32_t s = BestMoveForPiece(i, square);
        // Without this skip a piece that cannot move would equal the starting best and cost a
        // draw.
        if (s == NO_MOVE)
            continue;
        if (s > best || (s == best && TieGoesToLater())) {
            best = s;
            move = {square.x, square.y, i};
        }
    }
    return best;
}

std::int32_t MoveSearch::BestMoveForPiece(std::int32_t piece, CellPos& square)
{
    const PieceMoves& mover = moves[std::size_t(piece)];
    const ReachList& reach = mover.reach;
    if (reach.count == 0)
        return NO_MOVE;
    Lift(piece);
    std::int32_t best = NO_MOVE;
    for (std::int32_t k = 0; k < reach.count; ++k) {
        int to = reach.cells[std::size_t(k)];
        std::int32_t s = Evaluate(to, piece);
        if (s > best || (s == best && TieGoesToLater())) {
            best = s;
            square = board.Square(to);
        }
    }
    board.TakeBack(code);
    for (std::int32_t j = 0; j < pieceCount; ++j) {
        const Lifted& kept = lifted[std::size_t(j)];
        // An unchanged list leaves resourced as an earlier lift set it, so the pointer has to be
        // tested too. Old marks go before new ones are added, or squares shared by both lists
        // would end up unmarked.
        if (kept.list != &moves[std::size_t(j)].reach && kept.resourced) {
            MarkSources<false>(j, kept.reach);
            MarkSources<true>(j, moves[std::size_t(j)].reach);
        }
    }
    return best;
}

template <bool ADD>
void MoveSearch::MarkSources(std::int32_t piece, const ReachList& list)
{
    const auto mark = [&](int cell) {
        if constexpr (ADD)
            sourcesAt.Add(cell, piece);
        else
            sourcesAt.Remove(cell, piece);
    };
    // The first stepCount entries are plain steps, from which no jump goes on. Jumps are searched
    // from the piece's own square and from the landings listed after the steps.
    mark(moves[std::size_t(piece)].at);
    for (std::int32_t k = list.stepCount; k < list.count; ++k)
        mark(list.cells[std::size_t(k)]);
}

template <bool ADD>
void MoveSearch::MarkBeside(std::int32_t piece)
{
    for (std::size_t d = 0; d < SearchBoard::DIRECTIONS; ++d) {
        const int cell = moves[std::size_t(piece)].at + board.Step(d);
        if constexpr (ADD)
            besideAt.Add(cell, piece);
        else
            besideAt.Remove(cell, piece);
    }
}

// Takes the piece off the copy and keeps every other piece's follow-up for
// that board, remade only where emptying the square changed the list.
void MoveSearch::Lift(std::int32_t piece)
{
    board.Put(moves[std::size_t(piece)].at, CELL_EMPTY);
    for (std::int32_t j = 0; j < pieceCount; ++j) {
        const PieceMoves& other = moves[std::size_t(j)];
        Lifted& kept = lifted[std::size_t(j)];
        // The lifted piece counts as unchanged just to fill its slot; LookAhead sets its follow-up
        // anew for each destination.
        const unsigned change = j == piece ? SearchBoard::UNCHANGED : board.ChangeTo(other.at, other.reach);
        if (change == SearchBoard::UNCHANGED) {
            kept.list = &other.reach;
            kept.follow = other.follow;
            continue;
        }
        kept.follow = board.Relist(other.at, other.reach, change, kept.reach);
        kept.list = &kept.reach;
        // Steps alone leave the squares searched from as they were.
        kept.resourced = (change & SearchBoard::JUMPS) != 0;
        if (kept.resourced) {
            MarkSources<false>(j, other.reach);
            MarkSources<true>(j, kept.reach);
        }
    }
    for (std::int32_t j = 0; j < pieceCount; ++j)
        follows[std::size_t(j)] = lifted[std::size_t(j)].follow;
}

std::int32_t MoveSearch::Evaluate(int to, std::int32_t piece)
{
    std::int32_t score = board.Score(moves[std::size_t(piece)].at, to);
    // With depth 2, remaining falls to 1 and the look-ahead runs; with depth 1 it falls to 0 and
    // the move's own score stands. A score of 10 becomes 11 with a follow-up of 7, and 9 with -7.
    // Having no follow-up at all costs 25000, which still ranks above NO_MOVE.
    --remaining;
    if (remaining > 0)
        score = WithFollowUp(score, LookAhead(to, piece));
    ++remaining;
    return score;
}

// The best follow-up after moving the lifted piece to the square; the search
// goes no deeper.
std::int32_t MoveSearch::LookAhead(int to, std::int32_t piece)
{
    board.Occupy(to, code);
    follows[std::size_t(piece)] = board.Follow(to);
    // The lists the piece can change: those that searched from the square
    // or from a square whose jump over it opened, and those of the pieces
    // it is beside.
    const unsigned opened = board.OpenedOver();
    for (int w = 0; w < sourcesAt.Words(); ++w) {
        std::uint64_t jumps = sourcesAt.Word(to, w);
        // Each pass takes the lowest set bit as a direction, then clears it. One step back from
        // the square is the cell from which a jump over it starts.
        for (unsigned directions = opened; directions != 0; directions &= directions - 1)
            jumps |= sourcesAt.Word(to - board.Step(std::size_t(std::countr_zero(directions))), w);
        const std::uint64_t steps = besideAt.Word(to, w);
        // The moving piece is masked out: its marks belong to the square it left, and its
        // follow-up was set above.
        const std::uint64_t self = w == piece / PieceSets::WORD_BITS ? PieceSets::Bit(piece) : 0;
        for (std::uint64_t changed = (jumps | steps) & ~self; changed != 0; changed &= changed - 1) {
            const int bit = std::countr_zero(changed);
            const std::int32_t j = w * PieceSets::WORD_BITS + bit;
            const unsigned change = unsigned(jumps >> bit & 1) * SearchBoard::JUMPS |
                                    unsigned(steps >> bit & 1) * SearchBoard::STEPS;
            follows[std::size_t(j)] = board.Refollow(moves[std::size_t(j)].at, *lifted[std::size_t(j)].list, change);
        }
    }
    // In piece order; a piece without a move neither wins nor ties.
    FollowUp total;
    for (std::int32_t j = 0; j < pieceCount; ++j) {
        const FollowUp follow = follows[std::size_t(j)];
        // Two pieces that both have a best of 5, with 1 and 2 ties of their own, give 1 + 2 + 1 =
        // 4 draws, the last for the tie between them.
        total.ties += follow.ties;
        if (follow.best != NO_MOVE)
            total.Take(follow.best);
        // Back to the value for the lifted board, from which the next destination starts.
        follows[std::size_t(j)] = lifted[std::size_t(j)].follow;
    }
    board.Vacate();
    // The follow-up's own choice is thrown away, but each of its ties drew a number.
    random->Skip(std::uint64_t(total.ties));
    return total.best;
}
