/*
 * Stores and looks up table addresses in Redis over one TCP connection. Put, Remove and Find all
 * go through Send, which writes the command and queues its callback. Read cuts whole replies from
 * the buffer and gives each to the callback at the front, so every command needs its place in the
 * queue, even with an empty callback.
 */
#include "tabledirectory.h"

#include <QTcpSocket>

TableDirectory::TableDirectory(QString redisHost, quint16 redisPort, QObject* parent)
    : QObject(parent), host(std::move(redisHost)), port(redisPort)
{
}

QByteArray TableDirectory::Key(const QString& table)
{
    return "tessera:table:" + table.toUtf8();
}

void TableDirectory::Put(const QString& table, const QString& address, int seconds)
{
    // SET with EX replaces both address and expiry, so putting a table again before the time is up
    // keeps it listed.
    Send({"SET", Key(table), address.toUtf8(), "EX", QByteArray::number(seconds)}, {});
}

void TableDirectory::Remove(const QString& table)
{
    Send({"DEL", Key(table)}, {});
}

void TableDirectory::Find(const QString& table, Found found)
{
    Send({"GET", Key(table)}, std::move(found));
}

void TableDirectory::Send(const QList<QByteArray>& command, Found answer)
{
    if (socket == nullptr || socket->state() == QAbstractSocket::UnconnectedState) {
        delete socket;
        buffer.clear();
        socket = new QTcpSocket(this);
        connect(socket, &QTcpSocket::readyRead, this, &TableDirectory::Read);
        connect(socket, &QTcpSocket::errorOccurred, this, &TableDirectory::Fail);
        socket->connectToHost(host, port);
    }
    QByteArray text = "*" + QByteArray::number(command.size()) + "\r\n";
    for (const QByteArray& word : command)
        text += "$" + QByteArray::number(word.size()) + "\r\n" + word + "\r\n";
    socket->write(text);
    waiting.push_back(std::move(answer));
}

void TableDirectory::Read()
{
    buffer += socket->readAll();
    // Each reply is a line, or for a bulk string ("$5") a line and its bytes.
    while (!waiting.empty()) {
        const qsizetype end = buffer.indexOf("\r\n");
        if (end < 0)
            return;
        const QByteArray line = buffer.left(end);
        std::optional<QString> value;
        qsizetype used = end + 2;
        if (line.startsWith('$')) {
            const qsizetype length = line.mid(1).toLongLong();
            if (length >= 0) {
                // For "$5" and "hello" the line ends at 2, used is 4, and 4 + 5 + 2 = 11 bytes
                // must be there; until then the buffer is left whole. A missing key is "$-1" and
                // leaves no value.
                if (buffer.size() < used + length + 2)
                    return;
                value = QString::fromUtf8(buffer.mid(used, length));
                used += length + 2;
            }
        }
        // Reply and callback are both taken off before the call, since the callback may send
        // another command.
        buffer.remove(0, used);
        Found answer = std::move(waiting.front());
        waiting.pop_front();
        if (answer)
            answer(value);
    }
}

void TableDirectory::Fail()
{
    buffer.clear();
    // Emptied before the callbacks run, so that a command sent from one of them waits for its own
    // reply.
    std::deque<Found> unanswered = std::exchange(waiting, {});
    socket->abort();
    for (Found& answer : unanswered)
        if (answer)
            answer(std::nullopt);
}
