#pragma once

#include "strongrunner.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <thread>

// The strong computer thinking on a thread of its own, so that the window
// goes on painting and answering while it does, and a server goes on
// playing its other tables.
//
// The turn driver loads the position on the owner's thread, and Run
// searches it on a worker; the worker's last act posts the result back to
// the owner's event loop. Every Run takes a new ticket; Cancel stops the
// worker through the search's cancel flag, joins it and moves the ticket on,
// so an answer already posted finds its ticket stale and is dropped. Only one
// search runs at a time, and the search object is touched by one thread at a
// time: by the worker between Run and its join, else by the owner's thread.
class BackgroundSearch : public StrongRunner {
public:
    BackgroundSearch() = default;
    BackgroundSearch(const BackgroundSearch&) = delete;
    BackgroundSearch& operator=(const BackgroundSearch&) = delete;
    ~BackgroundSearch() override;

    // The answer comes on the calling thread's event loop, unless cancelled first.
    void Run(StrongSearch& search, const StrongSearch::Limits& limits, Done done) override;
    void Cancel() override;
    bool Running() const override { return worker.joinable(); }

private:
    void Finish(std::uint64_t ticket, const StrongSearch::Result& result, const Done& done);

    std::thread worker;
    std::atomic<bool> cancel{false};
    std::uint64_t ticket = 0;  // of the search whose answer is awaited
    QObject receiver;          // its posted answers die with it
};
