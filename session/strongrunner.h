#pragma once

#include "ai/strongsearch.h"

#include <functional>

// Where the strong computer's search runs: a worker thread in the window and
// at a server, so that they go on painting, answering and serving, or none,
// the search then being a plain call. The turn driver loads the search on its own thread first.
class StrongRunner {
public:
    using Done = std::function<void(const StrongSearch::Result&)>;

    virtual ~StrongRunner() = default;

    // Searches `search`, already loaded, and gives `done` its result on the
    // caller's thread, unless cancelled first; `search` is the runner's until then.
    virtual void Run(StrongSearch& search, const StrongSearch::Limits& limits, Done done) = 0;
    // Stops a running search and drops its answer; returns once it has ended.
    virtual void Cancel() = 0;
    virtual bool Running() const = 0;
};
