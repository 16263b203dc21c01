/*
 * Runs a whole game with a computer in each seat and reports how it ended. Play repeats PlayTurn
 * until the game is over or the limit is reached; a turn goes to the seat's own mover if it has
 * one, otherwise to the turn driver. OnMovePlayed advances the move count that the limit is
 * checked against, apart from the history, which may be cleared after each turn.
 */
#include "selfplaygame.h"

#include "session/gamerecord.h"

#include <algorithm>

void MoveTimes::Add(std::chrono::nanoseconds took)
{
    ++moves;
    total += took;
    slowest = std::max(slowest, took);
}

// Merges two tallies: counts and totals add up, but the slowest is the larger of the two, so 3 ms
// and 5 ms give 5 ms.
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
    // Comes after the read, which brings in the record's own seats; a human seat left as it was
    // would have nobody to play it.
    ApplyPlayerKinds({1, 1, 1, 1});
    // Moves in the record count towards the limit: a game resumed at 150 with a limit of 200 plays
    // at most 50 more.
    moveCount = std::int32_t(history.Played());
    turns.Recall(*this);
    return true;
}

GameResult SelfPlayGame::Play(std::int32_t maxMoves)
{
    if (out != nullptr) {
        std::fprintf(out, "map %dx%d players %d pieces %d\n", board.width, board.height, settings.playerCount,
                     settings.piecesPerPlayer);
    }
    // A game resumed from a record may be over already.
    while (active == 1 && !Standing().Over() && moveCount < maxMoves)
        PlayTurn();
    // The limit is the result unless the standing says otherwise, so a win on the very last
    // allowed move still counts as a win.
    GameResult result{GameResult::End::LIMIT, 0, moveCount};
    if (Standing().Over()) {
        result.end = Standing().end == GameStanding::End::WON ? GameResult::End::WON : GameResult::End::STUCK;
        result.player = Standing().player;
    }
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
    // Taken before the move, because playing it can pass the turn on and the time would then be
    // booked to the next seat.
    const std::int32_t seat = currentNumber - 1;
    const auto start = std::chrono::steady_clock::now();
    if (const SeatMover& mover = movers[std::size_t(seat)])
        mover(*this);
    else
        turns.Move(*this, {}, [this](const StrongSearch::Result& result, const PositionStamp&) {
            ApplyStrongMove(*this, result);
        });
    if (!keepHistory)
        history.Clear(random);
    times[std::size_t(seat)].Add(std::chrono::steady_clock::now() - start);
}

void SelfPlayGame::OnMovePlayed(const MoveRecord& move)
{
    ++moveCount;
    if (out != nullptr)
        std::fprintf(out, "%d %d,%d -> %d,%d\n", move.mover, move.from.x, move.from.y, move.to.x, move.to.y);
}
