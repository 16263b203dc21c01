#pragma once

#include "engine/cgame.h"
#include "engine/movelist.h"

#include <cstdint>
#include <vector>

// A player that moves at random: every square any of its pieces can reach
// alike, drawn from the game's generator so that a seed replays. A bench's
// opponent to measure the easy level against, never a level of the game.
struct RandomPlayer {
    // False when the player to move has no move.
    static bool Move(CGame& game)
    {
        if (game.active == 0 || game.currentPlayer == nullptr)
            return false;
        Player& player = *game.currentPlayer;
        CellGrid grid;
        grid.Assign(game.board);
        MoveList list;
        std::vector<PieceSlot> moves;
        for (std::int32_t i = 0; i < player.pieceCount; ++i) {
            grid.GenerateMoves({player.pieces[i].x, player.pieces[i].y}, list, game.settings.diagonalMoves);
            for (const MoveNode& node : list.nodes)
                moves.push_back({node.x, node.y, i});
        }
        if (moves.empty())
            return false;
        player.PlayMove(moves[std::size_t(game.random.Next()) % moves.size()]);
        return true;
    }
};
