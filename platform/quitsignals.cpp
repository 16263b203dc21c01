/*
 * Carries quit signals from a signal handler to the event loop through a pipe. The constructor
 * opens the pipe before it sets the handlers, and the destructor resets the signals before it
 * closes the pipe, so the handler does not write to a closed end. If no pipe can be made, the
 * signals keep their earlier handling.
 */
#include "quitsignals.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> QUIT_SIGNALS = {SIGTERM, SIGHUP, SIGINT};

int writeEnd = -1;  // the handler's end of the pipe

extern "C" void OnQuitSignal(int)
{
    // The write may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a signal not yet read: this one adds nothing.
    [[maybe_unused]] const ssize_t written = write(writeEnd, &byte, 1);
    errno = saved;
}

}  // namespace

QuitSignals::QuitSignals(QObject* parent) : QObject(parent)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    readEnd = ends[0];
    writeEnd = ends[1];
    notifier = new QSocketNotifier(qintptr(readEnd), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &QuitSignals::Drain);
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int quit : QUIT_SIGNALS)
        sigaction(quit, &action, nullptr);
}

QuitSignals::~QuitSignals()
{
    if (readEnd < 0)
        return;
    for (const int quit : QUIT_SIGNALS)
        std::signal(quit, SIG_DFL);
    delete notifier;
    close(readEnd);
    close(writeEnd);
    writeEnd = -1;
}

void QuitSignals::Drain()
{
    char bytes[64];
    // The non-blocking read fails once the pipe is empty, so signals that came together give one
    // Received.
    while (read(readEnd, bytes, sizeof bytes) > 0) {
    }
    emit Received();
}
