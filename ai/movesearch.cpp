#include "movesearch.h"

#include "engine/cgame.h"

#include <cstdlib>

namespace {

constexpr std::int32_t TARGET_WEIGHT = 32;
constexpr std::int32_t RETREAT_WEIGHT = 4;
constexpr std::int32_t FOLLOW_UP_DIVISOR = 4;

RandomSource randomSource = std::rand;

bool TieGoesToLater()
{
    return (randomSource() & 1) != 0;
}

}  // namespace

void SetRandomSource(RandomSource source)
{
    randomSource = source != nullptr ? source : std::rand;
}

void MoveSearch::Init(Player& owner)
{
    game = owner.game;
    player = &owner;
    pieceCount = owner.pieceCount;
}

bool MoveSearch::MakeMove()
{
    remaining = depth;
    PieceSlot move;
    if (BestMove(move) == NO_MOVE)
        return false;
    player->PlayMove(move);
    return true;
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
    MoveList list;
    const PieceSlot& slot = player->pieces[piece];
    game->board.GenerateMoves({slot.x, slot.y}, list, game->settings.diagonalMoves);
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

std::int32_t MoveSearch::Evaluate(const MoveNode& node, std::int32_t piece)
{
    const PieceSlot& slot = player->pieces[piece];
    CellPos origin{slot.x, slot.y};
    CellPos to{node.x, node.y};
    std::int32_t progress = Distance(origin, player->targetCenter) - Distance(to, player->targetCenter);
    std::int32_t gain = std::int32_t(player->IsTarget(to)) - std::int32_t(player->IsTarget(origin));
    std::int32_t score = TARGET_WEIGHT * gain;
    if (progress > 0)
        score += progress * progress;
    else
        score -= RETREAT_WEIGHT * progress * progress;
    --remaining;
    if (remaining > 0)
        score += LookAhead({node.x, node.y, piece}) / FOLLOW_UP_DIVISOR;
    ++remaining;
    return score;
}

std::int32_t MoveSearch::LookAhead(const PieceSlot& move)
{
    const PieceSlot& slot = player->pieces[move.index];
    PieceSlot undo{slot.x, slot.y, move.index};
    player->ShiftPiece(move);
    PieceSlot followUp;
    std::int32_t f = BestMove(followUp);
    player->ShiftPiece(undo);
    return f;
}
