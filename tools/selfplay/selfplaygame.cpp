#include "selfplaygame.h"

#include "engine/gamerecord.h"

#include <algorithm>

void MoveTimes::Add(std::chrono::nanoseconds took)
{
    ++moves;
    total += took;
    slowest = std::max(slowest, took);
}

void MoveTimes::Add(const MoveTimes& other)
{
    moves += other.moves;
    total += other.total;
    slowest = std::max(slowest, other.slowest);
}

SelfPlayGame::SelfPlayGame(std::FILE* output) : out(output)
{
    settings.playerKinds = {1, 1, 1, 1};
}

void SelfPlayGame::ApplyLevels(const SelfPlayOptions& options)
{
    for (std::int32_t j = 0; j < playerTotal; ++j)
        players[j].level = options.LevelOf(j);
}

void SelfPlayGame::SetSeatMover(std::int32_t seat, SeatMover mover)
{
    movers[std::size_t(seat)] = std::move(mover);
}

bool SelfPlayGame::Resume(std::string_view record, std::string& error)
{
    if (!ReadGameRecord(record, *this, error))
        return false;
    ApplyPlayerKinds({1, 1, 1, 1});
    moveCount = std::int32_t(history.Played());
    for (std::int32_t j = 0; j < playerTotal; ++j) {
        if (players[j].level == LEVEL_STRONG) {
            strong = std::make_unique<StrongSearch>();
            strong->Recall(*this);
            break;
        }
    }
    return true;
}

GameResult SelfPlayGame::Play(std::int32_t maxMoves)
{
    if (out != nullptr) {
        std::fprintf(out, "map %dx%d players %d pieces %d\n", board.width, board.height, settings.playerCount,
                     settings.piecesPerPlayer);
    }
    GameResult result;
    // A game resumed from a record may be over already.
    while (active == 1 && moveCount < maxMoves) {
        std::int32_t before = moveCount;
        PlayTurn();
        if (active == 1 && moveCount == before) {
            result = {GameResult::End::STUCK, currentNumber, moveCount};
            break;
        }
    }
    if (active == 0)
        result = {GameResult::End::WON, currentNumber, moveCount};
    if (result.end == GameResult::End::LIMIT)
        result.moves = moveCount;
    if (out == nullptr)
        return result;
    switch (result.end) {
    case GameResult::End::WON: std::fprintf(out, "won %d after %d moves\n", result.player, result.moves); break;
    case GameResult::End::STUCK: std::fprintf(out, "stuck %d after %d moves\n", result.player, result.moves); break;
    case GameResult::End::LIMIT: std::fprintf(out, "limit after %d moves\n", result.moves); break;
    }
    return result;
}

void SelfPlayGame::PlayTurn()
{
    const std::int32_t seat = currentNumber - 1;
    const auto start = std::chrono::steady_clock::now();
    if (const SeatMover& mover = movers[std::size_t(seat)]) {
        mover(*this);
    } else if (currentPlayer->level == LEVEL_STRONG) {
        if (!strong)
            strong = std::make_unique<StrongSearch>();
        PlayStrongMove(*this, *strong);
    } else {
        currentPlayer->PlayComputerMove();
    }
    times[std::size_t(seat)].Add(std::chrono::steady_clock::now() - start);
}

void SelfPlayGame::ShowCell(CellPos square, std::int32_t kind, std::int32_t value, std::int32_t)
{
    // Without path display a move shows its origin empty, then its destination.
    if (kind == KIND_EMPTY) {
        emptied = square;
    } else if (kind == KIND_PIECE) {
        ++moveCount;
        if (out != nullptr)
            std::fprintf(out, "%d %d,%d -> %d,%d\n", value, emptied.x, emptied.y, square.x, square.y);
    }
}
