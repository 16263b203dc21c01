/*
 * Turns an invite link into the place a client connects to, and a table found on the LAN into such
 * a link. Text goes through Invite::Parse and then FromInvite into a JoinTarget, from which
 * SocketUrl derives the WebSocket URL; an empty fingerprint is what selects plain ws there.
 */
#include "jointarget.h"

#include "invite.h"
#include "lantable.h"

QUrl JoinTarget::SocketUrl() const
{
    QUrl url;
    url.setScheme(fingerprint.isEmpty() ? QStringLiteral("ws") : QStringLiteral("wss"));
    url.setHost(host);
    url.setPort(port);
    url.setPath(QStringLiteral("/"));
    return url;
}

// The invite's own reading decides; the two refusals a mistyped address
// meets most keep their plain words, the others say what the invite lacks.
std::optional<JoinTarget> JoinTarget::FromUrl(const QString& text, QString& error)
{
    Invite::Refusal why{};
    const std::optional<Invite> invite = Invite::Parse(text.toStdString(), why);
    if (!invite) {
        switch (why) {
        case Invite::Refusal::NotTessera:
        case Invite::Refusal::BadHost:
        case Invite::Refusal::BadPort:
            error = QStringLiteral("not a tessera://HOST:PORT/TABLE address: %1").arg(text);
            break;
        case Invite::Refusal::BadTable: error = QStringLiteral("the address names no table: %1").arg(text); break;
        default: error = QStringLiteral("%1: %2").arg(QString::fromUtf8(Invite::Explain(why)), text);
        }
        return std::nullopt;
    }
    return FromInvite(*invite);
}

JoinTarget JoinTarget::FromInvite(const Invite& invite)
{
    JoinTarget target;
    target.host = QString::fromStdString(invite.host);
    target.port = quint16(invite.port);
    target.table = QString::fromStdString(invite.table);
    target.seat = invite.seat;
    target.token = QByteArray::fromStdString(invite.token);
    // 64 hex digits become 32 bytes; an empty string stays empty, which keeps the connection
    // plain.
    target.fingerprint = QByteArray::fromHex(QByteArray::fromStdString(invite.fingerprint));
    return target;
}

// Seat and token keep their defaults, 0 and empty, so the link is a spectator's. The resolved
// address goes into it, not the host's LAN name.
QString JoinTarget::LinkOf(const LanTable& table)
{
    Invite invite;
    invite.host = table.address.toStdString();
    invite.port = table.port;
    invite.table = table.table.toStdString();
    invite.fingerprint = table.fingerprint.toStdString();
    return QString::fromStdString(invite.Format());
}
