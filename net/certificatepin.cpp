/*
 * Ties a TLS connection to one certificate by comparing SHA-256 fingerprints. Guard hooks both the
 * error signal and the signal of success, since a certificate the system trusts raises no errors
 * and would otherwise pass unchecked. The handlers hold copies of the pin, so it may go before the
 * socket does.
 */
#include "certificatepin.h"

#include <QSslCertificate>
#include <QSslSocket>
#include <QWebSocket>

CertificatePin::CertificatePin(QString pinned) : fingerprint(std::move(pinned)) {}

QString CertificatePin::FingerprintOf(const QSslCertificate& certificate)
{
    return QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex());
}

bool CertificatePin::Matches(const QSslCertificate& peer) const
{
    // Without a pin or a certificate nothing matches. The comparison is exact, so the pin must be
    // in lowercase.
    return IsSet() && !peer.isNull() && FingerprintOf(peer) == fingerprint;
}

// The errors are answered only for the pinned certificate; left alone, they end the handshake.
void CertificatePin::Guard(QSslSocket& socket) const
{
    if (!IsSet())
        return;
    QObject::connect(
        &socket, &QSslSocket::sslErrors, &socket,
        [pin = *this, &socket] {
            if (pin.Matches(socket.peerCertificate()))
                socket.ignoreSslErrors();
        });
    QObject::connect(&socket, &QSslSocket::encrypted, &socket, [pin = *this, &socket] {
        if (!pin.Matches(socket.peerCertificate()))
            socket.abort();
    });
}

void CertificatePin::Guard(QWebSocket& socket, std::function<void()> refused) const
{
    if (!IsSet())
        return;
    // `refused` is copied into both handlers, and an empty one is skipped.
    QObject::connect(&socket, &QWebSocket::sslErrors, &socket, [pin = *this, &socket, refused] {
        if (pin.Matches(socket.sslConfiguration().peerCertificate()))
            socket.ignoreSslErrors();
        else if (refused)
            refused();
    });
    QObject::connect(&socket, &QWebSocket::connected, &socket, [pin = *this, &socket, refused] {
        if (pin.Matches(socket.sslConfiguration().peerCertificate()))
            return;
        socket.abort();
        if (refused)
            refused();
    });
}
