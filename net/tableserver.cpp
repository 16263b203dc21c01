/*
 * Runs game tables for WebSocket clients on one event loop. Accept makes a Peer for each
 * connection, Received checks each text and hands it to Join, Claim or the peer's table, and Seat
 * binds the peer to that table. What the table reports goes through its sink to Broadcast, and
 * ComputerDue keeps the computer seats playing after anything that may have made it their turn. A
 * timer started by Listen drives grace times, idle tables and pings. Connections end through Gone,
 * which alone frees a peer while the server lives.
 */
#include "tableserver.h"

#include "creditbucket.h"
#include "protocol.h"

#include "session/backgroundsearch.h"

#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>

namespace {

// Grace and idle times are looked at only on a tick, so they take effect up to about a quarter of
// a second late.
constexpr int TICK_MS = 250;
constexpr int PENDING_MOST = 4096;
constexpr int TABLE_ID_BYTES = 6;
constexpr const char* SERVER_NAME = "tessera-server";

QString NewTableId()
{
    // Two words are 8 random bytes, of which the first 6 are used: an id is 12 hex digits.
    std::array<quint32, 2> words{};
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words.data()), TABLE_ID_BYTES).toHex());
}

}  // namespace

// One connection's state, made in Accept. The socket's signal handlers hold it by bare pointer, so
// it must live until the disconnected signal, or until those handlers are cut off as in the
// destructor.
struct TableServer::Peer {
    QWebSocket* socket;
    QHostAddress address;
    CreditBucket messages;
    CreditBucket chat;
    // Runs from Accept until the peer is seated, and is null from then on. It is the socket's
    // child, so it goes with a socket that never joined.
    QTimer* handshake = nullptr;
    QString table;  // empty until joined
    int seat = 0;
    std::int64_t heard = 0;  // when it last sent anything, a pong included
};

TableServer::TableServer(const ServerLimits& serverLimits, QObject* parent) : QObject(parent), limits(serverLimits)
{
    // Now() reads this clock, so times are milliseconds since the server was made and mean nothing
    // outside it. The ticks wait for Listen.
    clock.start();
    ticks = new QTimer(this);
    ticks->setInterval(TICK_MS);
    connect(ticks, &QTimer::timeout, this, &TableServer::Tick);
}

TableServer::~TableServer()
{
    for (Peer* peer : std::as_const(peers)) {
        // Disconnected first: otherwise abort could call Gone, which would change peers during
        // this loop and delete the peer a second time.
        peer->socket->disconnect(this);
        peer->socket->abort();
        delete peer->socket;
        delete peer;
    }
}

bool TableServer::LoadTls(const QString& certificate, const QString& key, QSslConfiguration& tls, QString& error)
{
    const QList<QSslCertificate> chain = QSslCertificate::fromPath(certificate, QSsl::Pem);
    if (chain.isEmpty()) {
        error = certificate + ": no PEM certificate";
        return false;
    }
    QFile keyFile(key);
    if (!keyFile.open(QIODevice::ReadOnly)) {
        error = key + ": cannot be read";
        return false;
    }
    const QByteArray pem = keyFile.readAll();
    QSslKey privateKey;
    // QSslKey has to be told the algorithm and is null when the PEM holds another kind, so each is
    // tried until one fits.
    for (const QSsl::KeyAlgorithm algorithm : {QSsl::Rsa, QSsl::Ec, QSsl::Dsa}) {
        privateKey = QSslKey(pem, algorithm, QSsl::Pem);
        if (!privateKey.isNull())
            break;
    }
    if (privateKey.isNull()) {
        error = key + ": no PEM private key";
        return false;
    }
    tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificateChain(chain);
    tls.setPrivateKey(privateKey);
    // Clients are not asked for a certificate; the server only proves its own identity.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    return true;
}

bool TableServer::Listen(const QHostAddress& address, quint16 port, const std::optional<QSslConfiguration>& tls,
                         QString& error)
{
    server = new QWebSocketServer(QString::fromLatin1(SERVER_NAME), QWebSocketServer::NonSecureMode, this);
    server->setSupportedSubprotocols({QString::fromLatin1(protocol::SUBPROTOCOL)});
    server->setHandshakeTimeout(std::chrono::milliseconds(limits.handshakeMs));
    server->setMaxPendingConnections(PENDING_MOST);
    if (tls) {
        // TLS is the SSL server's, the WebSocket the server's over the connection once encrypted.
        tlsServer = new QSslServer(this);
        tlsServer->setSslConfiguration(*tls);
        tlsServer->setHandshakeTimeout(limits.handshakeMs);
        // Connections still in their TLS handshake count as pending: many at once must not stop the accepting.
        tlsServer->setMaxPendingConnections(PENDING_MOST);
        if (!tlsServer->listen(address, port)) {
            error = tlsServer->errorString();
            return false;
        }
        // This signal comes once the TLS handshake is done, so the WebSocket handshake starts on
        // an encrypted connection. The loop empties the queue, as one signal may find several
        // waiting.
        connect(tlsServer, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (tlsServer->hasPendingConnections()) {
                QTcpSocket* socket = tlsServer->nextPendingConnection();
                socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
                server->handleConnection(socket);
            }
        });
    } else {
        if (!server->listen(address, port)) {
            error = server->errorString();
            return false;
        }
        // Events go out as they happen, each its own small frame: without Nagle's
        // wait for the last one's acknowledgement, which the connections accepted inherit.
        const int noDelay = 1;
        setsockopt(int(server->socketDescriptor()), IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    }
    // Connections with TLS and without meet here: those passed to handleConnection are announced
    // by the same signal as those the server took itself.
    connect(server, &QWebSocketServer::newConnection, this, &TableServer::Accept);
    ticks->start();
    return true;
}

quint16 TableServer::Port() const
{
    // With TLS the WebSocket server never listens and has no port of its own. Before Listen the
    // answer is 0.
    if (tlsServer != nullptr)
        return tlsServer->serverPort();
    return server != nullptr ? server->serverPort() : 0;
}

std::optional<TableServer::Opened> TableServer::Open(const TableSetup& setup, QString& error)
{
    // A table whose game is over counts too, until it has been idle long enough for Tick to close
    // it.
    if (TableCount() >= limits.maxTables) {
        error = QStringLiteral("the server holds %1 tables already, as many as it may").arg(limits.maxTables);
        return std::nullopt;
    }
    QString id = NewTableId();
    while (tables.count(id) != 0)
        id = NewTableId();
    Hosted& hosted = tables[id];
    // A strong seat thinks on a thread of its own, and the other tables are served meanwhile.
    hosted.table = std::make_unique<Table>(id, setup, QRandomGenerator::system()->generate(), limits.graceMs, Now(),
                                           std::make_unique<BackgroundSearch>());
    // The table's node stays where it is until the table, and this sink with it, is gone.
    hosted.table->SetSink([this, &hosted](const QByteArray& event) { Broadcast(hosted, event); });
    hosted.claimable = setup.claimable;
    // The first turn may be a computer's, and then no client's message would set it going.
    ComputerDue(id);
    return Opened{id, hosted.table->TakeTokens()};
}

std::vector<QString> TableServer::TableIds() const
{
    std::vector<QString> ids;
    for (const auto& [id, hosted] : tables)
        ids.push_back(id);
    return ids;
}

const Table* TableServer::Find(const QString& id) const
{
    const auto found = tables.find(id);
    // The table stays the server's, and the pointer is good only until the table is closed: keep
    // the id rather than the pointer.
    return found != tables.end() ? found->second.table.get() : nullptr;
}

std::vector<int> TableServer::PastGrace(const QString& id) const
{
    const Table* table = Find(id);
    return table != nullptr ? table->PastGrace(Now()) : std::vector<int>{};
}

void TableServer::GiveToComputer(const QString& id, int seat)
{
    const auto found = tables.find(id);
    if (found == tables.end())
        return;
    // Asked again at this moment, because the player may have come back since the host last
    // looked; then nothing happens.
    const std::vector<int> past = found->second.table->PastGrace(Now());
    if (std::find(past.begin(), past.end(), seat) == past.end())
        return;
    found->second.table->GiveToComputer(seat, limits.graceLevel, Now());
    ComputerDue(id);
}

std::variant<Table::Refusal, QByteArray> TableServer::Reseat(const QString& id, int seat, const TableSeat& kind)
{
    const auto found = tables.find(id);
    if (found == tables.end())
        return Table::Refusal{protocol::NO_TABLE, QStringLiteral("no table \"%1\" here").arg(id)};
    Hosted& hosted = found->second;
    auto reseated = hosted.table->Reseat(seat, kind, Now());
    if (std::holds_alternative<Table::Refusal>(reseated))
        return reseated;
    // The former holder stays among the table's peers and goes on getting its events, but with
    // seat 0. Were its seat kept, its leaving later would drop the seat from under whoever plays
    // it now.
    if (const auto held = hosted.seated.find(seat); held != hosted.seated.end()) {
        held->second->seat = 0;
        hosted.seated.erase(held);
    }
    // Stored as told before the signal, so that the next tick does not find the same change and
    // tell it again.
    hosted.pastGrace = hosted.table->PastGrace(Now());
    emit PastGraceChanged(id);
    ComputerDue(id);
    return reseated;
}

void TableServer::Close(const QString& reason)
{
    const QByteArray closing = protocol::Text({{"type", protocol::CLOSING}, {"message", reason}});
    // A list of its own, because a connection that ends during the loop is taken out of peers by
    // Gone.
    const QList<QWebSocket*> sockets = peers.keys();
    for (QWebSocket* socket : sockets) {
        socket->sendTextMessage(QString::fromUtf8(closing));
        socket->close(QWebSocketProtocol::CloseCodeGoingAway, reason);
    }
    if (server != nullptr)
        server->close();
    if (tlsServer != nullptr)
        tlsServer->close();
    ticks->stop();
}

void TableServer::Accept()
{
    while (server->hasPendingConnections()) {
        QWebSocket* socket = server->nextPendingConnection();
        // The socket would otherwise belong to the WebSocket server and be deleted with it,
        // leaving its peer with a dangling pointer.
        socket->setParent(this);
        // Two limits work together. With the defaults, a message of 5000 bytes reaches Received
        // and is answered with an error, while one of 70000 passes dropBytes and ends the
        // connection inside the socket.
        socket->setMaxAllowedIncomingMessageSize(quint64(limits.dropBytes));
        socket->setMaxAllowedIncomingFrameSize(quint64(limits.dropBytes));
        auto* peer = new Peer{socket,
                              socket->peerAddress(),
                              {limits.messageBurst, limits.messagesPerSecond},
                              {limits.chatBurst, limits.chatPerSecond},
                              nullptr,
                              {},
                              0,
                              Now()};
        // The peer is entered and its signals connected before the checks below, so a connection
        // they refuse still ends through Gone and gives back its place in perAddress.
        peers.insert(socket, peer);
        connect(
            socket, &QWebSocket::textMessageReceived, this,
            [this, peer](const QString& text) { Received(peer, text); });
        connect(
            socket, &QWebSocket::binaryMessageReceived, this,
            [this, peer](const QByteArray&) { Refuse(peer, protocol::BAD_MESSAGE, "messages are JSON text"); });
        connect(
            socket, &QWebSocket::disconnected, this, [this, peer] { Gone(peer); });
        connect(socket, &QWebSocket::pong, this, [this, peer] { peer->heard = Now(); });
        // Counted before it is compared: with a limit of 16 the seventeenth connection is refused.
        // It goes on counting until Gone.
        if (++perAddress[peer->address] > limits.connectionsPerAddress) {
            Refuse(peer, protocol::TOO_MANY_CONNECTIONS,
                   QStringLiteral("at most %1 connections from one address").arg(limits.connectionsPerAddress));
            continue;
        }
        // The subprotocol is empty when client and server have none in common, so a client that
        // offered nothing is refused here as well.
        if (socket->subprotocol() != QLatin1String(protocol::SUBPROTOCOL)) {
            const QString offered = QString::fromLatin1(socket->request().rawHeader("Sec-WebSocket-Protocol"));
            Refuse(
                peer, protocol::VERSION_REFUSED,
                QStringLiteral("this server speaks %1; the client offered %2")
                    .arg(QLatin1String(protocol::SUBPROTOCOL), offered.isEmpty() ? QStringLiteral("none") : offered));
            continue;
        }
        // The WebSocket server's own timeout covers opening the connection; this one covers the
        // time from there to a seat or a place as spectator.
        peer->handshake = new QTimer(socket);
        peer->handshake->setSingleShot(true);
        connect(peer->handshake, &QTimer::timeout, this,
                [this, peer] { Refuse(peer, protocol::HANDSHAKE_TIMEOUT, QStringLiteral("no table joined in time")); });
        peer->handshake->start(limits.handshakeMs);
    }
}

void TableServer::Received(Peer* peer, const QString& text)
{
    peer->heard = Now();
    // Taken before the text is measured or parsed, so a flood costs little work. Messages refused
    // further down have used up their credit too.
    if (!peer->messages.Take(Now())) {
        Refuse(peer, protocol::FLOOD, QStringLiteral("more than %1 messages a second").arg(limits.messagesPerSecond));
        return;
    }
    // UTF-8 is never shorter than the UTF-16 units: a message too long in units is refused unconverted.
    const QByteArray utf8 = text.size() > limits.messageBytes ? QByteArray() : text.toUtf8();
    // Both counts are needed: 4096 letters é are 4096 units and pass the first, but make 8192
    // bytes and fail the second.
    if (text.size() > limits.messageBytes || utf8.size() > limits.messageBytes) {
        Refuse(peer, protocol::TOO_LARGE, QStringLiteral("a message is at most %1 bytes").arg(limits.messageBytes));
        return;
    }
    const QJsonDocument document = QJsonDocument::fromJson(utf8);
    // Text that is not JSON gives an empty document, so it is refused here together with arrays.
    if (!document.isObject()) {
        Refuse(peer, protocol::BAD_MESSAGE, QStringLiteral("a message is a JSON object"));
        return;
    }
    const QJsonObject message = document.object();
    const QString type = message.value("type").toString();
    if (type == QLatin1String(protocol::JOIN) || type == QLatin1String(protocol::CLAIM)) {
        if (!peer->table.isEmpty())
            Refuse(peer, protocol::ALREADY_JOINED, QStringLiteral("this connection is at a table already"));
        else if (type == QLatin1String(protocol::JOIN))
            Join(peer, message);
        else
            Claim(peer, message);
        return;
    }
    // A peer that has not joined, or whose table let go of it, has an empty table name, which is
    // no table's id.
    const auto found = tables.find(peer->table);
    if (found == tables.end()) {
        Refuse(peer, protocol::NOT_JOINED, QStringLiteral("join a table first"));
        return;
    }
    Table& table = *found->second.table;
    std::optional<Table::Refusal> refusal;
    if (type == QLatin1String(protocol::MOVE)) {
        const std::optional<CellPos> from = protocol::SquareOf(message.value("from"));
        const std::optional<CellPos> to = protocol::SquareOf(message.value("to"));
        if (!from || !to)
            refusal = Table::Refusal{protocol::BAD_MESSAGE, QStringLiteral("a move has \"from\" and \"to\" as [x, y]")};
        else
            refusal = table.Move(peer->seat, *from, *to, Now());
    } else if (type == QLatin1String(protocol::CHAT)) {
        if (!peer->chat.Take(Now()))
            refusal = Table::Refusal{protocol::CHAT_REFUSED, QStringLiteral("too many chat lines at once")};
        else
            refusal = table.Chat(peer->seat, message.value("text").toString(), Now());
    } else if (type == QLatin1String(protocol::LEAVE)) {
        // Leaving only closes the socket. Gone then unbinds the peer, by the same path as a
        // connection that was lost.
        peer->socket->close();
        return;
    } else {
        refusal = Table::Refusal{protocol::BAD_MESSAGE, QStringLiteral("no message is of type \"%1\"").arg(type)};
    }
    if (refusal) {
        Refuse(peer, refusal->code, refusal->message);
        return;
    }
    // A move played waits for the other seats' turns: it needs no limit of its own.
    if (type == QLatin1String(protocol::MOVE))
        peer->messages.Refund();
    // Only a message the table accepted comes this far. A move may have ended the game or passed
    // the turn to a computer; after a chat line both calls simply find nothing new.
    CheckEnded(found->second);
    ComputerDue(found->first);
}

std::map<QString, TableServer::Hosted>::iterator TableServer::Asked(Peer* peer, const QJsonObject& message)
{
    // A message without a version is let through, and of a version given only the major part has
    // to match.
    if (message.contains("version") && protocol::MajorOf(message.value("version").toString()) != protocol::MAJOR) {
        Refuse(peer, protocol::VERSION_REFUSED,
               QStringLiteral("this server speaks version %1 of the protocol; the client speaks %2")
                   .arg(QLatin1String(protocol::VERSION), message.value("version").toString()));
        return tables.end();
    }
    const QString id = message.value("table").toString();
    const auto found = tables.find(id);
    if (found == tables.end())
        Refuse(peer, protocol::NO_TABLE, QStringLiteral("no table \"%1\" here").arg(id));
    return found;
}

void TableServer::Join(Peer* peer, const QJsonObject& message)
{
    const auto found = Asked(peer, message);
    if (found == tables.end())
        return;
    const QString id = found->first;
    Hosted& hosted = found->second;
    // Missing numbers become 0. Seat 0 is a spectator's: Seat binds such a peer to the table
    // without entering it as the holder of a seat.
    const int seat = message.value("seat").toInt(0);
    const Table::Reply reply = hosted.table->Join(seat, message.value("token").toString().toLatin1(),
                                                  message.value("last").toInteger(0), Now());
    if (const auto* refusal = std::get_if<Table::Refusal>(&reply)) {
        Refuse(peer, refusal->code, refusal->message);
        return;
    }
    Seat(peer, id, seat, std::get<std::vector<QByteArray>>(reply));
}

// Only a seat nobody has joined is given, and only where the host allows it;
// the answer is the seat's new token, then the table as a join gets it.
void TableServer::Claim(Peer* peer, const QJsonObject& message)
{
    const auto found = Asked(peer, message);
    if (found == tables.end())
        return;
    const QString id = found->first;
    Hosted& hosted = found->second;
    if (!hosted.claimable) {
        Refuse(peer, protocol::CLAIM_REFUSED, QStringLiteral("this table's seats are taken by invite only"));
        return;
    }
    const auto claimed = hosted.table->Claim(message.value("seat").toInt(0));
    if (const auto* refusal = std::get_if<Table::Refusal>(&claimed)) {
        Refuse(peer, refusal->code, refusal->message);
        return;
    }
    const auto& [seat, token] = std::get<std::pair<int, QByteArray>>(claimed);
    // A claim becomes an ordinary join with the token just made and nothing seen before. It is
    // expected to succeed: std::get throws if the reply is a refusal.
    const Table::Reply reply = hosted.table->Join(seat, token, 0, Now());
    // The token goes out ahead of the table's own messages, so the client knows its seat before it
    // reads them, and can join again with the token if the connection breaks.
    std::vector<QByteArray> sent{
        protocol::Text({{"type", protocol::CLAIMED}, {"seat", seat}, {"token", QString::fromLatin1(token)}})};
    for (const QByteArray& text : std::get<std::vector<QByteArray>>(reply))
        sent.push_back(text);
    Seat(peer, id, seat, sent);
}

void TableServer::Seat(Peer* peer, const QString& id, int seat, const std::vector<QByteArray>& sent)
{
    Hosted& hosted = tables.at(id);
    if (seat > 0) {
        // A seat has one connection: one that comes back replaces the one it left behind.
        if (Peer* before = hosted.seated[seat]; before != nullptr && before != peer) {
            // The old connection is taken off the table and its table name cleared before it is
            // refused. Unbind then finds no table for it, so the seat is not dropped while the new
            // connection takes it over.
            hosted.peers.erase(std::remove(hosted.peers.begin(), hosted.peers.end(), before), hosted.peers.end());
            before->table.clear();
            Refuse(before, protocol::REPLACED,
                   QStringLiteral("seat %1 joined again from another connection").arg(seat));
        }
        hosted.seated[seat] = peer;
        emit SeatJoined(id, seat);
    }
    peer->table = id;
    peer->seat = seat;
    hosted.peers.push_back(peer);
    // Deleting the timer means it can no longer fire on a seated peer, and the null left behind
    // makes a later delete harmless.
    delete std::exchange(peer->handshake, nullptr);
    for (const QByteArray& text : sent)
        Send(peer, text);
    // This join may be the last one the computer seats were waiting for.
    ComputerDue(id);
}

void TableServer::Unbind(Peer* peer)
{
    const auto found = tables.find(peer->table);
    // Clearing the name makes a second call do nothing. That happens regularly: Refuse unbinds at
    // once, and Gone does so again when the socket has closed.
    peer->table.clear();
    if (found == tables.end())
        return;
    Hosted& hosted = found->second;
    hosted.peers.erase(std::remove(hosted.peers.begin(), hosted.peers.end(), peer), hosted.peers.end());
    // Only the connection that holds the seat now may drop it, not a spectator or one that was
    // replaced.
    if (peer->seat > 0 && hosted.seated[peer->seat] == peer) {
        hosted.seated.erase(peer->seat);
        hosted.table->Drop(peer->seat, Now());
    }
}

void TableServer::Gone(Peer* peer)
{
    Unbind(peer);
    // The entry goes at zero, so the hash does not grow with every address that ever connected.
    if (--perAddress[peer->address] <= 0)
        perAddress.remove(peer->address);
    peers.remove(peer->socket);
    // Gone runs inside a signal of this very socket, so the socket is deleted later, from the
    // event loop. The peer goes at once and must not be touched after this call.
    peer->socket->deleteLater();
    delete peer;
}

void TableServer::Send(Peer* peer, const QByteArray& text)
{
    peer->socket->sendTextMessage(QString::fromUtf8(text));
}

void TableServer::Refuse(Peer* peer, const char* code, const QString& message)
{
    // Sent before the close, so that the client can read why. A code that is not fatal ends here,
    // and the connection goes on as before.
    Send(peer, protocol::Text(protocol::Error(code, message)));
    if (protocol::Fatal(QLatin1String(code))) {
        // Not left to the disconnected signal, which may come much later: from here on the table
        // sends this peer nothing and its seat counts as left.
        Unbind(peer);
        peer->socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QLatin1String(code));
    }
}

void TableServer::Broadcast(const Hosted& hosted, const QByteArray& event)
{
    // Converted once for the whole table instead of once for each peer.
    const QString text = QString::fromUtf8(event);
    for (Peer* peer : hosted.peers)
        peer->socket->sendTextMessage(text);
}

// The computer seats wait until every remote seat has been joined once, and
// play one move at a time.
void TableServer::ComputerDue(const QString& id)
{
    const auto found = tables.find(id);
    // The flag allows one waiting call per table, however often a tick, a join or a message asks.
    // Once that call has run, Thinking holds back further ones while a search is under way.
    if (found == tables.end() || found->second.computerDue)
        return;
    const Table& table = *found->second.table;
    if (!table.ComputerToMove() || !table.Gathered() || table.Thinking())
        return;
    found->second.computerDue = true;
    // On a turn of its own, so that what the move answers is on its way first.
    QTimer::singleShot(0, this, [this, id] {
        // Looked up again by id, because the table may have been closed before this turn came. A
        // reference kept from outside would then dangle.
        const auto hosted = tables.find(id);
        if (hosted == tables.end())
            return;
        // Cleared before the move, so that the call after it can arrange the next one: with three
        // computer seats in a row, each move sets off the one that follows.
        hosted->second.computerDue = false;
        if (hosted->second.table->ComputerToMove())
            hosted->second.table->PlayComputer(Now(), [this, id] {
                // The table is there: it would have ended the search, and with it this call, on closing.
                CheckEnded(tables.at(id));
                ComputerDue(id);
            });
    });
}

void TableServer::CheckEnded(Hosted& hosted)
{
    // The flag keeps TableEnded to one signal per table, though this is called again after later
    // messages, such as chat once the game is over.
    if (hosted.ended || !hosted.table->Over())
        return;
    hosted.ended = true;
    emit TableEnded(hosted.table->Id(), QString::fromStdString(hosted.table->Record()));
}

void TableServer::Tick()
{
    const std::int64_t now = Now();
    std::vector<QString> idle;
    for (auto& [id, hosted] : tables) {
        std::vector<int> past = hosted.table->PastGrace(now);
        // Either the seats go to the computer at once, or the host is told, and then only of a
        // change: if seat 2 is away and seat 3 joins it, one signal goes out, and none on the
        // ticks after that.
        if (limits.computerAfterGrace) {
            for (const int seat : past)
                hosted.table->GiveToComputer(seat, limits.graceLevel, now);
        } else if (past != hosted.pastGrace) {
            hosted.pastGrace = std::move(past);
            emit PastGraceChanged(id);
        }
        ComputerDue(id);
        // Only noted here: CloseTable erases from the map, which would break the loop that is
        // walking it.
        if (now - hosted.table->LastActive() >= limits.idleMs)
            idle.push_back(id);
    }
    for (const QString& id : idle)
        CloseTable(id);
    Ping(now);
}

// A connection whose other end vanished without a word is found out, so that
// its seat's grace starts.
void TableServer::Ping(std::int64_t now)
{
    // Silence is looked for only on these rounds. With the defaults they are 15 seconds apart, so
    // a connection that went dead is ended after 45 to about 60 seconds.
    if (now - lastPing < limits.pingMs)
        return;
    lastPing = now;
    std::vector<QWebSocket*> silent;
    for (Peer* peer : std::as_const(peers))
        if (now - peer->heard >= limits.silentMs)
            silent.push_back(peer->socket);
        else if (now - peer->heard >= limits.pingMs)
            peer->socket->ping();
    // Each ends through its disconnected signal, which forgets its peer.
    for (QWebSocket* socket : silent)
        socket->abort();
}

void TableServer::CloseTable(const QString& id)
{
    const auto found = tables.find(id);
    if (found == tables.end())
        return;
    // A copy, because Unbind takes each peer out of the table's own list.
    const std::vector<Peer*> watching = found->second.peers;
    for (Peer* peer : watching) {
        Unbind(peer);
        Refuse(peer, protocol::TABLE_CLOSED, QStringLiteral("the table was idle too long and is closed"));
    }
    // The id is still used after this line, so a caller must pass a string of its own and not the
    // map's key, as Tick does. The signal comes last, when Find no longer knows the table.
    tables.erase(found);
    emit TableClosed(id);
}
