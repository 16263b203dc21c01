#pragma once

#include "net/tableclient.h"
#include "net/tablemirror.h"
#include "view/cboardview.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <map>
#include <string>

struct JoinTarget;

// The board's game as a seat, or a spectator, of a table another machine
// holds. The table's state becomes the board's game, every seat a person's
// there so that nothing here plays for the others; the local seat's moves go
// to the server and are drawn, as everyone's, when its events bring them
// back. The copy of the table's game keeps the record the server keeps.
class TableGame : public QObject {
    Q_OBJECT

public:
    static constexpr int AWAY_TICK_MS = 1000;

    TableGame(CBoardView& board, QObject* parent = nullptr);
    ~TableGame() override;

    void Join(const JoinTarget& at);
    // Leaves the table; the board plays on by itself.
    void Leave();
    void Chat(const QString& text) { client.Chat(text); }
    bool Joined() const { return taken; }
    int Seat() const { return mirror.Seat(); }
    // The game as the server records it.
    std::string Record() const { return mirror.Record(); }
    // What the window's second pane says instead of the map's name: a
    // refusal or a lost connection until the next move, else who is away and
    // for how long; empty: nothing.
    QString Notice() const;

signals:
    // The table's game is now on the board.
    void Shown();
    // A chat line said at the table by `seat`, 0 for a spectator.
    void ChatReceived(int seat, const QString& text);
    void NoticeChanged();

private:
    struct Away {
        qint64 since = 0;  // on `clock`
        qint64 graceMs = 0;
    };

    // The board's moves, sent as intents.
    CBoardView::MoveOffer ToServer();
    void TakeState(const QJsonObject& state);
    void TakeEvent(const QJsonObject& event);
    void Refused(const QString& code, const QString& message);
    void Tell(const QString& text);
    void TellAway();

    CBoardView& board;
    TableClient client;
    TableMirror mirror;
    bool taken = false;
    QString said;
    QElapsedTimer clock;
    std::map<int, Away> away;  // by seat
    QTimer awayTicker;
};
