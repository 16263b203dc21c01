/*
 * Checks how a host's self-signed certificate is made, kept and read back, and how a client's pin
 * decides whether to accept it. The HostFolder tests call Certificate::OfHost on a temporary
 * folder, look at the key and certificate files it leaves, and call it again to see whether the
 * pair is kept or replaced. The pin test serves one certificate from a server in the same process,
 * over bare TLS and over WebSocket, and judges the client by whether its greeting arrives. Both
 * ends are driven by signals in one thread, so the exchange happens while WaitFor waits.
 */
#include "waitfor.h"

#include "net/certificate.h"
#include "net/certificatepin.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QWebSocketServer>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// An upper bound for one connection: the waits also end on a disconnect, so a refused client need
// not use it up.
constexpr int HANDSHAKE_MS = 10000;
const QString HELLO = QStringLiteral("hello");

// A file that cannot be opened reads as empty, so two equal results alone do not prove that the
// file exists.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The mask drops the file type and keeps the permission bits: 0100600 becomes 0600. A failed stat
// gives 0, which cannot pass for the expected 0600.
mode_t Mode(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// A failure is recorded without stopping the test, and the caller goes on with a default
// Certificate.
Certificate Made(const QString& folder)
{
    QString why;
    std::optional<Certificate> made = Certificate::OfHost(folder, why);
    EXPECT_TRUE(made) << why.toStdString();
    return made.value_or(Certificate());
}

// The fingerprint as the openssl tool reads it off the file, colons and case aside.
QString FingerprintByOpenssl(const QString& certificateFile)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("x509"), QStringLiteral("-noout"), QStringLiteral("-fingerprint"),
                   QStringLiteral("-sha256"), QStringLiteral("-in"), certificateFile});
    // The error text is returned in place of a fingerprint, so the caller's comparison fails and
    // prints what openssl said.
    if (!openssl.waitForFinished() || openssl.exitCode() != 0)
        return QStringLiteral("openssl failed: ") + QString::fromLocal8Bit(openssl.readAllStandardError());
    const QString line = QString::fromLatin1(openssl.readAllStandardOutput()).trimmed();
    // Keeps what follows the first '=': "sha256 Fingerprint=AB:0F" becomes "ab0f".
    return line.section(QLatin1Char('='), 1).remove(QLatin1Char(':')).toLower();
}

// GoogleTest builds the fixture anew for each test, so no pair carries over from one test to the
// next.
class HostFolder : public testing::Test {
protected:
    QString File(const char* name) const { return QDir(folder.path()).filePath(QString::fromLatin1(name)); }

    QTemporaryDir folder;
};

TEST_F(HostFolder, TheCertificateIsMadeOnceWithAKeyForTheOwnerAloneAndReadBackAfter)
{
    // With a umask of 0 the mode seen below is the one the code asked for. Under a umask of 077
    // even a file created with 0666 would end up as 0600 and the check would prove nothing. The
    // umask belongs to the whole process, so it is put back at once.
    const mode_t umask = ::umask(0);
    const Certificate made = Made(folder.path());
    ::umask(umask);
    EXPECT_EQ(Mode(File(Certificate::KEY_FILE)), mode_t(0600));
    const QString fingerprint = made.Fingerprint();
    // SHA-256 gives 32 bytes, hence 64 hex digits.
    EXPECT_EQ(fingerprint.size(), 64);
    EXPECT_EQ(fingerprint, FingerprintByOpenssl(File(Certificate::CERTIFICATE_FILE)));
    EXPECT_FALSE(made.key.isNull());

    const QByteArray key = Bytes(File(Certificate::KEY_FILE));
    const QByteArray certificate = Bytes(File(Certificate::CERTIFICATE_FILE));
    // The fingerprint covers the certificate alone, so the bytes of both files are compared too: a
    // rewritten key would otherwise go unnoticed.
    const Certificate again = Made(folder.path());
    EXPECT_EQ(again.Fingerprint(), fingerprint);
    EXPECT_EQ(Bytes(File(Certificate::KEY_FILE)), key);
    EXPECT_EQ(Bytes(File(Certificate::CERTIFICATE_FILE)), certificate);
    // Hidden entries are counted as well, so a leftover temporary file with a leading dot would
    // show.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(HostFolder, ASpoiledPairIsMadeAfreshAndThenKept)
{
    const QTemporaryDir other;
    Made(other.path());
    const QString otherKey = QDir(other.path()).filePath(QString::fromLatin1(Certificate::KEY_FILE));
    // The lambdas run later, one per round of the loop, all on the same folder.
    const std::vector<std::pair<const char*, std::function<void()>>> spoilers = {
        {"the key gone", [&] { QFile::remove(File(Certificate::KEY_FILE)); }},
        {"the certificate gone", [&] { QFile::remove(File(Certificate::CERTIFICATE_FILE)); }},
        {"the key cut short",
         [&] { QFile::resize(File(Certificate::KEY_FILE), QFileInfo(File(Certificate::KEY_FILE)).size() / 2); }},
        {"another pair's key",
         [&] {
             // QFile::copy does not overwrite, so the old key has to go first. The mode is then
             // set to 0600, which leaves the mismatch with the certificate as the only thing wrong
             // with the pair.
             QFile::remove(File(Certificate::KEY_FILE));
             QFile::copy(otherKey, File(Certificate::KEY_FILE));
             ::chmod(QFile::encodeName(File(Certificate::KEY_FILE)).constData(), 0600);
         }},
        {"the key open to others", [&] { ::chmod(QFile::encodeName(File(Certificate::KEY_FILE)).constData(), 0644); }},
        {"a folder for the key",
         [&] {
             // mkdir fails while a file holds the name.
             QFile::remove(File(Certificate::KEY_FILE));
             QDir(folder.path()).mkdir(QString::fromLatin1(Certificate::KEY_FILE));
         }},
    };
    for (const auto& [what, spoil] : spoilers) {
        // The first round makes a pair here; later rounds read back the one the round before left,
        // so each spoiler starts from a good pair.
        const QString before = Made(folder.path()).Fingerprint();
        spoil();
        if (QFileInfo(File(Certificate::KEY_FILE)).isDir()) {
            // A key that cannot be written is a failure, not a new pair each time.
            QString why;
            EXPECT_FALSE(Certificate::OfHost(folder.path(), why)) << what;
            EXPECT_FALSE(why.isEmpty()) << what;
            QDir(File(Certificate::KEY_FILE)).removeRecursively();
            continue;
        }
        // The first call after the damage must give a new certificate with a private key file, and
        // the next call must give that same certificate, which shows that the new pair was stored
        // whole.
        const QString remade = Made(folder.path()).Fingerprint();
        EXPECT_NE(remade, before) << what;
        EXPECT_EQ(Mode(File(Certificate::KEY_FILE)), mode_t(0600)) << what;
        EXPECT_EQ(Made(folder.path()).Fingerprint(), remade) << what;
    }
}

TEST_F(HostFolder, AFolderThatCannotBeMadeGivesItsReason)
{
    // A plain file stands where a parent folder is needed. This fails with ENOTDIR even for root,
    // whom folder permissions would not stop.
    QFile blocker(File("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString why;
    EXPECT_FALSE(Certificate::OfHost(File("blocker") + QStringLiteral("/tessera"), why));
    EXPECT_EQ(why.toStdString(), std::strerror(ENOTDIR));
}

// How a client fares against a server with `served`: whether the server got
// the client's first words.
struct Trust {
    CertificatePin pin;
    QList<QSslCertificate> authorities;  // beside the system's; empty for the system's alone
};

QSslConfiguration ClientConfiguration(const Trust& trust)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // setCaCertificates replaces the configuration's list, so it is skipped for an empty one,
    // which would otherwise remove the default authorities.
    if (!trust.authorities.isEmpty())
        configuration.setCaCertificates(trust.authorities);
    return configuration;
}

// Returns what the server received, not what the client believes: a handshake that looks complete
// to the client does not count until the greeting has arrived.
bool HeardOverTls(const Certificate& served, const Trust& trust)
{
    QSslServer server;
    server.setSslConfiguration(served.ServerConfiguration());
    // Port 0 lets the system pick a free port, which serverPort() reports below.
    EXPECT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    QByteArray heard;
    bool ended = false;
    // QSslServer queues a connection here once its handshake is done, so the peer is ready for
    // decrypted reads.
    QObject::connect(&server, &QSslServer::pendingConnectionAvailable, &server, [&] {
        QTcpSocket* peer = server.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::readyRead, peer, [&heard, peer] { heard += peer->readAll(); });
        QObject::connect(peer, &QTcpSocket::disconnected, peer, [&ended] { ended = true; });
    });
    QSslSocket client;
    client.setSslConfiguration(ClientConfiguration(trust));
    // The certificate is checked against this name instead of 127.0.0.1. The case that is trusted
    // without a pin relies on it.
    client.setPeerVerifyName(QStringLiteral("Tessera host"));
    // Has to come before connecting, so that the pin is in place during the handshake.
    trust.pin.Guard(client);
    // Slots run in the order they were connected. If one set up by Guard has already dropped the
    // connection, the state test keeps the greeting from being written.
    QObject::connect(&client, &QSslSocket::encrypted, &client, [&client] {
        if (client.state() == QAbstractSocket::ConnectedState)
            client.write(HELLO.toLatin1());
    });
    bool failed = false;
    QObject::connect(&client, &QSslSocket::errorOccurred, &client, [&failed] { failed = true; });
    client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.serverPort());
    WaitFor(
        [&] {
            return heard == HELLO.toLatin1() || failed || ended || client.state() == QAbstractSocket::UnconnectedState;
        },
        HANDSHAKE_MS);
    return heard == HELLO.toLatin1();
}

bool HeardOverWebSocket(const Certificate& served, const Trust& trust)
{
    QWebSocketServer server(QStringLiteral("test"), QWebSocketServer::SecureMode);
    server.setSslConfiguration(served.ServerConfiguration());
    EXPECT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    QString heard;
    QObject::connect(&server, &QWebSocketServer::newConnection, &server, [&] {
        QWebSocket* peer = server.nextPendingConnection();
        // QWebSocketServer does not own the sockets it hands out; the parent makes the peer go
        // away with the server.
        peer->setParent(&server);
        QObject::connect(peer, &QWebSocket::textMessageReceived, peer, [&heard](const QString& text) { heard = text; });
    });
    QWebSocket client;
    client.setSslConfiguration(ClientConfiguration(trust));
    trust.pin.Guard(client);
    bool ended = false;
    // Emitted after the WebSocket upgrade, which itself follows the TLS handshake.
    QObject::connect(
        &client, &QWebSocket::connected, &client, [&client] { client.sendTextMessage(HELLO); });
    QObject::connect(&client, &QWebSocket::disconnected, &client, [&ended] { ended = true; });
    client.open(QUrl(QStringLiteral("wss://127.0.0.1:%1/").arg(server.serverPort())));
    WaitFor([&] { return heard == HELLO || ended || client.state() == QAbstractSocket::UnconnectedState; },
            HANDSHAKE_MS);
    return heard == HELLO;
}

TEST(CertificatePin, ASelfSignedServerIsHeardExactlyWhenItsCertificateIsThePinnedOne)
{
    const QTemporaryDir folder;
    const QTemporaryDir otherFolder;
    const Certificate served = Made(folder.path());
    const Certificate other = Made(otherFolder.path());
    struct Case {
        const char* what;
        Trust trust;
        bool heard;
    };
    // A pin, when there is one, decides alone; an empty pin leaves the decision to the
    // authorities. So with the served certificate trusted, no pin is heard but a pin to the other
    // certificate is not.
    const std::vector<Case> cases = {
        {"pinned to it", {CertificatePin(served.Fingerprint()), {}}, true},
        {"pinned to another", {CertificatePin(other.Fingerprint()), {}}, false},
        {"pinned to nothing", {CertificatePin(QString()), {}}, false},
        {"pinned to it, trusted by the system too", {CertificatePin(served.Fingerprint()), {served.certificate}}, true},
        {"trusted, pinned to nothing", {CertificatePin(QString()), {served.certificate}}, true},
        // Trust by the system does not stand in for the pin.
        {"trusted, pinned to another", {CertificatePin(other.Fingerprint()), {served.certificate}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HeardOverTls(served, c.trust), c.heard) << "TLS, " << c.what;
        // A WebSocket checks the address it was opened with against the name, which
        // only the pin answers for.
        if (!c.trust.authorities.isEmpty())
            continue;
        // Reached by the first three cases, whose authorities are empty.
        EXPECT_EQ(HeardOverWebSocket(served, c.trust), c.heard) << "WebSocket, " << c.what;
    }
}

}  // namespace
