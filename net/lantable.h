#pragma once

#include <QString>

// A table as the LAN sees it: what the host announces through DNS-SD and a
// browser resolves it to. The name is what players read, the table what an
// invite names; host and address are where it is served. What the announcing
// side sets is its name, table, port, free seats and fingerprint.
struct LanTable {
    static constexpr const char* SERVICE_TYPE = "_tessera._tcp";
    static constexpr int MAX_NAME_BYTES = 63;  // one DNS label
    static constexpr int MAX_FREE_SEATS = 4;

    QString service;  // the name it is announced under, unique on the LAN
    QString name;
    QString table;
    QString host;     // the host's name on the LAN, as foo.local
    QString address;  // the address it resolved to, IPv4 where it has one
    quint16 port = 0;
    int freeSeats = 0;
    QString fingerprint;  // of the host's certificate, SHA-256 in lowercase hex; empty without TLS

    bool operator==(const LanTable&) const = default;
};
