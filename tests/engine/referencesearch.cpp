/*
 * Picks a move by scoring the moves of each piece on the live board, adding a share of the best
 * move the same player could make next. BestMove and BestMoveForPiece compare scores from
 * Evaluate, which calls LookAhead to shift the piece, run BestMove again and shift it back. Equal
 * scores draw from TestRandom, so the order in which pieces and moves are visited decides how many
 * numbers are used.
 */
#include "referencesearch.h"

#include "engine/cgame.h"

namespace {

constexpr std::int32_t NO_MOVE = -100000;
constexpr std::int32_t DEPTH = 2;

unsigned testState = 0;
unsigned testDraws = 0;

bool TieGoesToLater()
{
    return (TestRandom::Next() & 1) != 0;
}

}  // namespace

void TestRandom::Start(unsigned seed)
{
    testState = seed;
    testDraws = 0;
}

unsigned TestRandom::Draws()
{
    return testDraws;
}

int TestRandom::Next()
{
    ++testDraws;
    testState = testState * 1103515245u + 12345u;
    return static_cast<int>((testState >> 16) & 0x7FFF);
}

ReferenceSearch::ReferenceSearch(Player& owner) : player(owner) {}

bool ReferenceSearch::Choose(PieceSlot& move)
{
    remaining = DEPTH;
    return BestMove(move) != NO_MOVE;
}

std::int32_t ReferenceSearch::BestMove(PieceSlot& move)
{
    std::int32_t best = NO_MOVE;
    for (std::int32_t i = 0; i < player.pieceCount; ++i) {
        CellPos square;
        std::int32_t s = BestMoveForPiece(i, square);
        // Skipped before the comparison: the score of a piece without moves could equal the
        // initial best and cost a random draw.
        if (s == NO_MOVE)
            continue;
        if (s > best || (s == best && TieGoesToLater())) {
            best = s;
            move = {square.x, square.y, i};
        }
    }
    return best;
}

std::int32_t ReferenceSearch::BestMoveForPiece(std::int32_t piece, CellPos& square)
{
    MoveList list;
    const PieceSlot& slot = player.pieces[piece];
    player.game->board.GenerateMoves({slot.x, slot.y}, list, player.game->settings.diagonalMoves);
    std::int32_t best = NO_MOVE;
    const MoveNode* node = list.nodes.head;
    for (std::int32_t k = 0; k < list.nodes.count; ++k, node = node->next) {
        std::int32_t s = Evaluate(*node, piece);
        if (s > best || (s == best && TieGoesToLater())) {
            best = s;
            square = {node->x, node->y};
        }
    }
    return best;
}

std::int32_t ReferenceSearch::Evaluate(const MoveNode& node, std::int32_t piece)
{
    const PieceSlot& slot = player.pieces[piece];
    CellPos origin{slot.x, slot.y};
    CellPos to{node.x, node.y};
    std::int32_t progress = Distance(origin, player.targetCenter) - Distance(to, player.targetCenter);
    std::int32_t gain = std::int32_t(player.IsTarget(to)) - std::int32_t(player.IsTarget(origin));
    // Coming 2 nearer to the centre scores 4, going 2 away scores -16; entering a target adds 32
    // and leaving one costs 32.
    std::int32_t score = 32 * gain + (progress > 0 ? progress * progress : -4 * progress * progress);
    --remaining;
    // With DEPTH 2 the count drops to 1 for the first move, which looks ahead, and to 0 for the
    // follow-up, which does not. Without a follow-up, -100000 / 4 takes 25000 off the score.
    if (remaining > 0)
        score += LookAhead({node.x, node.y, piece}) / 4;
    ++remaining;
    return score;
}

std::int32_t ReferenceSearch::LookAhead(const PieceSlot& move)
{
    const PieceSlot& slot = player.pieces[move.index];
    // Copied before the shift, because slot refers to the entry that ShiftPiece changes.
    PieceSlot undo{slot.x, slot.y, move.index};
    player.ShiftPiece(move);
    PieceSlot followUp;
    std::int32_t f = BestMove(followUp);
    player.ShiftPiece(undo);
    return f;
}
