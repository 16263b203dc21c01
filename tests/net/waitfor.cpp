/*
 * Checks the condition at once, then on a 5 ms timer inside a nested event loop.
 */
#include "waitfor.h"

#include <QEventLoop>
#include <QTimer>

namespace {

constexpr int POLL_MS = 5;

}  // namespace

bool WaitFor(const std::function<bool()>& done, int ms)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(POLL_MS);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    // Asked afresh, since the deadline may also have ended the loop.
    return done();
}
