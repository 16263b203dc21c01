/*
 * Runs the announcing and browsing of tables over DNS-SD end to end, with each side in a probe
 * process of its own on the bus of a LanHost. A test starts a host, then probes at its BusAddress,
 * and checks the lines they print: "announced" from one side, "found" and "lost" from the other.
 * Probes are declared after the host they talk to, so they end before its bus and daemon stop.
 * Where such hosts cannot be made, the fixture skips the test.
 */
#include "lanhost.h"
#include "lanprobe.h"
#include "waitfor.h"

#include "net/invite.h"
#include "net/jointarget.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The most a test waits for one line, not a fixed delay.
constexpr int FIND_MS = 15000;
// Silence can be shown only by waiting, so this time is spent in full.
constexpr int QUIET_MS = 1500;
const QString PORT = QStringLiteral("7420");
const QString OTHER_PORT = QStringLiteral("7421");
const QString TABLE = QStringLiteral("t1");

// The order is the one the probe's command line reads. A fingerprint, when a test wants one, is
// appended with << as one more argument.
QStringList Announce(const QString& name, const QString& freeSeats, const QString& port = PORT)
{
    return {QStringLiteral("announce"), name, TABLE, port, freeSeats};
}

const QStringList BROWSE = {QStringLiteral("browse")};

class Lan : public testing::Test {
protected:
    void SetUp() override
    {
        // A skip here keeps the test's body from running, so no test has to ask again.
        const QString why = LanHost::WhyNot();
        if (!why.isEmpty())
            GTEST_SKIP() << "no DNS-SD daemon of the test's own: " << why.toStdString();
    }

    // A host with its daemon running, or none when it did not start.
    static std::unique_ptr<LanHost> Started(const QString& name, const QString& linkEnd = QString())
    {
        auto host = std::make_unique<LanHost>(name, linkEnd);
        QString why;
        // StartDaemon sets `why` only when it fails, so an empty text below means success. On
        // failure this records the reason and the caller's ASSERT_TRUE on the null pointer ends
        // the test.
        EXPECT_TRUE(host->StartDaemon(why)) << why.toStdString();
        // The move is written out because a local named inside a conditional expression is not
        // moved implicitly, and a unique_ptr cannot be copied.
        return why.isEmpty() ? std::move(host) : nullptr;
    }
};

TEST_F(Lan, AHostedTableIsFoundOnTheSameHostWithItsNameFreeSeatsAndPlace)
{
    const std::unique_ptr<LanHost> host = Started(QStringLiteral("tessera-one"));
    ASSERT_TRUE(host);
    // Browsing begins before there is a table, so the same run sees it come, change and go.
    LanProbe browse(host->BusAddress(), BROWSE);
    LanProbe announce(host->BusAddress(), Announce(QStringLiteral("Стол Пети"), QStringLiteral("2")));
    EXPECT_EQ(announce.WaitForLine(QStringLiteral("announced"), FIND_MS), QStringLiteral("announced Стол Пети"));
    const LanTable found = LanProbe::Found(browse.WaitForLine(QStringLiteral("found"), FIND_MS));
    EXPECT_EQ(found.service, QStringLiteral("Стол Пети"));
    EXPECT_EQ(found.name, QStringLiteral("Стол Пети"));
    EXPECT_EQ(found.table, TABLE);
    // The daemon publishes the host name from its configuration, under the .local domain of
    // multicast DNS.
    EXPECT_EQ(found.host, host->HostName() + QStringLiteral(".local"));
    // Without a link end the daemon's namespace has loopback alone, so no other address can be
    // found.
    EXPECT_EQ(found.address, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(QString::number(found.port), PORT);
    EXPECT_EQ(found.freeSeats, 2);

    // A seat taken shows on the LAN; a table closed leaves it.
    announce.Tell(QStringLiteral("free 1"));
    // WaitForLine goes on after the last line it gave, so this is a second "found" line, with 1
    // seat where the first had 2.
    EXPECT_EQ(LanProbe::Found(browse.WaitForLine(QStringLiteral("found"), FIND_MS)).freeSeats, 1);
    announce.Tell(QStringLiteral("withdraw"));
    EXPECT_EQ(browse.WaitForLine(QStringLiteral("lost"), FIND_MS), QStringLiteral("lost Стол Пети"));
    // Withdrawing leaves the probe running; it ends here, when its input closes, and must do so
    // with exit code 0.
    EXPECT_TRUE(announce.Ends());
    EXPECT_TRUE(browse.Ends());
}

// The fingerprint a joining side pins comes whole from the TXT record, or not at all.
TEST_F(Lan, ATableOverTlsIsFoundWithItsCertificatesFingerprintAndABadOneIsDropped)
{
    const std::unique_ptr<LanHost> host = Started(QStringLiteral("tessera-one"));
    ASSERT_TRUE(host);
    const QString fingerprint = QString(64, QLatin1Char('a'));
    LanProbe browse(host->BusAddress(), BROWSE);
    // Given in upper case and expected below in lower case, so the comparison also covers the
    // change of case.
    LanProbe secure(host->BusAddress(), Announce(QStringLiteral("С ключом"), QStringLiteral("1"))
                                            << fingerprint.toUpper());
    ASSERT_EQ(secure.WaitForLine(QStringLiteral("announced"), FIND_MS), QStringLiteral("announced С ключом"));
    // The name is part of the text waited for, as this browser reports a second table further
    // down.
    const LanTable found = LanProbe::Found(browse.WaitForLine(QStringLiteral("found С ключом"), FIND_MS));
    EXPECT_EQ(found.fingerprint, fingerprint);
    EXPECT_EQ(JoinTarget::LinkOf(found),
              QStringLiteral("tessera://127.0.0.1:%1/%2?fp=%3").arg(PORT, TABLE, fingerprint));

    // One digit short, 63 of 64. The table must still be found, only without a fingerprint; its
    // own port keeps it apart from the first table.
    LanProbe cut(host->BusAddress(), Announce(QStringLiteral("Обрезан"), QStringLiteral("1"), OTHER_PORT)
                                         << fingerprint.left(63));
    ASSERT_EQ(cut.WaitForLine(QStringLiteral("announced"), FIND_MS), QStringLiteral("announced Обрезан"));
    const LanTable dropped = LanProbe::Found(browse.WaitForLine(QStringLiteral("found Обрезан"), FIND_MS));
    EXPECT_EQ(dropped.name, QStringLiteral("Обрезан"));
    EXPECT_TRUE(dropped.fingerprint.isEmpty());
    EXPECT_TRUE(secure.Ends());
    EXPECT_TRUE(cut.Ends());
    EXPECT_TRUE(browse.Ends());
}

TEST_F(Lan, TwoTablesOfOneNameAreBothFoundTheSecondRenamed)
{
    const std::unique_ptr<LanHost> host = Started(QStringLiteral("tessera-one"));
    ASSERT_TRUE(host);
    LanProbe browse(host->BusAddress(), BROWSE);
    LanProbe first(host->BusAddress(), Announce(QStringLiteral("Стол"), QStringLiteral("3")));
    // The first must be on the LAN before the second starts, or it would be open which of them has
    // to take another name.
    ASSERT_EQ(first.WaitForLine(QStringLiteral("announced"), FIND_MS), QStringLiteral("announced Стол"));
    LanProbe second(host->BusAddress(), Announce(QStringLiteral("Стол"), QStringLiteral("3"), OTHER_PORT));
    const QString renamed = second.WaitForLine(QStringLiteral("announced"), FIND_MS);
    // The space at the end of the prefix requires something after the plain name.
    EXPECT_TRUE(renamed.startsWith(QStringLiteral("announced Стол "))) << renamed.toStdString();
    QStringList services;
    // The two may be found in either order, so they are collected and sorted. A wait that runs out
    // gives an empty table, which breaks the loop and lets the comparison below fail.
    while (services.size() < 2) {
        const LanTable found = LanProbe::Found(browse.WaitForLine(QStringLiteral("found"), FIND_MS));
        if (found.service.isEmpty())
            break;
        // Only the service is renamed; the name shown to players stays as it was given.
        EXPECT_EQ(found.name, QStringLiteral("Стол"));
        services.append(found.service);
    }
    services.sort();
    // Dropping the first word leaves the whole service name, with the spaces inside it. The plain
    // name is a prefix of the renamed one and so sorts first.
    EXPECT_EQ(services, (QStringList{QStringLiteral("Стол"), renamed.section(QLatin1Char(' '), 1)}));
}

// What another machine announces is shown only as plain text of bounded
// length, and a count of seats out of range as none free.
TEST_F(Lan, AHostileAnnouncementIsShownBounded)
{
    // Not among the programs WhyNot asks for, so its absence skips this test alone.
    const QString publisher = QStandardPaths::findExecutable(QStringLiteral("avahi-publish"));
    if (publisher.isEmpty())
        GTEST_SKIP() << "avahi-publish is not installed (scripts/install-deps installs avahi-utils)";
    const std::unique_ptr<LanHost> host = Started(QStringLiteral("tessera-one"));
    ASSERT_TRUE(host);
    LanProbe browse(host->BusAddress(), BROWSE);
    // A foreign publisher writes the TXT record directly, which gets values past the announcing
    // side and puts the browsing side to the test.
    QProcess publish;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QString::fromUtf8(host->BusAddress()));
    publish.setProcessEnvironment(environment);
    // The name is 106 bytes in UTF-8: two letters of 2 bytes, two control characters and 100 of x.
    // The table's is 100 characters.
    publish.start(publisher, {QStringLiteral("-s"), QStringLiteral("Evil"), QStringLiteral("_tessera._tcp"), PORT,
                              QStringLiteral("name=Ы\x01\tЫ") + QString(100, QLatin1Char('x')),
                              QStringLiteral("table=") + QString(100, QLatin1Char('t')), QStringLiteral("free=99")});
    const LanTable found = LanProbe::Found(browse.WaitForLine(QStringLiteral("found"), FIND_MS));
    // Killed only after the line was read, as its service goes with it. Waiting then keeps the
    // QProcess from being destroyed while its program runs.
    publish.kill();
    publish.waitForFinished();
    EXPECT_EQ(found.service, QStringLiteral("Evil"));
    EXPECT_TRUE(found.name.startsWith(QStringLiteral("Ы"))) << found.name.toStdString();
    // The bound is in UTF-8 bytes, so it is measured on the encoded text and not on the count of
    // characters.
    EXPECT_LE(found.name.toUtf8().size(), LanTable::MAX_NAME_BYTES);
    EXPECT_FALSE(found.name.contains(QLatin1Char('\t')));
    EXPECT_LE(found.table.toUtf8().size(), qsizetype(Invite::MAX_TABLE));
    EXPECT_EQ(found.freeSeats, 0);
}

// A game on a system without a DNS-SD daemon, or with one not yet started,
// goes on without a word, and finds what there is once one starts.
TEST_F(Lan, WithoutADaemonNothingIsFoundUntilOneStarts)
{
    {
        // No socket is there at all, a different case from the second half, where the bus runs but
        // has no daemon.
        const QByteArray noBus = "unix:path=/nonexistent/tessera-bus";
        LanProbe browse(noBus, BROWSE);
        LanProbe announce(noBus, Announce(QStringLiteral("Стол"), QStringLiteral("2")));
        // The condition is never met, so this waits out the whole quiet time.
        WaitFor([] { return false; }, QUIET_MS);
        EXPECT_EQ(browse.Lines(), QStringList());
        EXPECT_EQ(announce.Lines(), QStringList());
        // Shows that the probes lived through the missing bus and still end without an error.
        EXPECT_TRUE(browse.Ends());
        EXPECT_TRUE(announce.Ends());
    }
    // Made directly and not by Started, as the bus has to run here while the daemon does not.
    LanHost host(QStringLiteral("tessera-late"));
    LanProbe browse(host.BusAddress(), BROWSE);
    LanProbe announce(host.BusAddress(), Announce(QStringLiteral("Стол"), QStringLiteral("2")));
    WaitFor([] { return false; }, QUIET_MS);
    EXPECT_EQ(browse.Lines(), QStringList());
    QString why;
    ASSERT_TRUE(host.StartDaemon(why)) << why.toStdString();
    // Both probes are the ones begun before the daemon, so each has to notice its start by itself.
    const LanTable found = LanProbe::Found(browse.WaitForLine(QStringLiteral("found"), FIND_MS));
    EXPECT_EQ(found.service, QStringLiteral("Стол"));
    EXPECT_EQ(found.freeSeats, 2);
}

// Two machines on one link, each with its own daemon, see each other's tables.
TEST_F(Lan, TwoHostsOnALinkFindEachOthersTables)
{
    // Each daemon is told the name of its link end before that end exists. Link comes afterwards,
    // because it finds the namespaces by the running daemons.
    const std::unique_ptr<LanHost> a = Started(QStringLiteral("tessera-a"), QStringLiteral("tessera-a0"));
    const std::unique_ptr<LanHost> b = Started(QStringLiteral("tessera-b"), QStringLiteral("tessera-b0"));
    ASSERT_TRUE(a && b);
    QString why;
    if (!LanHost::Link(*a, *b, why))
        GTEST_SKIP() << "no link can be made between two network namespaces here: " << why.toStdString();
    LanProbe announceA(a->BusAddress(), Announce(QStringLiteral("Стол A"), QStringLiteral("3")));
    LanProbe announceB(b->BusAddress(), Announce(QStringLiteral("Стол B"), QStringLiteral("1")));
    LanProbe browseA(a->BusAddress(), BROWSE);
    LanProbe browseB(b->BusAddress(), BROWSE);
    // The pairs are crossed: B's browser looks for A's table and A's for B's. The name is part of
    // the text waited for, so a browser's own host's table cannot be taken for the other's.
    for (const auto& [browse, from, name, freeSeats] : {std::tuple{&browseB, a.get(), QStringLiteral("Стол A"), 3},
                                                        std::tuple{&browseA, b.get(), QStringLiteral("Стол B"), 1}}) {
        const LanTable found = LanProbe::Found(browse->WaitForLine(QStringLiteral("found ") + name, FIND_MS));
        EXPECT_EQ(found.name, name);
        EXPECT_EQ(found.host, from->HostName() + QStringLiteral(".local"));
        EXPECT_EQ(found.address, from->Address());
        EXPECT_EQ(QString::number(found.port), PORT);
        EXPECT_EQ(found.freeSeats, freeSeats);
    }
}

}  // namespace
