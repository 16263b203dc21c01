// Many tables on one server process: tessera-server is started with N tables
// of two remote seats, and this process plays every seat with the simple
// computer through the client library, as a bot would. The moves start once
// every seat has joined. Measured from then on: moves relayed per second, the
// time from a move sent to the other seat seeing it (median, 99th percentile,
// worst); and the server's resident memory per table, idle and after the
// games; plain and over TLS.
// With --think MS each seat waits that long before it sends its move, as a
// player would; without, every seat answers at once and the run measures how
// many moves the server relays when nothing but moves keeps it busy. The
// seats are played on --clients threads (2), each with an event loop and the
// connections of its share of the tables, so that what is measured is the
// server, not one thread of clients polling thousands of sockets.
//
//   tessera-net-bench SERVER [--tables N] [--tls] [--think MS] [--clients K] [MAP]

#include "net/jointarget.h"
#include "net/tableclient.h"
#include "net/tablemirror.h"

#include "ai/movesearch.h"
#include "engine/cgame.h"
#include "engine/gamerandom.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t START_BATCH = 10;
constexpr int START_PAUSE_MS = 5;

struct Pair;

// One seat, played by the simple computer on tie-breaks of its own.
class Seat : public QObject {
public:
    Seat(Pair& table, const JoinTarget& at);
    void Start() { client.Join(target); }
    // Every seat has joined: from now on it moves.
    void Go()
    {
        going = true;
        Due();
    }
    bool done = false;

private:
    void Due();

    Pair& pair;
    JoinTarget target;
    TableClient client;
    TableMirror mirror;
    GameRandom tieBreaks;
    std::size_t sentAt = SIZE_MAX;
    bool joined = false;
    bool going = false;
};

// What every thread's seats share: the seats joined and done.
struct Run {
    int thinkMs = 0;
    std::atomic<int> joined{0};
    std::atomic<int> finished{0};
};

struct Pair {
    Clock::time_point sent;
    std::vector<double>* latencies = nullptr;
    std::int64_t* moves = nullptr;
    Run* run = nullptr;
    int firstMoveMs = 0;  // after the start
    std::unique_ptr<Seat> seats[2];
};

// The seats of some of the tables, played on a thread of their own: the
// objects live there, and the figures are read once the thread has ended.
class Players : public QObject {
public:
    // On the players' thread: the table's two seats, joining after `delayMs`.
    void Add(const JoinTarget& one, const JoinTarget& two, Run& run, int delayMs, int firstMoveMs)
    {
        auto pair = std::make_unique<Pair>();
        pair->latencies = &latencies;
        pair->moves = &moves;
        pair->run = &run;
        pair->firstMoveMs = firstMoveMs;
        pair->seats[0] = std::make_unique<Seat>(*pair, one);
        pair->seats[1] = std::make_unique<Seat>(*pair, two);
        Pair* added = pair.get();
        pairs.push_back(std::move(pair));
        QTimer::singleShot(delayMs, this, [added] {
            for (const auto& seat : added->seats)
                seat->Start();
        });
    }

    // On the players' thread, once every seat has joined.
    void Go()
    {
        for (const auto& pair : pairs)
            QTimer::singleShot(
                pair->firstMoveMs, this,
                [at = pair.get()] {
                    for (const auto& seat : at->seats)
                        seat->Go();
                });
    }

    std::vector<double> latencies;
    std::int64_t moves = 0;
    std::vector<std::unique_ptr<Pair>> pairs;
};

Seat::Seat(Pair& table, const JoinTarget& at) : pair(table), target(at)
{
    connect(&client, &TableClient::StateReceived, this, [this](const QJsonObject& state) {
        std::string why;
        mirror.TakeState(state, why);
        if (!std::exchange(joined, true))
            ++pair.run->joined;
        Due();
    });
    connect(&client, &TableClient::EventReceived, this, [this](const QJsonObject& event) {
        if (event["type"] == "moved" && event["seat"].toInt() != mirror.Seat()) {
            pair.latencies->push_back(std::chrono::duration<double, std::milli>(Clock::now() - pair.sent).count());
            ++*pair.moves;
        }
        std::string why;
        mirror.Apply(event, why);
        Due();
    });
}

void Seat::Due()
{
    CGame& game = mirror.Game();
    if (game.Standing().Over()) {
        if (!done) {
            done = true;
            ++pair.run->finished;
            client.Leave();
        }
        return;
    }
    if (!going || !mirror.OwnTurn() || sentAt == game.history.Played())
        return;
    MoveSearch search;
    search.Init(*game.currentPlayer);
    search.random = &tieBreaks;
    PieceSlot move;
    if (!search.ChooseMove(move))
        return;
    sentAt = game.history.Played();
    const PieceSlot& piece = game.currentPlayer->pieces[move.index];
    const CellPos from{piece.x, piece.y};
    const CellPos to{move.x, move.y};
    QTimer::singleShot(pair.run->thinkMs, this, [this, from, to] {
        pair.sent = Clock::now();
        client.Move(from, to);
    });
}

// The processor time the process has used, user and system.
double CpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // utime and stime are the 14th and 15th fields, the 12th and 13th after the name.
    return fields.size() > 12 ? double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK))
                              : 0;
}

long ResidentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return 0;
}

struct Started {
    std::unique_ptr<QProcess> process;
    std::vector<QString> invites;
};

Started StartServer(const QString& program, const QString& map, int tables, const QStringList& tls,
                    const QProcessEnvironment& environment)
{
    QStringList args{"--listen",      "127.0.0.1:0",
                     "--max-tables",  QString::number(tables),
                     "--per-address", QString::number(2 * tables + 16)};
    args += tls;
    for (int k = 0; k < tables; ++k)
        args += QStringList{"--table", map, "--seats", "remote,remote"};
    Started started{std::make_unique<QProcess>(), {}};
    started.process->setProcessEnvironment(environment);
    started.process->start(program, args);
    started.process->waitForStarted();
    while (int(started.invites.size()) < 2 * tables && started.process->state() == QProcess::Running) {
        if (!started.process->canReadLine() && !started.process->waitForReadyRead(10'000))
            break;
        while (started.process->canReadLine()) {
            const QString line = QString::fromUtf8(started.process->readLine()).trimmed();
            if (line.startsWith("seat "))
                started.invites.push_back(line.section(": ", 1));
        }
    }
    return started;
}

void Stop(Started& started)
{
    started.process->terminate();
    started.process->waitForFinished(10'000);
}

double Percentile(std::vector<double>& values, double share)
{
    if (values.empty())
        return 0;
    const std::size_t at = std::min(values.size() - 1, std::size_t(share * double(values.size())));
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(at), values.end());
    return values[at];
}

}  // namespace

int main(int argc, char** argv)
{
    // The server gets the environment the bench was given, and chooses its event dispatcher itself; the
    // clients take Qt's own, as the GLib one's cost grows with the sockets each thread holds.
    const QProcessEnvironment given = QProcessEnvironment::systemEnvironment();
    qputenv("QT_NO_GLIB", "1");
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: tessera-net-bench SERVER [--tables N] [--tls] [--think MS] [--clients K] [MAP]\n");
        return 2;
    }
    const QString program = args[1];
    int tables = 1000;
    bool secure = false;
    int thinkMs = 0;
    int clients = 2;
    QString map = QStringLiteral(TESSERA_MAP_DIR "/std.map");
    for (int i = 2; i < args.size(); ++i)
        if (args[i] == "--tables" && i + 1 < args.size())
            tables = args[++i].toInt();
        else if (args[i] == "--tls")
            secure = true;
        else if (args[i] == "--think" && i + 1 < args.size())
            thinkMs = args[++i].toInt();
        else if (args[i] == "--clients" && i + 1 < args.size())
            clients = std::max(1, args[++i].toInt());
        else
            map = args[i];
    QTemporaryDir folder;
    QStringList tls;
    if (secure) {
        const QString certificate = folder.filePath("server.pem");
        const QString key = folder.filePath("server.key");
        // A P-256 key, as the window's host makes: each of the thousands of
        // handshakes signs with it, at a fifteenth of what RSA costs.
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                                  "-days", "2", "-subj", "/CN=127.0.0.1", "-keyout", key, "-out", certificate});
        openssl.waitForFinished(60'000);
        tls = {"--cert", certificate, "--key", key};
    }

    Started one = StartServer(program, map, 1, tls, given);
    const long baseKiB = ResidentKiB(one.process->processId());
    Stop(one);

    Started server = StartServer(program, map, tables, tls, given);
    if (int(server.invites.size()) != 2 * tables) {
        std::fprintf(stderr, "tessera-net-bench: the server gave %zu invites of %d\n", server.invites.size(),
                     2 * tables);
        return 1;
    }
    const long idleKiB = ResidentKiB(server.process->processId());

    Run run;
    run.thinkMs = thinkMs;
    std::vector<std::unique_ptr<QThread>> threads;
    std::vector<std::unique_ptr<Players>> players;
    for (int t = 0; t < clients; ++t) {
        threads.push_back(std::make_unique<QThread>());
        players.push_back(std::make_unique<Players>());
        players.back()->moveToThread(threads.back().get());
        threads.back()->start();
    }
    const Clock::time_point joining = Clock::now();
    // A few tables at a time, as players come: the listening socket's backlog
    // takes some dozens of connections at once, and a connection beyond it waits
    // for the system to try again, a second or more.
    for (int k = 0; k < tables; ++k) {
        QString why;
        const JoinTarget first = *JoinTarget::FromUrl(server.invites[std::size_t(2 * k)], why);
        const JoinTarget second = *JoinTarget::FromUrl(server.invites[std::size_t(2 * k + 1)], why);
        Players* at = players[std::size_t(k % clients)].get();
        const int delayMs = int(std::size_t(k) / START_BATCH) * START_PAUSE_MS;
        // With time to think the tables start spread over one such time, as players would, not all at one instant.
        const int firstMoveMs = int(std::int64_t(k) * thinkMs / tables);
        QMetaObject::invokeMethod(
            at, [at, first, second, &run, delayMs, firstMoveMs] { at->Add(first, second, run, delayMs, firstMoveMs); });
    }
    // The moves start once every seat has joined, so that what is measured is
    // the play of all the tables, not the handshakes of those still coming.
    bool started = false;
    double joinSeconds = 0;
    double cpuBefore = 0;
    double clientsBefore = 0;
    Clock::time_point start = joining;
    long peakKiB = 0;
    QTimer sample;
    QObject::connect(&sample, &QTimer::timeout, [&] {
        peakKiB = std::max(peakKiB, ResidentKiB(server.process->processId()));
        if (!started && run.joined.load() >= 2 * tables) {
            started = true;
            start = Clock::now();
            joinSeconds = std::chrono::duration<double>(start - joining).count();
            cpuBefore = CpuSeconds(server.process->processId());
            clientsBefore = CpuSeconds(QCoreApplication::applicationPid());
            for (const auto& at : players)
                QMetaObject::invokeMethod(at.get(), [at = at.get()] { at->Go(); });
        }
        if (run.finished.load() >= 2 * tables)
            app.quit();
    });
    sample.start(100);
    QTimer::singleShot(600'000, &app, &QCoreApplication::quit);
    app.exec();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const long endKiB = ResidentKiB(server.process->processId());
    const double cpu = CpuSeconds(server.process->processId()) - cpuBefore;
    const double clientsCpu = CpuSeconds(QCoreApplication::applicationPid()) - clientsBefore;
    std::vector<double> latencies;
    std::int64_t moves = 0;
    for (std::size_t t = 0; t < players.size(); ++t) {
        // The seats end on their own thread, where their connections live.
        Players* at = players[t].get();
        QMetaObject::invokeMethod(
            at, [at] { at->pairs.clear(); }, Qt::BlockingQueuedConnection);
        threads[t]->quit();
        threads[t]->wait();
        latencies.insert(latencies.end(), at->latencies.begin(), at->latencies.end());
        moves += at->moves;
    }
    Stop(server);

    std::printf("%s, %d tables of two bot seats on one server process, %d ms to think, clients on %d threads\n",
                secure ? "TLS (wss)" : "plain (ws)", tables, thinkMs, clients);
    std::printf("seats joined in %.1f s; games finished %d of %d in %.1f s\n", joinSeconds, run.finished.load() / 2,
                tables, seconds);
    std::printf("moves relayed %lld, %.0f per second; the server busy %.1f s, %.0f us a move; the clients %.1f s\n",
                static_cast<long long>(moves), double(moves) / seconds, cpu, moves > 0 ? cpu * 1e6 / double(moves) : 0,
                clientsCpu);
    const double median = Percentile(latencies, 0.5);
    const double p99 = Percentile(latencies, 0.99);
    const double worst = latencies.empty() ? 0 : *std::max_element(latencies.begin(), latencies.end());
    std::printf("move sent to other seat seeing it: median %.2f ms, 99th percentile %.2f ms, worst %.2f ms\n", median,
                p99, worst);
    std::printf("server memory: one table %ld KiB; %d tables idle %ld KiB, %.1f KiB a table; "
                "peak %ld KiB, %.1f KiB a table; after the games %ld KiB\n",
                baseKiB, tables, idleKiB, double(idleKiB - baseKiB) / std::max(1, tables - 1), peakKiB,
                double(peakKiB - baseKiB) / std::max(1, tables - 1), endKiB);
    return 0;
}
