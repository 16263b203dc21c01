#include "movesearch.h"

#include "engine/cgame.h"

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
    board.Prepare(game->board, game->targetLayout, code, owner.targetCenter);
}

bool MoveSearch::Prepared()
{
    if (board.Fits(game->board))
        return true;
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
    // Listing moves stores the setting in the board, as the game's own listing does.
    const std::int32_t diagonal = game->settings.diagonalMoves;
    if (pieceCount > 0)
        game->board.diagonal = diagonal;
    board.Load(game->board, diagonal);
    for (std::int32_t i = 0; i < pieceCount; ++i) {
        PieceMoves& piece = moves[std::size_t(i)];
        piece.at = board.Index(player->pieces[i].x, player->pieces[i].y);
        piece.follow = board.List(piece.at, piece.reach);
    }
    remaining = depth;
    return BestMove(move) != NO_MOVE;
}

std::int32_t MoveSearch::BestMove(PieceSlot& move)
{
    std::int32_t best = NO_MOVE;
    for (std::int32_t i = 0; i < pieceCount; ++i) {
        CellPos square;
        std::int32_t s = BestMoveForPiece(i, square);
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
    return best;
}

// Takes the piece off the copy and keeps every other piece's follow-up for
// that board, remade only where emptying the square changed the list.
void MoveSearch::Lift(std::int32_t piece)
{
    board.Put(moves[std::size_t(piece)].at, CELL_EMPTY);
    for (std::int32_t j = 0; j < pieceCount; ++j) {
        const PieceMoves& other = moves[std::size_t(j)];
        Lifted& kept = lifted[std::size_t(j)];
        const unsigned change = j == piece ? SearchBoard::UNCHANGED : board.ChangeTo(other.at, other.reach);
        if (change == SearchBoard::UNCHANGED) {
            kept.list = &other.reach;
            kept.follow = other.follow;
            continue;
        }
        kept.follow = board.Relist(other.at, other.reach, change, kept.reach);
        kept.list = &kept.reach;
    }
}

std::int32_t MoveSearch::Evaluate(int to, std::int32_t piece)
{
    std::int32_t score = board.Score(moves[std::size_t(piece)].at, to);
    --remaining;
    if (remaining > 0)
        score += LookAhead(to, piece) / FOLLOW_UP_DIVISOR;
    ++remaining;
    return score;
}

// The best follow-up after moving the lifted piece to the square; the search
// goes no deeper.
std::int32_t MoveSearch::LookAhead(int to, std::int32_t piece)
{
    board.Occupy(to, code);
    FollowUp total;
    for (std::int32_t j = 0; j < pieceCount; ++j) {
        const Lifted& kept = lifted[std::size_t(j)];
        const int at = moves[std::size_t(j)].at;
        FollowUp follow = kept.follow;
        if (j == piece) {
            follow = board.Follow(to);
        } else if (const unsigned change = board.ChangeTo(at, *kept.list); change != SearchBoard::UNCHANGED) {
            follow = board.Refollow(at, *kept.list, change);
        }
        total.ties += follow.ties;
        if (follow.best != NO_MOVE)
            total.Take(follow.best);
    }
    board.Vacate();
    // The follow-up's own choice is thrown away, but each of its ties drew a number.
    random->Skip(std::uint64_t(total.ties));
    return total.best;
}
