/*
 * Finds a move by plain recursion: BestMove, BestForPiece, Score and FollowUp call one another in
 * a circle until the shared counter, set by Choose, runs out. Score restores the counter and
 * FollowUp puts the piece back, so that sibling moves are scored from the same position.
 */
#include "referencesearch.h"

#include "engine/cgame.h"
#include "tiebreaks.h"

namespace {

constexpr std::int32_t TARGET_WEIGHT = 32;
constexpr std::int32_t RETREAT_WEIGHT = 4;
constexpr std::int32_t FOLLOW_UP_DIVISOR = 4;

// An equal score takes the place of the best so far on an odd draw.
bool Takes(std::int32_t score, std::int32_t best)
{
    // A draw is used up only on an equal score; one more or one fewer would shift all later draws.
    return score > best || (score == best && (TieBreaks::Draw() & 1) != 0);
}

}  // namespace

bool ReferenceSearch::Choose(PieceSlot& move)
{
    remaining = MoveSearch::LOOK_AHEAD_DEPTH;
    return BestMove(move) != MoveSearch::NO_MOVE;
}

std::int32_t ReferenceSearch::BestMove(PieceSlot& move)
{
    std::int32_t best = MoveSearch::NO_MOVE;
    for (std::int32_t i = 0; i < player.pieceCount; ++i) {
        CellPos square;
        const std::int32_t score = BestForPiece(i, square);
        // Without the first test, a piece that cannot move would tie with the initial best and use
        // up a draw.
        if (score != MoveSearch::NO_MOVE && Takes(score, best)) {
            best = score;
            move = {square.x, square.y, i};
        }
    }
    return best;
}

std::int32_t ReferenceSearch::BestForPiece(std::int32_t piece, CellPos& square)
{
    CGame& game = *player.game;
    MoveList list;
    game.board.GenerateMoves({player.pieces[piece].x, player.pieces[piece].y}, list, game.settings.diagonalMoves);
    std::int32_t best = MoveSearch::NO_MOVE;
    for (const MoveNode& node : list.nodes) {
        const std::int32_t score = Score(node, piece);
        if (Takes(score, best)) {
            best = score;
            square = {node.x, node.y};
        }
    }
    return best;
}

std::int32_t ReferenceSearch::Score(const MoveNode& node, std::int32_t piece)
{
    const CellPos origin{player.pieces[piece].x, player.pieces[piece].y};
    const CellPos to{node.x, node.y};
    const std::int32_t progress = Distance(origin, player.targetCenter) - Distance(to, player.targetCenter);
    const std::int32_t gain = (player.IsTarget(to) ? 1 : 0) - (player.IsTarget(origin) ? 1 : 0);
    // Entering a target with progress 3 scores 32 + 9 = 41; a retreat of 3 between other squares
    // scores -4 * 9 = -36.
    std::int32_t score = TARGET_WEIGHT * gain +
                         (progress > 0 ? progress * progress : -RETREAT_WEIGHT * progress * progress);
    if (--remaining > 0)
        score += FollowUp({node.x, node.y, piece}) / FOLLOW_UP_DIVISOR;
    // Undoes the decrement in the condition above, whether or not a follow-up was searched.
    ++remaining;
    return score;
}

std::int32_t ReferenceSearch::FollowUp(const PieceSlot& move)
{
    const PieceSlot back{player.pieces[move.index].x, player.pieces[move.index].y, move.index};
    player.ShiftPiece(move);
    PieceSlot ignored;
    const std::int32_t best = BestMove(ignored);
    player.ShiftPiece(back);
    return best;
}
