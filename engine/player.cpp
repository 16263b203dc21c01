/*
 * Keeps a player's pieces and target squares as arrays filled by scanning the board and the target
 * layout for the player's number. Setup comes first, since it stores the game pointer and number
 * that the moves and win test read. A move changes a piece's coordinates but not its slot, so an
 * index stays good from one move to the next.
 */
#include "player.h"

#include "cgame.h"

void SlotArray::Allocate(std::int32_t n)
{
    length = n > 0 ? n : 0;
    items = std::make_unique<PieceSlot[]>(std::size_t(length));
}

void SlotArray::Reset()
{
    items.reset();
    length = 0;
}

bool Player::Setup(CGame& owner, std::int8_t playerNumber)
{
    // Release tests the old number, so it runs before the new one is stored.
    Release();
    number = playerNumber;
    game = &owner;
    pieceCount = game->board.Count(static_cast<std::uint8_t>(number));
    pieces.Allocate(pieceCount);
    targets.Allocate(pieceCount);
    CollectSquares(pieces, game->board);
    CollectSquares(targets, game->targetLayout);
    targetCenter = Centroid(targets);
    search.Init(*this);
    return true;
}

void Player::Release()
{
    if (number <= 0)
        return;
    pieces.Reset();
    targets.Reset();
    number = -1;
}

void Player::CollectSquares(SlotArray& squares, const CellGrid& grid) const
{
    std::int32_t k = 0;
    for (std::int32_t y = 0; y < grid.height; ++y) {
        for (std::int32_t x = 0; x < grid.width; ++x) {
            if (grid.Get(x, y) != static_cast<std::uint8_t>(number))
                continue;
            // Squares past the array's end are dropped: targets are sized by the pieces on the
            // board, not by the layout.
            if (k < squares.length)
                squares[k] = {x, y, -1};
            ++k;
        }
    }
}

bool Player::MovePiece(CellPos to, CellPos from)
{
    const std::int32_t index = PieceAt(from);
    if (index < 0)
        return false;
    pieces[index].x = to.x;
    pieces[index].y = to.y;
    game->CompleteMove(to, from);
    return true;
}

void Player::PlayMove(const PieceSlot& move)
{
    PieceSlot& piece = pieces[move.index];
    CellPos from{piece.x, piece.y};
    piece.x = move.x;
    piece.y = move.y;
    game->CompleteMove({move.x, move.y}, from);
}

// Moves a piece without CompleteMove. When the destination was empty, the same index with the old
// square undoes it: after {3, 6, 2} moves piece 2 from (3, 4), {3, 4, 2} puts it back.
void Player::ShiftPiece(const PieceSlot& move)
{
    PieceSlot& piece = pieces[move.index];
    CellPos from{piece.x, piece.y};
    piece.x = move.x;
    piece.y = move.y;
    game->board.Set(move.x, move.y, static_cast<std::uint8_t>(number));
    game->board.Set(from.x, from.y, CELL_EMPTY);
}

bool Player::HasWon() const
{
    for (std::int32_t i = 0; i < pieceCount; ++i)
        if (!IsTarget({pieces[i].x, pieces[i].y}))
            return false;
    return true;
}

std::int32_t Player::PieceAt(CellPos square) const
{
    for (std::int32_t i = 0; i < pieces.length; ++i)
        if (pieces[i].x == square.x && pieces[i].y == square.y)
            return i;
    return -1;
}

bool Player::IsTarget(CellPos square) const
{
    return number > 0 && game->targetLayout.Get(square.x, square.y) == static_cast<std::uint8_t>(number);
}

bool Player::PlayComputerMove()
{
    search.MakeMove();
    return true;
}

CellPos Centroid(const SlotArray& squares)
{
    if (squares.length == 0)
        return {0, 0};
    std::int32_t sumX = 0;
    std::int32_t sumY = 0;
    for (std::int32_t i = 0; i < squares.length; ++i) {
        sumX += squares[i].x;
        sumY += squares[i].y;
    }
    // Integer division drops the fraction: x values 1, 2 and 2 give 5 / 3 = 1.
    return {sumX / squares.length, sumY / squares.length};
}
