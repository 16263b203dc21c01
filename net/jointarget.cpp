#include "jointarget.h"

#include <QUrlQuery>

namespace {

constexpr int FINGERPRINT_BYTES = 32;

}  // namespace

QUrl JoinTarget::SocketUrl() const
{
    QUrl url;
    url.setScheme(fingerprint.isEmpty() ? QStringLiteral("ws") : QStringLiteral("wss"));
    url.setHost(host);
    url.setPort(port);
    url.setPath(QStringLiteral("/"));
    return url;
}

std::optional<JoinTarget> JoinTarget::FromUrl(const QString& text, QString& error)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("tessera") || url.host().isEmpty() || url.port() <= 0) {
        error = QStringLiteral("not a tessera://HOST:PORT/TABLE address: %1").arg(text);
        return std::nullopt;
    }
    JoinTarget target;
    target.host = url.host();
    target.port = quint16(url.port());
    target.table = url.path().mid(1);
    if (target.table.isEmpty() || target.table.contains('/')) {
        error = QStringLiteral("the address names no table: %1").arg(text);
        return std::nullopt;
    }
    const QUrlQuery query(url);
    if (query.hasQueryItem(QStringLiteral("seat"))) {
        bool ok = false;
        target.seat = query.queryItemValue(QStringLiteral("seat")).toInt(&ok);
        if (!ok || target.seat < 0) {
            error = QStringLiteral("the seat is a number: %1").arg(text);
            return std::nullopt;
        }
    }
    target.token = query.queryItemValue(QStringLiteral("token")).toLatin1();
    if (query.hasQueryItem(QStringLiteral("fp"))) {
        target.fingerprint = QByteArray::fromHex(query.queryItemValue(QStringLiteral("fp")).remove(':').toLatin1());
        if (target.fingerprint.size() != FINGERPRINT_BYTES) {
            error = QStringLiteral("the fingerprint is a SHA-256 in hexadecimal: %1").arg(text);
            return std::nullopt;
        }
    }
    return target;
}
