/*
 * Hands one search to a worker thread and brings its answer back through the event loop, where a
 * ticket decides whether that answer still counts.
 */
#include "backgroundsearch.h"

#include <QMetaObject>

BackgroundSearch::~BackgroundSearch()
{
    Cancel();
}

void BackgroundSearch::Run(StrongSearch& search, const StrongSearch::Limits& limits, Done done)
{
    cancel.store(false);
    StrongSearch::Limits bounded = limits;
    bounded.cancel = &cancel;
    const std::uint64_t issued = ++ticket;
    // Assigning to a thread that is still joinable ends the program, so the previous search must
    // be finished or cancelled before Run is called.
    worker = std::thread([this, &search, bounded, issued, done = std::move(done)] {
        const StrongSearch::Result result = search.Search(bounded);
        QMetaObject::invokeMethod(
            &receiver, [this, issued, result, done] { Finish(issued, result, done); }, Qt::QueuedConnection);
    });
}

void BackgroundSearch::Cancel()
{
    if (!Running())
        return;
    cancel.store(true);
    worker.join();
    ++ticket;
}

void BackgroundSearch::Finish(std::uint64_t issued, const StrongSearch::Result& result, const Done& done)
{
    if (issued != ticket || !Running())
        return;
    // The worker posted this as its last act: joining it is immediate.
    worker.join();
    done(result);
}
