#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

struct Invite;
struct LanTable;

// Where a client joins: the server, the table and the seat with its token,
// as an invite's tessera://HOST:PORT/TABLE?seat=N&token=T[&fp=SHA256] gives
// them, read by Invite's rules. With the certificate's fingerprint the connection is TLS and the
// server must show that certificate; without, it is plain.
struct JoinTarget {
    QString host;
    quint16 port = 0;
    QString table;
    int seat = 0;  // 0 watches
    QByteArray token;
    QByteArray fingerprint;  // SHA-256 of the server's certificate, bytes; empty for plain
    bool claim = false;      // asks for `seat` (0: any) nobody has joined, without a token

    // The WebSocket address to connect to.
    QUrl SocketUrl() const;
    // None when the URL is no such address; `error` says why.
    static std::optional<JoinTarget> FromUrl(const QString& url, QString& error);
    static JoinTarget FromInvite(const Invite& invite);
    // The address of a table found on the LAN, to watch it, pinning the fingerprint it announces.
    static QString LinkOf(const LanTable& table);
};
