#pragma once

#include <avahi-common/watch.h>

// The Avahi client's main loop is Qt's: its sockets are watched by socket
// notifiers and its time-outs are timers, so every callback of the client
// runs on the thread that made it, between Qt's own events.
class AvahiQtPoll {
public:
    AvahiQtPoll();
    AvahiQtPoll(const AvahiQtPoll&) = delete;
    AvahiQtPoll& operator=(const AvahiQtPoll&) = delete;

    const AvahiPoll* Api() const { return &api; }

private:
    AvahiPoll api{};
};
