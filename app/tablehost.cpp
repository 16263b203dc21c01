/*
 * Runs a table server inside the window's process and keeps what others need to reach it. Start
 * builds the server, opens one table and derives every way in from a single seatless invite: links
 * for the other remote seats, a loopback target for this window. Reseat changes who holds a seat
 * and mends the links, tokens and own target to match, while Invites filters the links against the
 * live table. Queries go through the server pointer, so after Stop they answer empty or null.
 */
#include "tablehost.h"

#include "net/certificate.h"
#include "net/lanannounce.h"
#include "net/tableserver.h"

#include <QHostInfo>
#include <QNetworkInterface>

#include <algorithm>

namespace {

// Where others reach an address that listens everywhere: the first address of the LAN, else the host's name.
QString ReachableHost(const QHostAddress& listening)
{
    if (!listening.isEqual(QHostAddress::Any, QHostAddress::TolerantConversion) && listening != QHostAddress::AnyIPv4 &&
        listening != QHostAddress::AnyIPv6)
        return listening.toString();
    // The first match in the system's order wins; with no such IPv4 address the host name has to
    // do.
    for (const QHostAddress& each : QNetworkInterface::allAddresses())
        if (each.protocol() == QAbstractSocket::IPv4Protocol && !each.isLoopback() && !each.isLinkLocal())
            return each.toString();
    return QHostInfo::localHostName();
}

}  // namespace

// Defaulted here because the header only forward-declares the types its unique_ptr members
// destroy.
TableHost::TableHost() = default;
TableHost::~TableHost()
{
    Stop();
}

std::optional<TableHost::Hosted> TableHost::Start(const TableSetup& setup, int ownSeat, const QString& tableName,
                                                  const QHostAddress& address, quint16 port, QString& why)
{
    // A table already hosted ends first, so a Start that fails leaves nothing hosted.
    Stop();
    std::optional<QSslConfiguration> tls;
    QString fingerprint;
    // Loopback goes without TLS, and its empty `tls` also skips the LAN announcement below.
    if (!address.isLoopback()) {
        const std::optional<Certificate> certificate = Certificate::OfHost(Certificate::HostFolder(), why);
        if (!certificate)
            return std::nullopt;
        tls = certificate->ServerConfiguration();
        fingerprint = certificate->Fingerprint();
    }
    ServerLimits limits;
    limits.computerAfterGrace = false;
    // Held locally until all has succeeded: an early return destroys it and Hosting() stays false.
    auto serving = std::make_unique<TableServer>(limits);
    if (!serving->Listen(address, port, tls, why))
        return std::nullopt;
    const std::optional<TableServer::Opened> opened = serving->Open(setup, why);
    if (!opened)
        return std::nullopt;

    Hosted hosted;
    const QString host = ReachableHost(address);
    hosted.where = QStringLiteral("%1://%2:%3").arg(tls ? "wss" : "ws", host).arg(serving->Port());
    // Must be filled before OwnWay and InviteOf run, as both copy it. The port is the server's own
    // answer, since `port` may be 0.
    invite = {};
    invite.host = host.toStdString();
    invite.port = serving->Port();
    invite.table = opened->id.toStdString();
    invite.fingerprint = fingerprint.toStdString();
    hosted.watch = OwnWay(0, {});
    tokens.clear();
    // With remote seats 1, 2 and 3 and `ownSeat` 2, seat 2 becomes `own`, and 1 and 3 get invites,
    // so two seats are announced free.
    for (const auto& [seat, token] : opened->tokens) {
        if (seat == ownSeat) {
            hosted.own = OwnWay(seat, token);
        } else {
            hosted.invites.emplace_back(seat, InviteOf(seat, token));
            tokens[seat] = token;
        }
    }
    if (tls) {
        announce = std::make_unique<LanAnnounce>();
        announced = {};
        announced.name = tableName.left(LanTable::MAX_NAME_BYTES);
        announced.table = opened->id;
        announced.port = serving->Port();
        // Counted from the invites because Held() finds no table until `server` is set below.
        announced.freeSeats = int(hosted.invites.size());
        announced.fingerprint = fingerprint;
        announce->Announce(announced);
        // A seat taken, by invite or claim, is no longer offered on the LAN.
        QObject::connect(serving.get(), &TableServer::SeatJoined, serving.get(), [this] { Announce(); });
    }
    server = std::move(serving);
    tableId = opened->id;
    served = hosted;
    return hosted;
}

QString TableHost::InviteOf(int seat, const QByteArray& token) const
{
    Invite seated = invite;
    seated.seat = seat;
    seated.token = token.toStdString();
    return QString::fromStdString(seated.Format());
}

// This window comes in by loopback, pinning the same certificate.
JoinTarget TableHost::OwnWay(int seat, const QByteArray& token) const
{
    Invite local = invite;
    local.host = "127.0.0.1";
    local.seat = seat;
    local.token = token.toStdString();
    return JoinTarget::FromInvite(local);
}

void TableHost::Announce()
{
    const Table* held = Held();
    if (announce == nullptr || held == nullptr)
        return;
    announced.freeSeats = held->FreeSeats();
    announce->Announce(announced);
}

const Table* TableHost::Held() const
{
    return server ? server->Find(tableId) : nullptr;
}

std::vector<std::pair<int, QString>> TableHost::Invites() const
{
    std::vector<std::pair<int, QString>> working;
    const Table* held = Held();
    if (!served || held == nullptr)
        return working;
    // A link stays in `served` after its seat is claimed; it is left out here once the table no
    // longer admits its token.
    for (const auto& [seat, link] : served->invites)
        if (const auto token = tokens.find(seat); token != tokens.end() && held->Admits(seat, token->second))
            working.emplace_back(seat, link);
    return working;
}

bool TableHost::Reseat(int seat, const TableSeat& kind, bool own, QString& why)
{
    if (!server || !served) {
        why = QStringLiteral("no table is hosted");
        return false;
    }
    // The table decides first; a refusal returns before any bookkeeping here has changed.
    const auto reseated = server->Reseat(tableId, seat, kind);
    if (const auto* refusal = std::get_if<Table::Refusal>(&reseated)) {
        why = refusal->message;
        return false;
    }
    const QByteArray& token = std::get<QByteArray>(reseated);
    std::vector<std::pair<int, QString>>& invites = served->invites;
    // The seat's old link, token and own target all go before a new one is added, so no seat is
    // listed twice.
    invites.erase(std::remove_if(invites.begin(), invites.end(), [&](const auto& each) { return each.first == seat; }),
                  invites.end());
    tokens.erase(seat);
    if (OwnSeat() == seat)
        served->own.reset();
    if (kind.remote && own) {
        served->own = OwnWay(seat, token);
    } else if (kind.remote) {
        // Keeps the links in seat order: seat 2 put back among 1, 3 and 4 goes before 3, and a
        // highest seat goes to the end.
        const auto after = std::find_if(invites.begin(), invites.end(),
                                        [&](const auto& each) { return each.first > seat; });
        invites.insert(after, {seat, InviteOf(seat, token)});
        tokens[seat] = token;
    }
    Announce();
    return true;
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

// May be called repeatedly, hosting or not. The announcer goes before the server closes, so a seat
// signal during Close announces nothing.
void TableHost::Stop()
{
    served.reset();
    tokens.clear();
    announce.reset();
    if (server) {
        server->Close(QStringLiteral("the host has closed the table"));
        server.reset();
    }
}
