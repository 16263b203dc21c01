/*
 * Passes a game's events to the results tracker and the store: a line the tracker returns is
 * appended, and the kept record is rewritten or dropped.
 */
#include "gamesession.h"

#include "gamerecord.h"
#include "resultline.h"

#include "engine/cgame.h"

void GameSession::Started()
{
    results.Start(ResultTracker::Clock::now());
}

bool GameSession::Moved(const CGame& game)
{
    if (game.active == 0 || game.history.Played() == 0) {
        store.DropKept();
        return false;
    }
    return store.Keep(WriteGameRecord(game));
}

void GameSession::Over(const CGame& game)
{
    // Timed by the last move, before the winner's message.
    const std::optional<ResultLine> ended = results.Observe(game, ResultTracker::Clock::now());
    Append(ended);
    if (ended && ended->end == ResultLine::End::WON)
        store.DropKept();
}

void GameSession::Left(const CGame& game)
{
    Append(results.GiveUp(game, ResultTracker::Clock::now()));
}

bool GameSession::Take(CGame& game, const std::function<bool()>& read)
{
    // Kept so that a failed read can put the tracker back. GiveUp must look at the game before
    // `read` replaces it.
    const ResultTracker playing = results;
    const std::optional<ResultLine> left = results.GiveUp(game, ResultTracker::Clock::now());
    results = ResultTracker();
    if (!read()) {
        results = playing;
        return false;
    }
    // Written only after a good read; after a failed one the game is still in play.
    Append(left);
    results.Resume(game, ResultTracker::Clock::now());
    return true;
}

void GameSession::Append(const std::optional<ResultLine>& line)
{
    if (line)
        store.AppendResult(FormatResultLine(*line));
}
