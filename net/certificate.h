#pragma once

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QString>
#include <optional>

// The certificate a hosting player's game serves its table with: made once,
// self-signed, kept in the data folder beside its key (readable by the owner
// alone) and read back on later runs, so that its fingerprint, which invites
// carry, stays the same from one game to the next.
class Certificate {
public:
    static constexpr const char* CERTIFICATE_FILE = "host-certificate.pem";
    static constexpr const char* KEY_FILE = "host-key.pem";
    static constexpr int VALID_DAYS = 3650;

    // The certificate and key in `folder`, made there when they are missing,
    // do not read, do not belong together, have run out or the key is open to
    // others; none, with the system's reason in `why`, when they can be
    // neither read nor written.
    static std::optional<Certificate> OfHost(const QString& folder, QString& why);
    // The folder the window keeps them in: tessera/ in the player's data folder.
    static QString HostFolder();

    // SHA-256 of the certificate's DER bytes, in lowercase hex, as invites carry it.
    static QString FingerprintOf(const QSslCertificate& certificate);
    QString Fingerprint() const { return FingerprintOf(certificate); }
    // A server's side of TLS with this certificate and key.
    QSslConfiguration ServerConfiguration() const;

    QSslCertificate certificate;
    QSslKey key;
};
