#pragma once

#include "net/jointarget.h"
#include "net/tablesetup.h"

#include <QHostAddress>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class LanAnnounce;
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
    // What Start gave, while hosting: for showing the invites again.
    const std::optional<Hosted>& Served() const { return served; }
    // The seats away past their grace, played by nobody.
    std::vector<int> PastGrace() const;
    void GiveToComputer(int seat);

private:
    std::unique_ptr<TableServer> server;
    std::unique_ptr<LanAnnounce> announce;
    std::optional<Hosted> served;
    QString tableId;
};
