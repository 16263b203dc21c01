// One side of the DNS-SD tests, in a process of its own, as the system bus
// is chosen once per process:
//   tessera-lan-probe announce NAME TABLE PORT FREE [FP]
//       announces the table, with its certificate's fingerprint FP, and prints "announced SERVICE" when it is on the
//       LAN; a line "free N" on standard input changes its free seats, and
//       "withdraw" takes it off the LAN
//   tessera-lan-probe browse
//       prints "found SERVICE|NAME|TABLE|HOST|ADDRESS|PORT|FREE|FP" and
//       "lost SERVICE" as the browser's signals come
// Either ends when its standard input does.

#include "net/lanannounce.h"
#include "net/lanbrowse.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QStringList>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int EXIT_USAGE = 2;
constexpr int ANNOUNCE_ARGUMENTS = 6;
constexpr int LINE_BYTES = 256;
const QString FREE_COMMAND = QStringLiteral("free ");

void Say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QString Described(const LanTable& table)
{
    return QStringList{table.service,
                       table.name,
                       table.table,
                       table.host,
                       table.address,
                       QString::number(table.port),
                       QString::number(table.freeSeats),
                       table.fingerprint}
        .join(QLatin1Char('|'));
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    LanAnnounce announce;
    LanBrowse browse;
    LanTable table;
    if ((arguments.size() == ANNOUNCE_ARGUMENTS || arguments.size() == ANNOUNCE_ARGUMENTS + 1) &&
        arguments[1] == QStringLiteral("announce")) {
        table.name = arguments[2];
        table.table = arguments[3];
        table.port = quint16(arguments[4].toUInt());
        table.freeSeats = arguments[5].toInt();
        table.fingerprint = arguments.value(ANNOUNCE_ARGUMENTS);
        QObject::connect(&announce, &LanAnnounce::Announced,
                         [](const QString& name) { Say(QStringLiteral("announced ") + name); });
        announce.Announce(table);
    } else if (arguments.size() == 2 && arguments[1] == QStringLiteral("browse")) {
        QObject::connect(
            &browse, &LanBrowse::Found,
            [](const LanTable& found) { Say(QStringLiteral("found ") + Described(found)); });
        QObject::connect(&browse, &LanBrowse::Lost,
                         [](const LanTable& lost) { Say(QStringLiteral("lost ") + lost.service); });
        browse.Start();
    } else {
        std::fprintf(stderr, "usage: tessera-lan-probe announce NAME TABLE PORT FREE [FP] | browse\n");
        return EXIT_USAGE;
    }
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[LINE_BYTES] = {};
        const ssize_t size = ::read(STDIN_FILENO, line, sizeof line - 1);
        if (size <= 0) {
            QCoreApplication::quit();
            return;
        }
        for (const QString& command : QString::fromUtf8(line, int(size)).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (command == QStringLiteral("withdraw")) {
                announce.Withdraw();
            } else if (command.startsWith(FREE_COMMAND)) {
                table.freeSeats = command.mid(FREE_COMMAND.size()).toInt();
                announce.Announce(table);
            }
        }
    });
    return QCoreApplication::exec();
}
