/*
 * Gives a host its TLS key and self-signed certificate, and the server settings that use them.
 * OfHost reads both PEM files and keeps them only if the key file is closed to others, the pair
 * passes OpenSSL's checks and it then loads into Qt's types. Otherwise it makes a new pair in
 * memory, writes it out and returns it in the same form. OpenSSL does the making and checking, Qt
 * the serving, and PEM bytes pass between them. A new pair means a new fingerprint, so invites
 * that carry the old one stop matching.
 */
#include "certificate.h"

#include "certificatepin.h"

#include "platform/wholefile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <sys/stat.h>

#include <memory>

namespace {

constexpr const char* CURVE = "P-256";
constexpr const char* COMMON_NAME = "Tessera host";
constexpr int SERIAL_BITS = 127;            // positive and under 20 bytes, as a serial must be
constexpr long CLOCK_SKEW_SECONDS = 86400;  // a peer whose clock is a day behind still takes it
constexpr mode_t OTHERS_BITS = 077;
constexpr qint64 MAX_FILE_SIZE = 64 * 1024;

// Turns an OpenSSL free function into a unique_ptr deleter, so that an early return releases
// whatever was made so far.
template <auto Free>
struct Freeing {
    template <typename T>
    void operator()(T* object) const
    {
        Free(object);
    }
};
using Key = std::unique_ptr<EVP_PKEY, Freeing<EVP_PKEY_free>>;
using X509Certificate = std::unique_ptr<X509, Freeing<X509_free>>;
using Bio = std::unique_ptr<BIO, Freeing<BIO_free>>;
using BigNumber = std::unique_ptr<BIGNUM, Freeing<BN_free>>;

QByteArray BioBytes(BIO* bio)
{
    // The memory still belongs to the BIO, so the bytes are copied out before it is freed.
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, int(size));
}

Bio ReadingBio(const QByteArray& bytes)
{
    // The BIO reads straight from `bytes` without a copy, so they must outlive it.
    return Bio(BIO_new_mem_buf(bytes.constData(), int(bytes.size())));
}

// The file's bytes; empty when it is missing, is no regular file or is too big for a PEM file.
QByteArray ReadSmallFile(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || file.size() > MAX_FILE_SIZE || !file.open(QIODevice::ReadOnly))
        return {};
    return file.read(MAX_FILE_SIZE);
}

bool OpenToOthers(const QString& path)
{
    struct stat status {};
    // A file whose mode cannot be read counts as open, so a missing key leads to a new pair. Mode
    // 0640 leaves 040 under the mask and is open; 0600 leaves 0.
    return ::stat(QFile::encodeName(path).constData(), &status) != 0 || (status.st_mode & OTHERS_BITS) != 0;
}

// A pair that reads with OpenSSL, belongs together and has not run out.
bool PairHolds(const QByteArray& certificatePem, const QByteArray& keyPem)
{
    const Bio certificateBio = ReadingBio(certificatePem);
    const Bio keyBio = ReadingBio(keyPem);
    const X509Certificate certificate(PEM_read_bio_X509(certificateBio.get(), nullptr, nullptr, nullptr));
    const Key key(PEM_read_bio_PrivateKey(keyBio.get(), nullptr, nullptr, nullptr));
    // A PEM that does not read gives null and stops the chain before the calls that need both
    // objects. The time comparison is above 0 only for an end still to come; a date it cannot read
    // gives 0 and fails too.
    return certificate && key && X509_check_private_key(certificate.get(), key.get()) == 1 &&
           X509_cmp_current_time(X509_get0_notAfter(certificate.get())) > 0;
}

// A new key and its self-signed certificate, both PEM; false when OpenSSL fails.
bool MakePair(QByteArray& certificatePem, QByteArray& keyPem)
{
    const Key key(EVP_EC_gen(CURVE));
    const X509Certificate certificate(X509_new());
    const BigNumber serial(BN_new());
    if (!key || !certificate || !serial)
        return false;
    // The name belongs to the certificate and is filled in place, then set as the issuer too,
    // which makes the certificate self-signed. Version 2 stands for X.509 v3, as the count starts
    // at 0. Signing comes last because the signature covers the fields set before it.
    X509_NAME* name = X509_get_subject_name(certificate.get());
    bool made =
        X509_set_version(certificate.get(), 2) == 1 &&
        BN_rand(serial.get(), SERIAL_BITS, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1 &&
        BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(certificate.get())) != nullptr &&
        X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -CLOCK_SKEW_SECONDS) != nullptr &&
        X509_time_adj_ex(X509_getm_notAfter(certificate.get()), Certificate::VALID_DAYS, 0, nullptr) != nullptr &&
        X509_set_pubkey(certificate.get(), key.get()) == 1 &&
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(COMMON_NAME), -1,
                                   -1, 0) == 1 &&
        X509_set_issuer_name(certificate.get(), name) == 1 && X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0;
    const Bio certificateBio(BIO_new(BIO_s_mem()));
    const Bio keyBio(BIO_new(BIO_s_mem()));
    made = made && certificateBio && keyBio && PEM_write_bio_X509(certificateBio.get(), certificate.get()) == 1 &&
           PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    if (!made)
        return false;
    // The caller's arrays are written only once both PEMs are complete.
    certificatePem = BioBytes(certificateBio.get());
    keyPem = BioBytes(keyBio.get());
    return true;
}

std::optional<Certificate> FromPem(const QByteArray& certificatePem, const QByteArray& keyPem)
{
    Certificate pair;
    pair.certificate = QSslCertificate(certificatePem, QSsl::Pem);
    pair.key = QSslKey(keyPem, QSsl::Ec, QSsl::Pem, QSsl::PrivateKey);
    // A pair that Qt cannot load counts as none, even if OpenSSL took it; for a pair read from
    // disk, OfHost then goes on to make a new one.
    if (pair.certificate.isNull() || pair.key.isNull())
        return std::nullopt;
    return pair;
}

}  // namespace

std::optional<Certificate> Certificate::OfHost(const QString& folder, QString& why)
{
    const QDir place(folder);
    const QString certificatePath = place.filePath(QString::fromLatin1(CERTIFICATE_FILE));
    const QString keyPath = place.filePath(QString::fromLatin1(KEY_FILE));
    QByteArray certificatePem = ReadSmallFile(certificatePath);
    QByteArray keyPem = ReadSmallFile(keyPath);
    if (!OpenToOthers(keyPath) && PairHolds(certificatePem, keyPem))
        if (std::optional<Certificate> kept = FromPem(certificatePem, keyPem))
            return kept;

    if (!MakePair(certificatePem, keyPem)) {
        why = QStringLiteral("OpenSSL could not make a key and certificate");
        return std::nullopt;
    }
    std::string reason;
    // The key first: a certificate is never left beside a key it does not belong to.
    if (!place.mkpath(QStringLiteral(".")) && !UsableFolder(QFile::encodeName(folder).toStdString(), reason)) {
        why = QString::fromLocal8Bit(reason.c_str());
        return std::nullopt;
    }
    if (!WritePrivateFile(QFile::encodeName(keyPath).toStdString(), keyPem.toStdString(), reason) ||
        !WriteWholeFile(QFile::encodeName(certificatePath).toStdString(), certificatePem.toStdString(), reason)) {
        why = QString::fromLocal8Bit(reason.c_str());
        return std::nullopt;
    }
    return FromPem(certificatePem, keyPem);
}

QString Certificate::HostFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("tessera"));
}

QString Certificate::FingerprintOf(const QSslCertificate& certificate)
{
    return CertificatePin::FingerprintOf(certificate);
}

QSslConfiguration Certificate::ServerConfiguration() const
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate);
    configuration.setPrivateKey(key);
    // Clients are not asked for a certificate; it is they who check the host's.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return configuration;
}
