#pragma once

#include "engine/cellgrid.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// The words of the network protocol: JSON objects over WebSocket, one a
// message, each with its "type". README.md ("Network play") sets it out
// with an example session. A reader ignores the fields it does not know, so
// a minor version may add some; a client of another major version is
// refused with a message saying which one the server speaks.
namespace protocol {

inline constexpr int MAJOR = 1;
inline constexpr const char* VERSION = "1.0";
inline constexpr const char* SUBPROTOCOL = "tessera.1";
inline constexpr const char* SUBPROTOCOL_PREFIX = "tessera.";

// What a client asks.
inline constexpr const char* JOIN = "join";
inline constexpr const char* MOVE = "move";
inline constexpr const char* CHAT = "chat";
inline constexpr const char* LEAVE = "leave";
// A connection without a token asks for a free remote seat, where the table allows it.
inline constexpr const char* CLAIM = "claim";

// What the server sends: the table as it stands on joining, then numbered events.
inline constexpr const char* STATE = "state";
inline constexpr const char* JOINED = "joined";
inline constexpr const char* AWAY = "away";
inline constexpr const char* MOVED = "moved";
inline constexpr const char* TURN = "turn";
inline constexpr const char* OVER = "over";
inline constexpr const char* COMPUTER = "computer";
// The host has opened the seat to a person again, with a new token: who held it watches.
inline constexpr const char* OPENED = "opened";
inline constexpr const char* ERROR = "error";
inline constexpr const char* CLOSING = "closing";
// The answer to a claim, before the state: the seat and its token.
inline constexpr const char* CLAIMED = "claimed";

// The codes of refusals. Those after the first line end the connection.
inline constexpr const char* NOT_YOUR_TURN = "not-your-turn";
inline constexpr const char* ILLEGAL = "illegal-move";
inline constexpr const char* SPECTATOR = "spectator";
inline constexpr const char* GAME_OVER = "game-over";
inline constexpr const char* NOT_REMOTE = "not-remote";
inline constexpr const char* BAD_MESSAGE = "bad-message";
inline constexpr const char* TOO_LARGE = "too-large";
inline constexpr const char* CHAT_REFUSED = "chat-refused";
inline constexpr const char* NOT_JOINED = "not-joined";
inline constexpr const char* ALREADY_JOINED = "already-joined";
// Ending the connection:
inline constexpr const char* VERSION_REFUSED = "version";
inline constexpr const char* NO_TABLE = "no-table";
inline constexpr const char* NO_SEAT = "no-seat";
inline constexpr const char* WRONG_TOKEN = "wrong-token";
inline constexpr const char* FLOOD = "flood";
inline constexpr const char* HANDSHAKE_TIMEOUT = "handshake-timeout";
inline constexpr const char* TOO_MANY_CONNECTIONS = "too-many-connections";
inline constexpr const char* TABLE_CLOSED = "table-closed";
inline constexpr const char* REPLACED = "replaced";
inline constexpr const char* CLAIM_REFUSED = "claim-refused";

QJsonObject Error(const char* code, const QString& message);
// The compact text a message is sent as.
QByteArray Text(const QJsonObject& message);
// A square as [x, y], and back; none for anything else.
QJsonValue SquareValue(CellPos square);
std::optional<CellPos> SquareOf(const QJsonValue& value);
// The major version of "1.0", "tessera.1" read after its prefix, or none.
std::optional<int> MajorOf(const QString& version);
// Whether a refusal's code ends the connection.
bool Fatal(const QString& code);

}  // namespace protocol
