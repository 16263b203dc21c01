#pragma once

#include "ai/strongsearch.h"
#include "engine/positionstamp.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

class CGame;

// The strong computer thinking on a thread of its own, so that the window
// goes on painting and answering while it does.
//
// Start loads the position on the caller's (the window's) thread and searches
// it on a worker; the worker's last act posts the result back to the window's
// event loop. Every Start takes a new ticket; Cancel stops the worker through
// the search's cancel flag, joins it and moves the ticket on, so an answer
// already posted finds its ticket stale and is dropped. The answer carries
// the stamp of the position searched, for its taker to check against the game. Only one search runs
// at a time, and the search object is touched by one thread at a time: by
// the worker between Start and its join, else by the window's thread.
class BackgroundSearch {
public:
    using Answer = std::function<void(const StrongSearch::Result&, const PositionStamp& searched)>;

    BackgroundSearch() = default;
    BackgroundSearch(const BackgroundSearch&) = delete;
    BackgroundSearch& operator=(const BackgroundSearch&) = delete;
    ~BackgroundSearch();

    // False while a search runs or when the game has nothing to search. The
    // answer comes on the calling thread's event loop, unless cancelled first.
    bool Start(const CGame& game, const StrongSearch::Limits& limits, Answer answer);
    // Stops a running search and drops its answer; returns once the worker has ended.
    void Cancel();
    // Cancels, and forgets the layouts seen, for a game that starts afresh.
    void Forget();
    // Cancels, and remembers what the searches of the game's history saw, for a game read whole.
    void Recall(const CGame& game);
    bool Running() const { return worker.joinable(); }

private:
    void Finish(std::uint64_t ticket, const StrongSearch::Result& result, const PositionStamp& searched,
                const Answer& answer);

    StrongSearch search;
    std::thread worker;
    std::atomic<bool> cancel{false};
    std::uint64_t ticket = 0;  // of the search whose answer is awaited
    QObject receiver;          // its posted answers die with it
};
