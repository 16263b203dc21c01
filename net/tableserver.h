#pragma once

#include "table.h"
#include "tablesetup.h"

#include "engine/gamesettings.h"

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QSslConfiguration>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

class QSslServer;
class QTimer;
class QWebSocket;
class QWebSocketServer;

// What a server allows a connection and itself.
struct ServerLimits {
    qint64 messageBytes = 4096;     // larger messages are refused
    qint64 dropBytes = 65536;       // larger ones end the connection before they are read whole
    double messageBurst = 40;       // messages at once,
    double messagesPerSecond = 20;  // and earned back at this rate; past it, the connection ends
    double chatBurst = 3;           // chat lines at once,
    double chatPerSecond = 0.5;     // and earned back at this rate; past it, refused
    int handshakeMs = 10'000;       // to open the connection and join a table
    std::int64_t pingMs = 15000;    // a connection quiet this long is asked for a pong,
    std::int64_t silentMs = 45000;  // and one silent this long is taken for gone
    int connectionsPerAddress = 16;
    int maxTables = 100;
    std::int64_t idleMs = 30 * 60 * 1000;  // a table where nothing happens this long is closed
    std::int64_t graceMs = Table::DEFAULT_GRACE_MS;
    std::int32_t graceLevel = LEVEL_SIMPLE;  // of the computer that takes a seat past its grace
    bool computerAfterGrace = true;          // at once; else when GiveToComputer is called
};

// Tables served over WebSocket, on one address, with TLS or without: every
// connection joins one table as a seat or a spectator, and what its table
// does reaches it as the table's events. Every refusal is one error message
// and changes nothing; a refusal of the connection itself ends it.
class TableServer : public QObject {
    Q_OBJECT

public:
    struct Opened {
        QString id;
        std::vector<std::pair<int, QByteArray>> tokens;  // of the remote seats, by seat from 1
    };

    explicit TableServer(const ServerLimits& limits, QObject* parent = nullptr);
    ~TableServer() override;

    // The certificate and key for TLS from PEM files; false with the reason.
    static bool LoadTls(const QString& certificate, const QString& key, QSslConfiguration& tls, QString& error);
    // Listens at `address`, port 0 for any free one; with `tls`, speaks wss.
    bool Listen(const QHostAddress& address, quint16 port, const std::optional<QSslConfiguration>& tls, QString& error);
    quint16 Port() const;
    // A new table, with its remote seats' tokens; none at the cap of tables.
    std::optional<Opened> Open(const TableSetup& setup, QString& error);
    const Table* Find(const QString& id) const;
    // The remote seats of the table away past their grace, played by nobody.
    std::vector<int> PastGrace(const QString& id) const;
    // The seat past its grace is the computer's from now on, at the level of the limits.
    void GiveToComputer(const QString& id, int seat);
    // The host's change of who plays the seat, at any time: see Table::Reseat.
    // The seat's connection, if any, watches from now on.
    std::variant<Table::Refusal, QByteArray> Reseat(const QString& id, int seat, const TableSeat& kind);
    int TableCount() const { return int(tables.size()); }
    std::vector<QString> TableIds() const;
    // Tells every client why the server closes, ends every connection and stops listening.
    void Close(const QString& reason);

signals:
    // The table's game has just ended; `record` is its game record.
    void TableEnded(const QString& id, const QString& record);
    // The table is no longer held: idle too long.
    void TableClosed(const QString& id);
    // A seat of the table has its connection: its first, or one come back.
    void SeatJoined(const QString& id, int seat);
    // The seats of the table past their grace are others now, as PastGrace says.
    void PastGraceChanged(const QString& id);

private:
    struct Peer;
    struct Hosted {
        std::unique_ptr<Table> table;
        std::vector<Peer*> peers;
        std::map<int, Peer*> seated;  // the connection of each seat present
        bool computerDue = false;
        bool ended = false;
        bool claimable = false;
        std::vector<int> pastGrace;  // as last told
    };

    std::int64_t Now() const { return clock.elapsed(); }
    void Accept();
    void Received(Peer* peer, const QString& text);
    // The table a join or a claim names, or the end with the peer refused.
    std::map<QString, Hosted>::iterator Asked(Peer* peer, const QJsonObject& message);
    void Join(Peer* peer, const QJsonObject& message);
    void Claim(Peer* peer, const QJsonObject& message);
    // Admits the peer to `seat` of the table it joins, with what to send it.
    void Seat(Peer* peer, const QString& id, int seat, const std::vector<QByteArray>& sent);
    void Gone(Peer* peer);
    void Send(Peer* peer, const QByteArray& text);
    void Refuse(Peer* peer, const char* code, const QString& message);
    void Unbind(Peer* peer);
    void Broadcast(const Hosted& hosted, const QByteArray& event);
    void ComputerDue(const QString& id);
    void CheckEnded(Hosted& hosted);
    void Tick();
    void Ping(std::int64_t now);
    void CloseTable(const QString& id);

    ServerLimits limits;
    QWebSocketServer* server = nullptr;
    QSslServer* tlsServer = nullptr;  // with TLS, what listens
    QElapsedTimer clock;
    QTimer* ticks = nullptr;
    std::map<QString, Hosted> tables;
    QHash<QWebSocket*, Peer*> peers;
    QHash<QHostAddress, int> perAddress;
    std::int64_t lastPing = 0;
};
