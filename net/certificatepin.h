#pragma once

#include <QString>

#include <functional>

class QSslCertificate;
class QSslSocket;
class QWebSocket;

// What a joining client trusts the server's certificate by. With the
// fingerprint an invite carries, the server must show exactly that
// certificate: a self-signed one is let through for it, and any other
// certificate, even one the system trusts, ends the connection before a word
// is sent. Without one, the system's own trust decides.
class CertificatePin {
public:
    explicit CertificatePin(QString pinned);  // lowercase hex; empty for none

    // A certificate's SHA-256, in lowercase hex, as invites carry it.
    static QString FingerprintOf(const QSslCertificate& certificate);

    bool IsSet() const { return !fingerprint.isEmpty(); }
    bool Matches(const QSslCertificate& peer) const;
    // Watches the socket's handshake; call before connecting it. `refused`,
    // if given, hears of a certificate turned away, so that a client can end
    // instead of trying the same server again.
    void Guard(QSslSocket& socket) const;
    void Guard(QWebSocket& socket, std::function<void()> refused = {}) const;

private:
    QString fingerprint;
};
