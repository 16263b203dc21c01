#pragma once

#include "net/lantable.h"

#include <QProcess>
#include <QStringList>

// A run of tessera-lan-probe on a bus of the test's choosing, and what it printed.
class LanProbe {
public:
    LanProbe(const QByteArray& busAddress, const QStringList& arguments);
    LanProbe(const LanProbe&) = delete;
    LanProbe& operator=(const LanProbe&) = delete;
    // Ends the probe as its input closing does.
    ~LanProbe();

    void Tell(const QString& line);
    // The next line that starts with `start`, after the last one this gave,
    // waiting up to `ms` for it; empty when none came.
    QString WaitForLine(const QString& start, int ms);
    QStringList Lines();
    // Closes its input; whether it then ended of itself, with no error.
    bool Ends();

    // The table of a "found ..." line.
    static LanTable Found(const QString& line);

private:
    void Read();

    QProcess process;
    QStringList lines;
    QByteArray partial;
    qsizetype next = 0;
};
