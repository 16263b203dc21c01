/*
 * Lets Avahi's client wait for sockets and time-outs through Qt's event loop. The constructor
 * fills a table of function pointers, and Avahi asks for its watches and time-outs through it. A
 * watch pairs a socket with a read and a write notifier, a time-out wraps a single-shot timer, and
 * each lambda holds a plain pointer to its struct. The freeing functions therefore cut the
 * connections before they delete the struct, and leave the Qt objects to the event loop.
 */
#include "avahiqtpoll.h"

#include <QSocketNotifier>
#include <QTimer>
#include <sys/time.h>

#include <algorithm>

// A callback may free its own watch or time-out; nothing touches one after calling back.
struct AvahiWatch {
    int fd = -1;
    AvahiWatchCallback callback = nullptr;
    void* userdata = nullptr;
    AvahiWatchEvent happened = AvahiWatchEvent(0);
    QSocketNotifier* read = nullptr;
    QSocketNotifier* write = nullptr;
};

struct AvahiTimeout {
    AvahiTimeoutCallback callback = nullptr;
    void* userdata = nullptr;
    QTimer* timer = nullptr;
};

namespace {

constexpr qint64 MS_PER_SECOND = 1000;
constexpr qint64 US_PER_MS = 1000;

void CallBack(AvahiWatch* watch, AvahiWatchEvent event)
{
    // Set before the callback, which may ask for it through WatchGetEvents or free the watch.
    watch->happened = event;
    watch->callback(watch, watch->fd, event, watch->userdata);
}

void WatchUpdate(AvahiWatch* watch, AvahiWatchEvent events)
{
    watch->read->setEnabled((events & AVAHI_WATCH_IN) != 0);
    watch->write->setEnabled((events & AVAHI_WATCH_OUT) != 0);
}

AvahiWatch* WatchNew(const AvahiPoll*, int fd, AvahiWatchEvent events, AvahiWatchCallback callback, void* userdata)
{
    auto* watch = new AvahiWatch{fd, callback, userdata};
    watch->read = new QSocketNotifier(fd, QSocketNotifier::Read);
    watch->write = new QSocketNotifier(fd, QSocketNotifier::Write);
    QObject::connect(
        watch->read, &QSocketNotifier::activated, [watch] { CallBack(watch, AVAHI_WATCH_IN); });
    QObject::connect(watch->write, &QSocketNotifier::activated, [watch] { CallBack(watch, AVAHI_WATCH_OUT); });
    // A new notifier starts enabled, so this switches off a direction that was not asked for.
    WatchUpdate(watch, events);
    return watch;
}

AvahiWatchEvent WatchGetEvents(AvahiWatch* watch)
{
    return watch->happened;
}

// The notifiers may be the ones calling back just now.
void WatchFree(AvahiWatch* watch)
{
    for (QSocketNotifier* notifier : {watch->read, watch->write}) {
        notifier->setEnabled(false);
        // Disconnecting drops the lambda, so no later activation reaches the deleted watch.
        notifier->disconnect();
        notifier->deleteLater();
    }
    delete watch;
}

// `when` is a moment of the wall clock, as Avahi gives it; none stops the timer.
void TimeoutUpdate(AvahiTimeout* timeout, const timeval* when)
{
    if (when == nullptr) {
        timeout->timer->stop();
        return;
    }
    timeval now{};
    ::gettimeofday(&now, nullptr);
    const qint64 us = (qint64(when->tv_sec) - now.tv_sec) * MS_PER_SECOND * US_PER_MS + (when->tv_usec - now.tv_usec);
    // Rounds up so that part of a millisecond is not cut off: 1500 us gives (1500 + 999) / 1000 =
    // 2 ms. A moment already past gives 0, which fires as soon as the event loop runs again.
    timeout->timer->start(int(std::max<qint64>(0, (us + US_PER_MS - 1) / US_PER_MS)));
}

AvahiTimeout* TimeoutNew(const AvahiPoll*, const timeval* when, AvahiTimeoutCallback callback, void* userdata)
{
    auto* timeout = new AvahiTimeout{callback, userdata};
    timeout->timer = new QTimer;
    timeout->timer->setSingleShot(true);
    QObject::connect(timeout->timer, &QTimer::timeout, [timeout] { timeout->callback(timeout, timeout->userdata); });
    TimeoutUpdate(timeout, when);
    return timeout;
}

void TimeoutFree(AvahiTimeout* timeout)
{
    timeout->timer->stop();
    timeout->timer->disconnect();
    timeout->timer->deleteLater();
    delete timeout;
}

}  // namespace

AvahiQtPoll::AvahiQtPoll()
{
    api.userdata = this;
    api.watch_new = WatchNew;
    api.watch_update = WatchUpdate;
    api.watch_get_events = WatchGetEvents;
    api.watch_free = WatchFree;
    api.timeout_new = TimeoutNew;
    api.timeout_update = TimeoutUpdate;
    api.timeout_free = TimeoutFree;
}
