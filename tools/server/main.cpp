/*
 * Starts the table server, or a front in its place, from the command line. The options are checked
 * and the maps read before anything listens, so a mistake there ends the program with a message
 * and a status. The server then listens, opens a table for each setup and prints the seats'
 * invites. While the event loop runs, signal handlers keep the directory entries renewed, write
 * the records of ended games and close the server on a quit signal.
 */
#include "serveroptions.h"

#include "net/tabledirectory.h"
#include "net/tablefront.h"
#include "net/tableserver.h"
#include "platform/quitsignals.h"
#include "platform/wholefile.h"

#include <QCoreApplication>
#include <QHostInfo>
#include <QSslCertificate>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int EXIT_REFUSED = 1;
constexpr int EXIT_USAGE = 2;
constexpr int CLOSING_MS = 300;  // for the clients to hear that the server closes
// A table's entry in the directory lives this long unless its server renews it, as it does this often.
constexpr int DIRECTORY_SECONDS = 60;
// A third of the entry's life: renewals fall at 20 and 40 seconds, so one that fails still leaves
// another before the entry runs out at 60.
constexpr int RENEW_MS = 20'000;
constexpr const char* GLIB_DISPATCHER_SWITCH = "QT_NO_GLIB";

// Prints the reason and returns the exit status, so that main can refuse and leave in one
// statement.
int Refused(const std::string& what, const std::string& why)
{
    std::fprintf(stderr, "%s: %s\n", what.c_str(), why.c_str());
    return EXIT_REFUSED;
}

// The host an invite names: the address listened at, or this machine's name when that is every address.
QString InviteHost(const QHostAddress& address, const std::string& given)
{
    if (address == QHostAddress::Any || address == QHostAddress::AnyIPv4 || address == QHostAddress::AnyIPv6)
        return QHostInfo::localHostName();
    // The brackets keep the colons of an IPv6 address apart from the one before the port, as in
    // [::1]:7000.
    if (address.protocol() == QAbstractSocket::IPv6Protocol)
        return '[' + address.toString() + ']';
    // The host as it was typed, so localhost stays localhost in the invite.
    return QString::fromStdString(given);
}

}  // namespace

int main(int argc, char** argv)
{
    ServerOptions options;
    if (const std::string why = ParseServerOptions(argc, argv, options); !why.empty()) {
        std::fprintf(stderr, "tessera-server: %s\n", why.c_str());
        return EXIT_USAGE;
    }
    if (options.help) {
        std::printf("%s\n%s", SERVER_USAGE, SERVER_HELP);
        return EXIT_SUCCESS;
    }
    if (options.version) {
        std::printf("tessera-server %s\n", TESSERA_VERSION);
        return EXIT_SUCCESS;
    }
    // Qt's own event dispatcher, not GLib's: that one walks a list of every
    // socket each time one's write notifier is turned off, after each write,
    // which with thousands of connections costs more than the moves themselves.
    if (!qEnvironmentVariableIsSet(GLIB_DISPATCHER_SWITCH))
        qputenv(GLIB_DISPATCHER_SWITCH, "1");
    // The dispatcher is chosen while the application object is set up, so the variable has to be
    // in place before this line. A value already set by the user is left alone.
    QCoreApplication app(argc, argv);
    // Parses a literal address and looks up no names; other text leaves it null. That is why
    // localhost is translated by hand below and any other name is refused.
    QHostAddress address(QString::fromStdString(options.host));
    if (options.host == "localhost")
        address = QHostAddress::LocalHost;
    if (address.isNull()) {
        std::fprintf(stderr, "tessera-server: --listen needs an IP address, not %s\n", options.host.c_str());
        return EXIT_USAGE;
    }
    std::vector<TableSetup> setups;
    for (const ServerOptions::TableArgument& table : options.tables) {
        TableSetup setup;
        if (const std::string why = setup.map.Read(table.map); !why.empty())
            return Refused(table.map, why);
        setup.mapPath = table.map;
        setup.diagonal = options.diagonal;
        setup.claimable = options.claimable;
        setup.seats = table.seats;
        // Without --seats each of the map's players gets a default seat. A list that was given
        // must match the map exactly: three seats for a map of four players are refused.
        if (setup.seats.empty())
            setup.seats.assign(std::size_t(setup.map.playerCount), TableSeat{});
        if (std::int32_t(setup.seats.size()) != setup.map.playerCount)
            return Refused(table.map, "the map has " + std::to_string(setup.map.playerCount) + " players, --seats " +
                                          std::to_string(setup.seats.size()));
        setups.push_back(std::move(setup));
    }

    // Stays null without a directory host, and the code below takes that to mean that tables are
    // not announced. Declared before the server, so it outlives the server whose handlers use it.
    std::unique_ptr<TableDirectory> directory;
    if (!options.directoryHost.empty())
        directory = std::make_unique<TableDirectory>(QString::fromStdString(options.directoryHost),
                                                     options.directoryPort);
    ServerLimits limits;
    limits.graceMs = options.graceSeconds * 1000;
    limits.maxTables = options.maxTables;
    limits.connectionsPerAddress = options.perAddress;
    // A front opens no tables of its own and returns from this branch before a TableServer is
    // made. It dereferences the directory, so this mode must come with a directory host.
    if (options.front) {
        TableFront front(limits, *directory);
        QString why;
        if (!front.Listen(address, options.port, why))
            return Refused("tessera-server", "cannot listen at " + options.host + ":" + std::to_string(options.port) +
                                                 ": " + why.toStdString());
        std::printf("listening on ws://%s:%d\n", options.host.c_str(), front.Port());
        // Output to a pipe or a file is held back in a buffer, and the loop below may run for
        // days; without the flush whoever waits for this line would not see it.
        std::fflush(stdout);
        QuitSignals quit;
        QObject::connect(&quit, &QuitSignals::Received, &app, &QCoreApplication::quit);
        app.exec();
        return EXIT_SUCCESS;
    }
    TableServer server(limits);
    // Stays empty without a certificate, and the server then speaks plain ws instead of wss.
    std::optional<QSslConfiguration> tls;
    QString fingerprint;
    if (!options.certificate.empty()) {
        QSslConfiguration configuration;
        QString why;
        if (!TableServer::LoadTls(QString::fromStdString(options.certificate), QString::fromStdString(options.key),
                                  configuration, why))
            return Refused("tessera-server", why.toStdString());
        // The SHA-256 digest of the certificate as 64 hex digits, which goes into each invite as
        // fp so that it names the certificate to expect.
        fingerprint = QString::fromLatin1(configuration.localCertificate().digest(QCryptographicHash::Sha256).toHex());
        tls = configuration;
    }
    QString why;
    if (!server.Listen(address, options.port, tls, why))
        return Refused("tessera-server", "cannot listen at " + options.host + ":" + std::to_string(options.port) +
                                             ": " + why.toStdString());
    const QString host = options.publicHost.empty() ? InviteHost(address, options.host)
                                                    : QString::fromStdString(options.publicHost);
    // Host and port go together: a public host brings its public port, otherwise the port is the
    // one the server reports after listening. Hence this comes after Listen.
    const quint16 invitePort = options.publicHost.empty() ? server.Port() : options.publicPort;
    const QString where = (address.protocol() == QAbstractSocket::IPv6Protocol ? '[' + address.toString() + ']'
                                                                               : address.toString()) +
                          ':' + QString::number(server.Port());
    std::printf("listening on %s://%s\n", tls ? "wss" : "ws", where.toUtf8().constData());
    for (const TableSetup& setup : setups) {
        const std::optional<TableServer::Opened> opened = server.Open(setup, why);
        if (!opened)
            return Refused("tessera-server", why.toStdString());
        // One invite for each seat that was given a token. Opening a table makes the tokens, so
        // the invites cannot be printed earlier.
        for (const auto& [seat, token] : opened->tokens) {
            // Each arg call fills the lowest numbered marker left, so the calls must keep the
            // order of host, port, table, seat and token.
            QString invite = QStringLiteral("tessera://%1:%2/%3?seat=%4&token=%5")
                                 .arg(host)
                                 .arg(invitePort)
                                 .arg(opened->id)
                                 .arg(seat)
                                 .arg(QString::fromLatin1(token));
            if (!fingerprint.isEmpty())
                invite += QStringLiteral("&fp=") + fingerprint;
            std::printf("seat %d: %s\n", seat, invite.toUtf8().constData());
        }
    }
    std::fflush(stdout);

    // Where a front finds this server's tables: renewed while they live, gone when they close.
    const QString own = QStringLiteral("%1://%2").arg(tls ? "wss" : "ws", where);
    // Declared outside the block below, so that it lives on while the event loop runs.
    QTimer renew;
    if (directory) {
        const auto putAll = [&] {
            for (const QString& id : server.TableIds())
                directory->Put(id, own, DIRECTORY_SECONDS);
        };
        // The timer first fires after a full interval, so without this call the tables would be
        // missing from the directory for the first 20 seconds.
        putAll();
        QObject::connect(&renew, &QTimer::timeout, &server, putAll);
        renew.start(RENEW_MS);
        // Removes the entry at once instead of leaving it to run out, which could take up to 60
        // seconds.
        QObject::connect(&server, &TableServer::TableClosed, &server,
                         [&](const QString& id) { directory->Remove(id); });
    }
    if (!options.records.empty()) {
        QObject::connect(
            &server, &TableServer::TableEnded, &server,
            [&](const QString& id, const QString& record) {
                // Named after the table: table abc goes to abc.tessera in the records directory. A
                // failed write is only reported, and the server goes on with its other tables.
                const std::string path = options.records + "/" + id.toStdString() + ".tessera";
                std::string failure;
                if (!WriteWholeFile(path, record.toStdString(), failure))
                    Refused(path, "cannot be written: " + failure);
            });
    }
    QuitSignals quit;
    QObject::connect(&quit, &QuitSignals::Received, &server, [&] {
        server.Close(QStringLiteral("the server is shutting down"));
        if (directory)
            for (const QString& id : server.TableIds())
                directory->Remove(id);
        // The loop has to run a little longer, since the closing messages are sent from it;
        // quitting at once would drop them.
        QTimer::singleShot(CLOSING_MS, &app, &QCoreApplication::quit);
    });
    app.exec();
    return EXIT_SUCCESS;
}
