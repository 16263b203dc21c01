#include "tablehost.h"

#include "net/certificate.h"
#include "net/invite.h"
#include "net/lanannounce.h"
#include "net/tableserver.h"

#include <QHostInfo>
#include <QNetworkInterface>

namespace {

// Where others reach an address that listens everywhere: the first address of the LAN, else the host's name.
QString ReachableHost(const QHostAddress& listening)
{
    if (!listening.isEqual(QHostAddress::Any, QHostAddress::TolerantConversion) && listening != QHostAddress::AnyIPv4 &&
        listening != QHostAddress::AnyIPv6)
        return listening.toString();
    for (const QHostAddress& each : QNetworkInterface::allAddresses())
        if (each.protocol() == QAbstractSocket::IPv4Protocol && !each.isLoopback() && !each.isLinkLocal())
            return each.toString();
    return QHostInfo::localHostName();
}

}  // namespace

TableHost::TableHost() = default;
TableHost::~TableHost()
{
    Stop();
}

std::optional<TableHost::Hosted> TableHost::Start(const TableSetup& setup, int ownSeat, const QString& tableName,
                                                  const QHostAddress& address, quint16 port, QString& why)
{
    Stop();
    std::optional<QSslConfiguration> tls;
    QString fingerprint;
    if (!address.isLoopback()) {
        const std::optional<Certificate> certificate = Certificate::OfHost(Certificate::HostFolder(), why);
        if (!certificate)
            return std::nullopt;
        tls = certificate->ServerConfiguration();
        fingerprint = certificate->Fingerprint();
    }
    ServerLimits limits;
    limits.computerAfterGrace = false;
    auto serving = std::make_unique<TableServer>(limits);
    if (!serving->Listen(address, port, tls, why))
        return std::nullopt;
    const std::optional<TableServer::Opened> opened = serving->Open(setup, why);
    if (!opened)
        return std::nullopt;

    Hosted hosted;
    const QString host = ReachableHost(address);
    hosted.where = QStringLiteral("%1://%2:%3").arg(tls ? "wss" : "ws", host).arg(serving->Port());
    Invite invite;
    invite.host = host.toStdString();
    invite.port = serving->Port();
    invite.table = opened->id.toStdString();
    invite.fingerprint = fingerprint.toStdString();
    // This window comes in by loopback, pinning the same certificate.
    Invite local = invite;
    local.host = "127.0.0.1";
    hosted.watch = JoinTarget::FromInvite(local);
    for (const auto& [seat, token] : opened->tokens) {
        invite.seat = seat;
        invite.token = token.toStdString();
        if (seat == ownSeat) {
            local.seat = seat;
            local.token = invite.token;
            hosted.own = JoinTarget::FromInvite(local);
        } else {
            hosted.invites.emplace_back(seat, QString::fromStdString(invite.Format()));
        }
    }
    if (tls) {
        announce = std::make_unique<LanAnnounce>();
        LanTable table;
        table.name = tableName.left(LanTable::MAX_NAME_BYTES);
        table.table = opened->id;
        table.port = serving->Port();
        table.freeSeats = int(hosted.invites.size());
        table.fingerprint = fingerprint;
        announce->Announce(table);
        // A seat taken, by invite or claim, is no longer offered on the LAN.
        const QString id = opened->id;
        QObject::connect(serving.get(), &TableServer::SeatJoined, serving.get(), [this, id, table] {
            const Table* held = server ? server->Find(id) : nullptr;
            if (announce == nullptr || held == nullptr)
                return;
            LanTable now = table;
            now.freeSeats = held->FreeSeats();
            announce->Announce(now);
        });
    }
    server = std::move(serving);
    tableId = opened->id;
    served = hosted;
    return hosted;
}

std::vector<int> TableHost::PastGrace() const
{
    return server ? server->PastGrace(tableId) : std::vector<int>{};
}

void TableHost::GiveToComputer(int seat)
{
    if (server)
        server->GiveToComputer(tableId, seat);
}

void TableHost::Stop()
{
    served.reset();
    announce.reset();
    if (server) {
        server->Close(QStringLiteral("the host has closed the table"));
        server.reset();
    }
}
