#pragma once

#include "strongrunner.h"

#include "ai/easysearch.h"
#include "ai/strongsearch.h"
#include "engine/positionstamp.h"

#include <functional>
#include <memory>

class CGame;

// Chooses and plays the computer's moves, for the window and the self-play
// tool alike, each level by the search its row of SEAT_CHOICES names: the
// easy one or the player's own search at once, or the strong search through a
// runner (without one, a plain call). The strong search's memory of the layouts seen is the
// driver's: forgotten for a game started afresh, recalled for a game read whole.
class TurnDriver {
public:
    using Answer = std::function<void(const StrongSearch::Result& result, const PositionStamp& searched)>;
    enum class Started { NONE, PLAYED, SEARCHING };

    explicit TurnDriver(std::unique_ptr<StrongRunner> runner = nullptr);
    TurnDriver(const TurnDriver&) = delete;
    TurnDriver& operator=(const TurnDriver&) = delete;
    ~TurnDriver();

    // Whether a computer is to move in a game still in play.
    static bool ComputerToMove(const CGame& game);
    // The move of the computer to move: played at once by the easy or the
    // player's own search; by the strong search searched, and `answer` gets the result
    // with the stamp of the position searched, for it to play. NONE when no computer is to
    // move, a search is already running or there is nothing to search.
    Started Move(CGame& game, const StrongSearch::Limits& limits, const Answer& answer);
    bool Thinking() const { return runner && runner->Running(); }
    // Stops the strong computer's thinking and drops its answer.
    void Cancel();
    // Cancels, and forgets the layouts seen.
    void Forget();
    // Cancels, and remembers what the strong searches of the game's history
    // saw; forgets when no seat plays at that level.
    void Recall(const CGame& game);

private:
    Started MoveStrong(CGame& game, const StrongSearch::Limits& limits, const Answer& answer);
    StrongSearch& Search();

    EasySearch easy;
    std::unique_ptr<StrongSearch> search;  // made for the first strong move or game recalled
    std::unique_ptr<StrongRunner> runner;  // last: it ends its search before the search goes
};
