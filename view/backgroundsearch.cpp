/*
 * Runs a strong search on a worker thread and brings its result back through a queued Qt call. A
 * search counts as running while its thread is joinable, so it stays so after the worker is done,
 * until Finish or Cancel joins it.
 */
#include "backgroundsearch.h"

#include <QMetaObject>

BackgroundSearch::~BackgroundSearch()
{
    // Destroying a joinable std::thread ends the program, and the worker still uses the members.
    Cancel();
}

bool BackgroundSearch::Start(const CGame& game, const StrongSearch::Limits& limits, Answer answer)
{
    if (Running() || !search.Load(game))
        return false;
    // Stays set after a Cancel and would stop the new search at once.
    cancel.store(false);
    StrongSearch::Limits bounded = limits;
    bounded.cancel = &cancel;
    const std::uint64_t issued = ++ticket;
    const PositionStamp searched = StampPosition(game);
    worker = std::thread([this, bounded, issued, searched, answer = std::move(answer)] {
        const StrongSearch::Result result = search.Search(bounded);
        QMetaObject::invokeMethod(
            &receiver, [this, issued, result, searched, answer] { Finish(issued, result, searched, answer); },
            Qt::QueuedConnection);
    });
    return true;
}

void BackgroundSearch::Cancel()
{
    if (!Running())
        return;
    cancel.store(true);
    worker.join();
    ++ticket;
}

void BackgroundSearch::Forget()
{
    Cancel();
    search.Forget();
}

void BackgroundSearch::Recall(const CGame& game)
{
    Cancel();
    search.Recall(game);
}

void BackgroundSearch::Finish(std::uint64_t issued, const StrongSearch::Result& result, const PositionStamp& searched,
                              const Answer& answer)
{
    if (issued != ticket || !Running())
        return;
    // The worker posted this as its last act: joining it is immediate.
    worker.join();
    // Called after the join, so the taker may start another search from within it.
    answer(result, searched);
}
