/*
 * Drives one probe process: the constructor starts it on a given bus, Tell writes commands to its
 * input, and Read cuts its output into lines. Lines and WaitForLine both read through Read, so no
 * output is lost between them, but only WaitForLine moves the place up to which lines are used.
 */
#include "lanprobe.h"

#include "waitfor.h"

#include <QProcessEnvironment>

namespace {

constexpr int END_MS = 10000;
// As many as the probe's Described joins with '|'; the two change together.
constexpr int FOUND_FIELDS = 8;

}  // namespace

LanProbe::LanProbe(const QByteArray& busAddress, const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QString::fromUtf8(busAddress));
    process.setProcessEnvironment(environment);
    // Errors go to the test's own output, so they cannot mix with the lines read.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral(TESSERA_LAN_PROBE), arguments);
    process.waitForStarted();
}

LanProbe::~LanProbe()
{
    // Ends is tried first, and the kill is left for a probe that does not end well by itself.
    if (process.state() != QProcess::NotRunning && !Ends())
        process.kill();
    process.waitForFinished(END_MS);
}

void LanProbe::Tell(const QString& line)
{
    process.write((line + QLatin1Char('\n')).toUtf8());
    // Sends the bytes now, without needing an event loop.
    process.waitForBytesWritten();
}

void LanProbe::Read()
{
    partial += process.readAllStandardOutput();
    // Only whole lines are decoded, so a UTF-8 letter split between two reads stays intact.
    for (qsizetype end = partial.indexOf('\n'); end >= 0; end = partial.indexOf('\n')) {
        lines.append(QString::fromUtf8(partial.left(end)));
        partial.remove(0, end + 1);
    }
}

QStringList LanProbe::Lines()
{
    Read();
    return lines;
}

QString LanProbe::WaitForLine(const QString& start, int ms)
{
    QString match;
    WaitFor(
        [&] {
            Read();
            // Lines passed over are used up too: after a wait for "lost", an earlier "found" is
            // not given any more.
            for (; next < lines.size() && match.isEmpty(); ++next)
                if (lines[next].startsWith(start))
                    match = lines[next];
            return !match.isEmpty();
        },
        ms);
    return match;
}

bool LanProbe::Ends()
{
    process.closeWriteChannel();
    return process.waitForFinished(END_MS) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

LanTable LanProbe::Found(const QString& line)
{
    const QStringList fields = line.section(QLatin1Char(' '), 1).split(QLatin1Char('|'));
    LanTable table;
    // An empty line, as from a wait that ran out, has one field and gives an empty table.
    if (fields.size() != FOUND_FIELDS)
        return table;
    table.service = fields[0];
    table.name = fields[1];
    table.table = fields[2];
    table.host = fields[3];
    table.address = fields[4];
    table.port = quint16(fields[5].toUInt());
    table.freeSeats = fields[6].toInt();
    table.fingerprint = fields[7];
    return table;
}
