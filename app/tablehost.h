#pragma once

#include "net/invite.h"
#include "net/jointarget.h"
#include "net/lantable.h"
#include "net/tablesetup.h"

#include <QHostAddress>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class LanAnnounce;
class Table;
class TableServer;

// The table a player hosts from the window: the server's own code in this
// process, listening only from Start to Stop. Beyond loopback it speaks TLS
// with the host's certificate, made once, and announces the table on the LAN.
// A seat away past its grace goes to the computer only when the host says so.
class TableHost {
public:
    struct Hosted {
        QString where;                                 // ws[s]://ADDRESS:PORT, as the server program says it
        std::vector<std::pair<int, QString>> invites;  // of the remote seats, from 1
        std::optional<JoinTarget> own;                 // the seat this window plays; none: it watches
        JoinTarget watch;                              // this window's way in without a seat
    };

    TableHost();
    ~TableHost();

    // Serves `setup` at `address` (port 0: any free one); `ownSeat` from 1,
    // 0 for none, is one of its remote seats, kept for this window.
    std::optional<Hosted> Start(const TableSetup& setup, int ownSeat, const QString& tableName,
                                const QHostAddress& address, quint16 port, QString& why);
    void Stop();
    bool Hosting() const { return server != nullptr; }
    const TableServer* Server() const { return server.get(); }
    // What Start gave, while hosting, with the seats changed since.
    const std::optional<Hosted>& Served() const { return served; }
    // The invites that take their seats now: none whose seat a claim took
    // or the host gave to someone else.
    std::vector<std::pair<int, QString>> Invites() const;
    // The table hosted, while hosting.
    const Table* Held() const;
    // The seat this window plays, from 1; 0 when it watches.
    int OwnSeat() const { return served && served->own ? served->own->seat : 0; }
    // Who plays `seat` from now on, at any time of the game: a player on
    // another machine, with a new invite; this window's player (`own`), who
    // comes in by Served()->own; or the computer at its level. Whoever played
    // it watches. False, with `why`, when the table refuses.
    bool Reseat(int seat, const TableSeat& kind, bool own, QString& why);
    // The seats away past their grace, played by nobody.
    std::vector<int> PastGrace() const;
    void GiveToComputer(int seat);

private:
    // Tells the LAN how many seats are free now.
    void Announce();
    QString InviteOf(int seat, const QByteArray& token) const;
    // This window's way in to `seat`, 0 to watch.
    JoinTarget OwnWay(int seat, const QByteArray& token) const;

    std::unique_ptr<TableServer> server;
    std::unique_ptr<LanAnnounce> announce;
    LanTable announced;
    std::optional<Hosted> served;
    Invite invite;                     // of the table, without a seat
    std::map<int, QByteArray> tokens;  // of the seats invited, to tell the invites that still work
    QString tableId;
};
