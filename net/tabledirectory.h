#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <optional>

class QTcpSocket;

// Where each table of several servers is: a Redis key a table,
// "tessera:table:ID", holding the address of the server that holds it, kept
// alive by that server while the table lives. Commands are sent one after
// the other on one connection and answered in order (RESP, the protocol of
// Redis 7); a lost connection is made again at the next command.
class TableDirectory : public QObject {
    Q_OBJECT

public:
    using Found = std::function<void(const std::optional<QString>& address)>;

    TableDirectory(QString host, quint16 port, QObject* parent = nullptr);

    static QByteArray Key(const QString& table);
    // The table is at `address` for the next `seconds`.
    void Put(const QString& table, const QString& address, int seconds);
    void Remove(const QString& table);
    // The address of the table, none when no server holds it or Redis cannot be reached.
    void Find(const QString& table, Found found);

private:
    void Send(const QList<QByteArray>& command, Found answer);
    void Read();
    void Fail();

    QString host;
    quint16 port;
    QTcpSocket* socket = nullptr;
    QByteArray buffer;
    std::deque<Found> waiting;  // one for each command sent, in order
};
