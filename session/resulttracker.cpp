/*
 * Decides when a game yields its result line and builds that line from the game's state. The flag
 * `recorded` holds it to one line a game: Start clears it, Resume sets it for a game already over,
 * and LineOf sets it for both Observe and GiveUp. Games without a move made give no line.
 */
#include "resulttracker.h"

#include "engine/cgame.h"
#include "layoutdigest.h"

void ResultTracker::Start(Clock::time_point now)
{
    started = now;
    recorded = false;
}

void ResultTracker::Resume(const CGame& game, Clock::time_point now)
{
    started = now;
    recorded = game.currentPlayer != nullptr && game.history.Played() > 0 && game.Standing().Over();
}

std::optional<ResultLine> ResultTracker::Observe(const CGame& game, Clock::time_point now)
{
    if (recorded || game.currentPlayer == nullptr || game.history.Played() == 0)
        return std::nullopt;
    const GameStanding& how = game.Standing();
    if (!how.Over())
        return std::nullopt;
    return LineOf(game, now, how.end == GameStanding::End::WON ? ResultLine::End::WON : ResultLine::End::STUCK,
                  how.player);
}

std::optional<ResultLine> ResultTracker::GiveUp(const CGame& game, Clock::time_point now)
{
    // The standing is not looked at here, so Observe must have run after the last move for a
    // finished game to be kept out.
    if (recorded || game.currentPlayer == nullptr || game.history.Played() == 0)
        return std::nullopt;
    return LineOf(game, now, ResultLine::End::GIVEN_UP, 0);
}

ResultLine ResultTracker::LineOf(const CGame& game, Clock::time_point now, ResultLine::End end, std::int32_t player)
{
    recorded = true;
    ResultLine line;
    line.when = FormatResultTime(now);
    line.digest = LayoutDigest(game.startLayout, game.targetLayout);
    line.diagonal = game.settings.diagonalMoves != 0 ? 1 : 0;
    for (std::int32_t j = 0; j < game.playerTotal; ++j) {
        const Player& seat = game.players[j];
        line.seats.push_back(SeatIdOf(seat.isComputer, seat.level));
    }
    line.end = end;
    line.player = player;
    line.moves = std::int32_t(game.history.Played());
    // The system clock may be set back during a game; the time is then held at 0, since ParseCount
    // refuses a minus sign.
    line.milliseconds =
        std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::milliseconds>(now - started).count());
    line.mapName = game.settings.mapName;
    return line;
}
