#pragma once

#include "jointarget.h"

#include "engine/cellgrid.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

class QTimer;
class QWebSocket;

// A client's connection to one seat of a network table, or to watch it. It
// keeps its table and token: after a drop it connects again, waiting longer
// each time up to a few seconds, and asks for the events after the last one
// it saw, so that a short drop loses nothing. A refusal that ends the
// connection, or the server closing, ends it for good.
class TableClient : public QObject {
    Q_OBJECT

public:
    static constexpr int FIRST_RETRY_MS = 250;
    static constexpr int LAST_RETRY_MS = 8000;
    static constexpr int JOIN_MS = 10'000;  // to connect and hear from the table, before trying again

    explicit TableClient(QObject* parent = nullptr);
    ~TableClient() override;

    // Joins the table of `at`, from its state: a client at a table already
    // leaves its connection for the new one.
    void Join(const JoinTarget& at);
    // Comes back, after a drop, as a spectator: the seat is no longer this client's.
    void Watch();
    void Move(CellPos from, CellPos to);
    void Chat(const QString& text);
    // Leaves the table and connects no more.
    void Leave();
    qint64 LastEvent() const { return lastEvent; }
    bool Connected() const { return joined; }

signals:
    // The table as it stands: on joining, and on coming back when what was missed is not kept.
    void StateReceived(const QJsonObject& state);
    // Each numbered event, once, in order.
    void EventReceived(const QJsonObject& event);
    // The server refused what was asked, and nothing changed.
    void Refused(const QString& code, const QString& message);
    // The connection was lost; the next try is in `retryMs`.
    void Dropped(int retryMs);
    // No more tries: why.
    void Ended(const QString& why);

private:
    void Connect();
    void Opened();
    void Received(const QString& text);
    void Lost();
    void End(const QString& why);
    void Send(const QJsonObject& message);

    JoinTarget target;
    QWebSocket* socket = nullptr;
    QTimer* retry = nullptr;
    QTimer* joining = nullptr;
    int retryMs = FIRST_RETRY_MS;
    qint64 lastEvent = 0;
    bool joined = false;
    bool ended = false;
};
