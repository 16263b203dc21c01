#pragma once

#include "tableserver.h"

#include <QObject>

#include <map>
#include <optional>

class QWebSocket;
class QWebSocketServer;
class TableDirectory;

// The one public address of several table servers: it takes a client's
// connection, reads its join, finds in the directory which server holds the
// table, and from then on passes every message between the two unchanged.
// It keeps the limits of a server on each connection (the message size, the
// credit, the join's time), so that the servers behind it see only what a
// server would let through.
class TableFront : public QObject {
    Q_OBJECT

public:
    TableFront(const ServerLimits& limits, TableDirectory& directory, QObject* parent = nullptr);
    ~TableFront() override;

    bool Listen(const QHostAddress& address, quint16 port, QString& error);
    quint16 Port() const;

private:
    struct Link;

    void Accept();
    void Received(Link* link, const QString& text);
    void Route(Link* link, const QString& table);
    void Refuse(Link* link, const char* code, const QString& message);
    void Gone(Link* link);

    ServerLimits limits;
    TableDirectory& directory;
    QWebSocketServer* server = nullptr;
    QElapsedTimer clock;
    std::map<QWebSocket*, Link*> links;
};
