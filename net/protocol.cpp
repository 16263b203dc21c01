/*
 * Converts between the protocol's JSON and the values the program works with, and tells the
 * refusals that end a connection from those that leave it open.
 */
#include "protocol.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <array>
#include <limits>

namespace protocol {

QJsonObject Error(const char* code, const QString& message)
{
    return {{"type", ERROR}, {"code", code}, {"message", message}};
}

QByteArray Text(const QJsonObject& message)
{
    return QJsonDocument(message).toJson(QJsonDocument::Compact);
}

QJsonValue SquareValue(CellPos square)
{
    return QJsonArray{square.x, square.y};
}

std::optional<CellPos> SquareOf(const QJsonValue& value)
{
    // Anything but an array reads as an empty one and fails the size check. [4, 7] gives x 4 and y
    // 7; [4, 7.5] gives none.
    const QJsonArray pair = value.toArray();
    if (pair.size() != 2 || !pair[0].isDouble() || !pair[1].isDouble())
        return std::nullopt;
    const double x = pair[0].toDouble();
    const double y = pair[1].toDouble();
    // Whole numbers within a board's reach; the rules refuse the rest.
    if (x != double(std::int32_t(x)) || y != double(std::int32_t(y)) || x < 0 || y < 0 || x > 255 || y > 255)
        return std::nullopt;
    return CellPos{std::int32_t(x), std::int32_t(y)};
}

std::optional<int> MajorOf(const QString& version)
{
    // Text without a dot is taken whole: "2" gives 2. "tessera.1" gives none, so its prefix has to
    // be cut off first.
    const QString major = version.section('.', 0, 0);
    bool ok = false;
    const int number = major.toInt(&ok);
    if (!ok || number < 0)
        return std::nullopt;
    return number;
}

bool Fatal(const QString& code)
{
    // The size must match the list: a spare slot would be null and match an empty code.
    static const std::array<const char*, 10> FATAL = {
        VERSION_REFUSED,      NO_TABLE,     NO_SEAT,  WRONG_TOKEN,  FLOOD, HANDSHAKE_TIMEOUT,
        TOO_MANY_CONNECTIONS, TABLE_CLOSED, REPLACED, CLAIM_REFUSED};
    for (const char* fatal : FATAL)
        if (code == QLatin1String(fatal))
            return true;
    return false;
}

}  // namespace protocol
