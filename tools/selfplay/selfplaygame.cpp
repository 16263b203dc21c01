#include "selfplaygame.h"

SelfPlayGame::SelfPlayGame(std::FILE* output) : out(output)
{
    settings.playerKinds = {1, 1, 1, 1};
}

void SelfPlayGame::Play(std::int32_t maxMoves)
{
    std::fprintf(out, "map %dx%d players %d pieces %d\n", board.width, board.height, settings.playerCount,
                 settings.piecesPerPlayer);
    while (moveCount < maxMoves) {
        std::int32_t before = moveCount;
        currentPlayer->PlayComputerMove();
        if (active == 0) {
            std::fprintf(out, "won %d after %d moves\n", currentNumber, moveCount);
            return;
        }
        if (moveCount == before) {
            std::fprintf(out, "stuck %d after %d moves\n", currentNumber, moveCount);
            return;
        }
    }
    std::fprintf(out, "limit after %d moves\n", moveCount);
}

void SelfPlayGame::ShowCell(CellPos square, std::int32_t kind, std::int32_t value, std::int32_t)
{
    // Without path display a move shows its origin empty, then its destination.
    if (kind == KIND_EMPTY) {
        emptied = square;
    } else if (kind == KIND_PIECE) {
        ++moveCount;
        std::fprintf(out, "%d %d,%d -> %d,%d\n", value, emptied.x, emptied.y, square.x, square.y);
    }
}
