/*
 * Asks a move search for the current player's best move, then carries it out as a click on the
 * piece and another on its destination.
 */
#include "humanclicks.h"

#include "ai/movesearch.h"
#include "engine/cgame.h"

#include <gtest/gtest.h>

void ClickSimpleChoice(CGame& game, GameRandom& random)
{
    MoveSearch search;
    search.Init(*game.currentPlayer);
    search.random = &random;
    PieceSlot move;
    ASSERT_TRUE(search.ChooseMove(move));
    const PieceSlot piece = game.currentPlayer->pieces[move.index];
    ASSERT_TRUE(game.OnCellClicked({piece.x, piece.y}));
    ASSERT_TRUE(game.OnCellClicked({move.x, move.y}));
}
