/*
 * Holds a client's WebSocket to its table through drops. Connect makes a new socket for each try,
 * Opened asks for the seat, and Received turns the answers into signals. Lost sets the next try
 * after a growing wait, while End stops the tries for good. The target and lastEvent outlive each
 * socket, so a new connection takes up where the old one stopped.
 */
#include "tableclient.h"

#include "certificatepin.h"
#include "protocol.h"

#include <QJsonDocument>
#include <QNetworkRequest>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketHandshakeOptions>

#include <algorithm>

TableClient::TableClient(QObject* parent) : QObject(parent)
{
    retry = new QTimer(this);
    retry->setSingleShot(true);
    connect(retry, &QTimer::timeout, this, &TableClient::Connect);
    // A connection that hangs on its way, unheard of, is given up and tried again.
    joining = new QTimer(this);
    joining->setSingleShot(true);
    connect(joining, &QTimer::timeout, this, [this] {
        // Cut off first, or the abort could report a disconnect and run Lost twice, doubling the
        // wait twice for one drop.
        socket->disconnect(this);
        socket->abort();
        Lost();
    });
}

TableClient::~TableClient()
{
    // The socket is a child, deleted only after this class's own part is gone, so its signals must
    // not reach Lost by then.
    if (socket != nullptr)
        socket->disconnect(this);
}

void TableClient::Join(const JoinTarget& at)
{
    target = at;
    ended = false;
    retryMs = FIRST_RETRY_MS;
    lastEvent = 0;
    Connect();
}

void TableClient::Watch()
{
    // Only the target changes: a connection that is up stays as it is, and the next Opened joins
    // with seat 0 and no token.
    target.seat = 0;
    target.token.clear();
    target.claim = false;
}

void TableClient::Connect()
{
    if (socket != nullptr) {
        socket->disconnect(this);
        socket->deleteLater();
    }
    socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    // A self-signed certificate is trusted when it is the one the invite named, and no other.
    CertificatePin(QString::fromLatin1(target.fingerprint.toHex())).Guard(*socket, [this] {
        End(QStringLiteral("the server's certificate is not the one of the invite"));
    });
    connect(socket, &QWebSocket::connected, this, &TableClient::Opened);
    connect(socket, &QWebSocket::textMessageReceived, this, &TableClient::Received);
    connect(socket, &QWebSocket::disconnected, this, &TableClient::Lost);
    QWebSocketHandshakeOptions options;
    options.setSubprotocols({QString::fromLatin1(protocol::SUBPROTOCOL)});
    // Covers connecting and joining alike: a connection that opens but brings no state or event is
    // given up too.
    joining->start(JOIN_MS);
    socket->open(QNetworkRequest(target.SocketUrl()), options);
}

void TableClient::Opened()
{
    if (!socket->isValid())  // the pin refused the certificate
        return;
    if (target.claim) {
        Send({{"type", protocol::CLAIM},
              {"version", protocol::VERSION},
              {"table", target.table},
              {"seat", target.seat}});
        return;
    }
    Send({{"type", protocol::JOIN},
          {"version", protocol::VERSION},
          {"table", target.table},
          {"seat", target.seat},
          {"token", QString::fromLatin1(target.token)},
          {"last", lastEvent}});
}

void TableClient::Received(const QString& text)
{
    const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
    const QString type = message.value("type").toString();
    if (type == QLatin1String(protocol::ERROR)) {
        const QString code = message.value("code").toString();
        const QString why = message.value("message").toString();
        if (protocol::Fatal(code))
            End(why);
        else
            emit Refused(code, why);
        return;
    }
    if (type == QLatin1String(protocol::CLOSING)) {
        End(message.value("message").toString());
        return;
    }
    // The seat claimed is this client's from now on, rejoined by its token.
    if (type == QLatin1String(protocol::CLAIMED)) {
        // Left set, this would make the next connection claim again instead of joining with the
        // token.
        target.claim = false;
        target.seat = message.value("seat").toInt();
        target.token = message.value("token").toString().toLatin1();
        return;
    }
    joined = true;
    joining->stop();
    // The wait starts over once the table answers, not at the mere connection, so a server that
    // accepts and then drops is tried ever more slowly.
    retryMs = FIRST_RETRY_MS;
    if (type == QLatin1String(protocol::STATE)) {
        lastEvent = message.value("event").toInteger();
        emit StateReceived(message);
        return;
    }
    const qint64 number = message.value("event").toInteger();
    // Events repeated after a reconnect stop here: with lastEvent at 7, a second 7 is skipped and
    // 8 goes on.
    if (number <= lastEvent)
        return;
    lastEvent = number;
    emit EventReceived(message);
}

void TableClient::Lost()
{
    joined = false;
    joining->stop();
    if (ended)
        return;
    retry->start(retryMs);
    emit Dropped(retryMs);
    // The waits run 250, 500, 1000, 2000, 4000 and then 8000 ms, until an answer resets them.
    retryMs = std::min(retryMs * 2, LAST_RETRY_MS);
}

void TableClient::End(const QString& why)
{
    if (ended)
        return;
    // Set before the close, whose disconnect would otherwise have Lost start a new try.
    ended = true;
    joined = false;
    retry->stop();
    joining->stop();
    if (socket != nullptr)
        socket->close();
    emit Ended(why);
}

void TableClient::Move(CellPos from, CellPos to)
{
    Send({{"type", protocol::MOVE}, {"from", protocol::SquareValue(from)}, {"to", protocol::SquareValue(to)}});
}

void TableClient::Chat(const QString& text)
{
    Send({{"type", protocol::CHAT}, {"text", text}});
}

void TableClient::Leave()
{
    Send({{"type", protocol::LEAVE}});
    End(QStringLiteral("left the table"));
}

void TableClient::Send(const QJsonObject& message)
{
    // Without an open connection the message is dropped, not kept for the next one.
    if (socket != nullptr && socket->isValid())
        socket->sendTextMessage(QString::fromUtf8(protocol::Text(message)));
}
