/*
 * Relays WebSocket clients to the server that holds their table. Accept gives each client a Link,
 * and Received checks its messages and holds them until a first join or claim names a table. Route
 * then asks the directory for the address and opens the far socket, after which text passes both
 * ways unchanged. A client's disconnect leads to Gone, which frees the Link.
 */
#include "tablefront.h"

#include "creditbucket.h"
#include "protocol.h"
#include "tabledirectory.h"

#include <QJsonDocument>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketHandshakeOptions>
#include <QWebSocketServer>

#include <map>

struct TableFront::Link {
    QWebSocket* near;
    QWebSocket* far = nullptr;
    CreditBucket credit;
    QStringList held;  // until the table's server is connected
    // Set at the first join or claim and never cleared: it covers the wait for the directory and
    // for the far connection, and disarms the join timeout.
    bool routing = false;
};

TableFront::TableFront(const ServerLimits& serverLimits, TableDirectory& tables, QObject* parent)
    : QObject(parent), limits(serverLimits), directory(tables)
{
    clock.start();
}

TableFront::~TableFront()
{
    for (auto& [near, link] : links) {
        // The near sockets are children and outlive this body; one disconnecting later would run
        // Gone on a freed link.
        near->disconnect(this);
        if (link->far != nullptr)
            link->far->disconnect(this);
        delete link;
    }
}

bool TableFront::Listen(const QHostAddress& address, quint16 port, QString& error)
{
    server = new QWebSocketServer(QStringLiteral("tessera-front"), QWebSocketServer::NonSecureMode, this);
    server->setSupportedSubprotocols({QString::fromLatin1(protocol::SUBPROTOCOL)});
    server->setHandshakeTimeout(std::chrono::milliseconds(limits.handshakeMs));
    if (!server->listen(address, port)) {
        error = server->errorString();
        return false;
    }
    connect(server, &QWebSocketServer::newConnection, this, &TableFront::Accept);
    return true;
}

quint16 TableFront::Port() const
{
    return server != nullptr ? server->serverPort() : 0;
}

void TableFront::Accept()
{
    while (server->hasPendingConnections()) {
        QWebSocket* near = server->nextPendingConnection();
        near->setParent(this);
        // A message above dropBytes is stopped by the socket itself; one within it but above
        // messageBytes reaches Received and is refused with a reason.
        near->setMaxAllowedIncomingMessageSize(quint64(limits.dropBytes));
        auto* link = new Link{near, nullptr, {limits.messageBurst, limits.messagesPerSecond}, {}, false};
        links[near] = link;
        // Connected before the subprotocol check, so that a client refused there is still freed by
        // Gone when it disconnects.
        connect(
            near, &QWebSocket::textMessageReceived, this, [this, link](const QString& text) { Received(link, text); });
        connect(near, &QWebSocket::disconnected, this, [this, link] { Gone(link); });
        if (near->subprotocol() != QLatin1String(protocol::SUBPROTOCOL)) {
            Refuse(link, protocol::VERSION_REFUSED,
                   QStringLiteral("this server speaks %1").arg(QLatin1String(protocol::SUBPROTOCOL)));
            continue;
        }
        // With the near socket as context, the timer's callback is dropped once that socket is
        // deleted.
        QTimer::singleShot(limits.handshakeMs, near, [this, link] {
            if (!link->routing)
                Refuse(link, protocol::HANDSHAKE_TIMEOUT, QStringLiteral("no table joined in time"));
        });
    }
}

void TableFront::Received(Link* link, const QString& text)
{
    // Credit is taken before the text is measured or parsed, so a flood costs little work.
    if (!link->credit.Take(clock.elapsed())) {
        Refuse(link, protocol::FLOOD, QStringLiteral("more than %1 messages a second").arg(limits.messagesPerSecond));
        return;
    }
    // UTF-8 never takes fewer bytes than the text has UTF-16 units, so the first test spares
    // converting a text that is too long anyway. The second catches the rest: 100 letters "é" are
    // 200 bytes.
    if (text.size() > limits.messageBytes || text.toUtf8().size() > limits.messageBytes) {
        Refuse(link, protocol::TOO_LARGE, QStringLiteral("a message is at most %1 bytes").arg(limits.messageBytes));
        return;
    }
    if (link->far != nullptr && link->far->state() == QAbstractSocket::ConnectedState) {
        // As at a server, a move costs no credit: the turns limit it.
        if (QJsonDocument::fromJson(text.toUtf8()).object().value("type").toString() == QLatin1String(protocol::MOVE))
            link->credit.Refund();
        link->far->sendTextMessage(text);
        return;
    }
    // The join or claim is held too, as the table's server has to get it first, ahead of whatever
    // the client sends while the route is being made.
    link->held.push_back(text);
    if (link->routing)
        return;
    const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
    // A claim names its table as a join does, and goes the same way.
    const QString type = message.value("type").toString();
    if (type != QLatin1String(protocol::JOIN) && type != QLatin1String(protocol::CLAIM)) {
        link->held.clear();
        Refuse(link, protocol::NOT_JOINED, QStringLiteral("join a table first"));
        return;
    }
    link->routing = true;
    Route(link, message.value("table").toString());
}

void TableFront::Route(Link* link, const QString& table)
{
    const QPointer<QWebSocket> near = link->near;
    directory.Find(table, [this, near, table](const std::optional<QString>& address) {
        // The client may be gone before the directory answers, and its Link freed with it, so the
        // Link is looked up again by its socket instead of being captured.
        const auto found = near ? links.find(near.data()) : links.end();
        if (found == links.end())
            return;
        Link* routed = found->second;
        // No address means no such table or a directory that could not be reached; the client is
        // told the same for both.
        if (!address) {
            Refuse(routed, protocol::NO_TABLE, QStringLiteral("no table \"%1\" here").arg(table));
            return;
        }
        // As a child of the near socket, the far one is deleted along with it.
        auto* far = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, routed->near);
        routed->far = far;
        connect(far, &QWebSocket::connected, this, [routed] {
            for (const QString& held : std::exchange(routed->held, {}))
                routed->far->sendTextMessage(held);
        });
        connect(far, &QWebSocket::textMessageReceived, routed->near,
                [routed](const QString& text) { routed->near->sendTextMessage(text); });
        // Losing the table's server closes the client's connection as well, which then brings
        // Gone.
        connect(far, &QWebSocket::disconnected, routed->near, [routed] { routed->near->close(); });
        QWebSocketHandshakeOptions options;
        options.setSubprotocols({QString::fromLatin1(protocol::SUBPROTOCOL)});
        far->open(QNetworkRequest(QUrl(*address)), options);
    });
}

void TableFront::Refuse(Link* link, const char* code, const QString& message)
{
    // The reason goes out before the close; a refusal that is not fatal leaves the connection
    // open.
    link->near->sendTextMessage(QString::fromUtf8(protocol::Text(protocol::Error(code, message))));
    if (protocol::Fatal(QLatin1String(code)))
        link->near->close(QWebSocketProtocol::CloseCodePolicyViolated, QLatin1String(code));
}

void TableFront::Gone(Link* link)
{
    // Erased first, so that a late answer of the directory finds no Link.
    links.erase(link->near);
    if (link->far != nullptr) {
        // Its handlers hold the Link freed below, so all are cut before the close can set one off.
        link->far->disconnect();
        link->far->close();
    }
    // Gone runs inside this socket's own signal, so the socket must not be deleted on the spot.
    link->near->deleteLater();
    delete link;
}
