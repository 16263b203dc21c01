#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A machine of its own for the DNS-SD tests: a system bus of its own and an
// avahi-daemon on it, in network and mount namespaces of their own, so that
// neither the machine's network nor its daemons are touched. The daemon sees
// only loopback, or one end of a link to another such host.
class LanHost {
public:
    // Why such hosts cannot be made here; empty when they can.
    static QString WhyNot();
    // A link between two hosts whose daemons run, made for them with their
    // ends named; false with `why` set when none can be made.
    static bool Link(LanHost& a, LanHost& b, QString& why);

    // With `linkEnd`, the daemon uses that end of a link alone, without it loopback.
    explicit LanHost(const QString& hostName, const QString& linkEnd = QString());
    LanHost(const LanHost&) = delete;
    LanHost& operator=(const LanHost&) = delete;
    ~LanHost();

    // The address of its system bus, for DBUS_SYSTEM_BUS_ADDRESS; the bus runs from the start.
    QByteArray BusAddress() const;
    // Starts the daemon; false, with what it said, when it does not come up.
    bool StartDaemon(QString& why);
    QString HostName() const { return hostName; }
    QString Address() const { return address; }

private:
    QString hostName;
    QString link;  // the link's end in this host; empty for loopback alone
    QString address;
    QTemporaryDir folder;
    QProcess bus;
    QProcess daemon;
};
