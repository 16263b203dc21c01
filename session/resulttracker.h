#pragma once

#include "resultline.h"

#include <chrono>
#include <optional>

class CGame;

// Follows the game in a window and gives its result line once: when it is
// won, when the player to move has no move, or when it is left part-way.
class ResultTracker {
public:
    using Clock = std::chrono::system_clock;

    // A game starts on the board: the last one is forgotten.
    void Start(Clock::time_point now);
    // A game taken over part-way, from a record: timed from now, and one that
    // had already ended gives no line, now or when it is left.
    void Resume(const CGame& game, Clock::time_point now);
    // After any move or change of the game: the line of a game that has just ended.
    std::optional<ResultLine> Observe(const CGame& game, Clock::time_point now);
    // The game is left: its line when moves were made and it had not ended.
    std::optional<ResultLine> GiveUp(const CGame& game, Clock::time_point now);

private:
    ResultLine LineOf(const CGame& game, Clock::time_point now, ResultLine::End end, std::int32_t player);

    Clock::time_point started;
    bool recorded = true;  // nothing to record before the first start
};
