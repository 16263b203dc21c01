/*
 * Builds a separate machine for a test out of child processes: a dbus-daemon started by the
 * constructor, then an avahi-daemon that StartDaemon runs in new network and mount namespaces. The
 * configuration files and the bus socket lie in the object's temporary folder, and the socket's
 * path there is the bus address. Link comes after both daemons run, since it reaches their
 * namespaces through their process ids. Failures are passed up as text, empty text meaning
 * success.
 */
#include "lanhost.h"

#include "waitfor.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <unistd.h>

namespace {

// Bounds each single wait here: for a program to finish, the bus socket to appear, more output
// from the daemon, or a process to stop.
constexpr int START_MS = 10000;
// StartDaemon looks for this text in the daemon's log to know that it is up.
constexpr const char* READY = "Server startup complete";
const QStringList PROGRAMS = {QStringLiteral("dbus-daemon"), QStringLiteral("avahi-daemon"), QStringLiteral("unshare"),
                              QStringLiteral("nsenter"), QStringLiteral("ip")};
const QStringList SYSTEM_PATHS = {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin"),
                                  QStringLiteral("/bin")};
const QString LINK_NET = QStringLiteral("10.77.0.%1");
constexpr int LINK_PREFIX = 24;
// Loopback up and a /run of the host's own, for the daemon's pid file and socket.
const QString HOST_SETUP = QStringLiteral("ip link set lo up && mount -t tmpfs tmpfs /run");

// The caller's PATH comes first, then the system folders, as a PATH may leave out the sbin ones.
// Empty when the program is in neither.
QString Program(const QString& name)
{
    const QString found = QStandardPaths::findExecutable(name);
    return found.isEmpty() ? QStandardPaths::findExecutable(name, SYSTEM_PATHS) : found;
}

// Runs a program to its end; what it said when it failed, else empty.
QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(Program(program), arguments);
    // Covers a program that did not start or finish in time, one that crashed and one that
    // returned an error. The text begins with the program's name, so a failure is not empty even
    // when the program said nothing.
    if (!process.waitForFinished(START_MS) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ") +
               QString::fromLocal8Bit(process.readAll()).trimmed() + process.errorString();
    return {};
}

// A bus that lets everyone own and call anything: the tests' own, for one daemon.
QByteArray BusConfiguration(const QString& socket)
{
    return QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
)")
        .arg(socket)
        .toUtf8();
}

// IPv4 alone keeps the addresses found in the one form the tests compare. The workstation entry is
// turned off so that the daemon adds no service of its own to what is browsed.
QByteArray DaemonConfiguration(const QString& hostName, const QString& linkEnd)
{
    QString text = QStringLiteral("[server]\nhost-name=%1\nuse-ipv4=yes\nuse-ipv6=no\nenable-dbus=yes\n").arg(hostName);
    // Without a link end no limit is needed: the new namespace holds nothing but loopback.
    if (!linkEnd.isEmpty())
        text += QStringLiteral("allow-interfaces=%1\n").arg(linkEnd);
    text += QStringLiteral("[wide-area]\nenable-wide-area=no\n[publish]\npublish-workstation=no\n");
    return text.toUtf8();
}

// Replaces what the file held. The file closes on return, so a program started next reads the
// bytes whole.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Asks first and kills only after START_MS without an end. A process that was not started, such as
// the daemon of a host that never got one, returns at once.
void Stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(START_MS))
        process.kill();
    process.waitForFinished(START_MS);
}

}  // namespace

QString LanHost::WhyNot()
{
    // The cheap checks come before the trial run, and root before the programs, as namespaces and
    // mounts need it.
    if (::geteuid() != 0)
        return QStringLiteral("the DNS-SD tests start avahi-daemon on a bus of their own and need root");
    for (const QString& program : PROGRAMS)
        if (Program(program).isEmpty())
            return program + QStringLiteral(" is not installed (scripts/install-deps installs it)");
    // What a host's start does, tried where it changes nothing.
    const QString refused = Run(QStringLiteral("unshare"), {QStringLiteral("-n"), QStringLiteral("-m"),
                                                            QStringLiteral("sh"), QStringLiteral("-c"), HOST_SETUP});
    // The namespaces of the trial go away with the shell that ran in them, so there is nothing to
    // undo.
    if (!refused.isEmpty())
        return QStringLiteral("network and mount namespaces cannot be made here: ") + refused;
    return {};
}

// The bus is started here and the daemon apart from it, so that a test can attach probes to a bus
// that has no daemon yet.
LanHost::LanHost(const QString& name, const QString& linkEnd) : hostName(name), link(linkEnd)
{
    // BusAddress builds the same path again; the two must stay alike.
    const QString socket = QDir(folder.path()).filePath(QStringLiteral("bus"));
    Write(QDir(folder.path()).filePath(QStringLiteral("bus.conf")), BusConfiguration(socket));
    // As root in a container it warns that it may not raise its file limit.
    bus.setStandardErrorFile(QProcess::nullDevice());
    // Without forking, the bus stays this QProcess's own child, which is what lets the destructor
    // stop it.
    bus.start(Program(QStringLiteral("dbus-daemon")),
              {QStringLiteral("--config-file=") + QDir(folder.path()).filePath(QStringLiteral("bus.conf")),
               QStringLiteral("--nofork"), QStringLiteral("--nopidfile")});
    // The socket's file is the sign that the bus is there. Without this wait a probe could try to
    // connect too early.
    WaitFor([&] { return QFile::exists(socket); }, START_MS);
}

LanHost::~LanHost()
{
    // The daemon is a client of the bus, so it stops first. The folder is removed after this body,
    // when nothing uses its files.
    Stop(daemon);
    Stop(bus);
}

QByteArray LanHost::BusAddress() const
{
    return "unix:path=" + QFile::encodeName(QDir(folder.path()).filePath(QStringLiteral("bus")));
}

// The daemon keeps its pid file and socket in /run/avahi-daemon, which a
// tmpfs of this namespace's own holds.
bool LanHost::StartDaemon(QString& why)
{
    const QString configuration = QDir(folder.path()).filePath(QStringLiteral("avahi-daemon.conf"));
    Write(configuration, DaemonConfiguration(hostName, link));
    // The shell takes the two arguments after the script as $0 and $1, so the paths need no
    // quoting inside it. Through exec the daemon takes over the process that unshare began, so
    // processId() is the daemon's own: Stop signals it and Link enters its namespace. The mkdir is
    // needed because the new tmpfs is empty.
    const QString script = HOST_SETUP + QStringLiteral(" && mkdir /run/avahi-daemon && "
                                                       "exec \"$0\" -f \"$1\" --no-drop-root --no-chroot --no-rlimits");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Passed on through unshare and the shell to the daemon, which then registers on this host's
    // bus and not the machine's.
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QString::fromUtf8(BusAddress()));
    daemon.setProcessEnvironment(environment);
    daemon.setProcessChannelMode(QProcess::MergedChannels);
    daemon.start(Program(QStringLiteral("unshare")),
                 {QStringLiteral("-n"), QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                  Program(QStringLiteral("avahi-daemon")), configuration});
    QByteArray said;
    // The output is gathered before it is searched, so a message split between two reads is still
    // seen. The wait gives up when the daemon exits or is silent for START_MS; that limit is for
    // each wait, not for the whole start.
    while (!said.contains(READY) && daemon.waitForReadyRead(START_MS))
        said += daemon.readAll();
    if (said.contains(READY))
        return true;
    why = QStringLiteral("avahi-daemon did not start: ") + QString::fromLocal8Bit(said + daemon.readAll());
    return false;
}

bool LanHost::Link(LanHost& a, LanHost& b, QString& why)
{
    // A process that does not run has the id 0, hence the need for both daemons to be up.
    const QString pidA = QString::number(a.daemon.processId());
    const QString pidB = QString::number(b.daemon.processId());
    // Both ends of the pair are made straight in the namespaces of the two daemons, named by
    // process id.
    why = Run(QStringLiteral("ip"), {QStringLiteral("link"), QStringLiteral("add"), a.link, QStringLiteral("netns"),
                                     pidA, QStringLiteral("type"), QStringLiteral("veth"), QStringLiteral("peer"),
                                     QStringLiteral("name"), b.link, QStringLiteral("netns"), pidB});
    int host = 1;
    for (LanHost* end : {&a, &b}) {
        end->address = LINK_NET.arg(host++);
        const QString pid = QString::number(end->daemon.processId());
        for (const QStringList& command :
             {QStringList{QStringLiteral("addr"), QStringLiteral("add"),
                          end->address + QLatin1Char('/') + QString::number(LINK_PREFIX), QStringLiteral("dev"),
                          end->link},
              QStringList{QStringLiteral("link"), QStringLiteral("set"), end->link, QStringLiteral("up")}}) {
            // After a failure the remaining commands are skipped, so `why` keeps the first reason
            // and is not overwritten.
            if (why.isEmpty())
                why = Run(QStringLiteral("nsenter"),
                          QStringList{QStringLiteral("-t"), pid, QStringLiteral("-n"), Program(QStringLiteral("ip"))} +
                              command);
        }
    }
    return why.isEmpty();
}
