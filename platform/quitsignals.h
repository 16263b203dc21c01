#pragma once

#include <QObject>

class QSocketNotifier;

// TERM, HUP and INT reach the program through Qt's event loop as Received:
// the signal handler only writes a byte to a pipe, and a socket notifier on
// the pipe's other end emits the Qt signal. One object at a time; while it
// lives the signals no longer end the process on their own.
class QuitSignals : public QObject {
    Q_OBJECT

public:
    explicit QuitSignals(QObject* parent = nullptr);
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;
    // The signals end the process again, as they did before.
    ~QuitSignals() override;

signals:
    void Received();

private:
    void Drain();

    int readEnd = -1;
    QSocketNotifier* notifier = nullptr;
};
