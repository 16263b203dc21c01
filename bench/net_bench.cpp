// Many tables on one server process: tessera-server is started with N tables
// of two remote seats, and this process plays every seat with the simple
// computer through the client library, as a bot would. Measured: moves
// relayed per second over the whole run, the time from a move sent to the
// other seat seeing it (median, 99th percentile, worst), and the server's
// resident memory per table, idle and after the games; plain and over TLS.
//
//   tessera-net-bench SERVER [--tables N] [--tls] [MAP]

#include "net/jointarget.h"
#include "net/tableclient.h"
#include "net/tablemirror.h"

#include "ai/movesearch.h"
#include "engine/cgame.h"
#include "engine/gamerandom.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Pair;

// One seat, played by the simple computer on tie-breaks of its own.
class Seat : public QObject {
public:
    Seat(Pair& table, const JoinTarget& at);
    void Start() { client.Join(target); }
    bool done = false;

private:
    void Due();

    Pair& pair;
    JoinTarget target;
    TableClient client;
    TableMirror mirror;
    GameRandom tieBreaks;
    std::size_t sentAt = SIZE_MAX;
};

struct Pair {
    Clock::time_point sent;
    int sender = 0;
    std::vector<double>* latencies = nullptr;
    std::int64_t* moves = nullptr;
    int* finished = nullptr;
    std::unique_ptr<Seat> seats[2];
};

Seat::Seat(Pair& table, const JoinTarget& at) : pair(table), target(at)
{
    connect(&client, &TableClient::StateReceived, this, [this](const QJsonObject& state) {
        std::string why;
        mirror.TakeState(state, why);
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
            ++*pair.finished;
            client.Leave();
        }
        return;
    }
    if (!mirror.OwnTurn() || sentAt == game.history.Played())
        return;
    MoveSearch search;
    search.Init(*game.currentPlayer);
    search.random = &tieBreaks;
    PieceSlot move;
    if (!search.ChooseMove(move))
        return;
    sentAt = game.history.Played();
    const PieceSlot& piece = game.currentPlayer->pieces[move.index];
    pair.sent = Clock::now();
    client.Move({piece.x, piece.y}, {move.x, move.y});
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

Started StartServer(const QString& program, const QString& map, int tables, const QStringList& tls)
{
    QStringList args{"--listen",      "127.0.0.1:0",
                     "--max-tables",  QString::number(tables),
                     "--per-address", QString::number(2 * tables + 16)};
    args += tls;
    for (int k = 0; k < tables; ++k)
        args += QStringList{"--table", map, "--seats", "remote,remote"};
    Started started{std::make_unique<QProcess>(), {}};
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
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: tessera-net-bench SERVER [--tables N] [--tls] [MAP]\n");
        return 2;
    }
    const QString program = args[1];
    int tables = 1000;
    bool secure = false;
    QString map = QStringLiteral(TESSERA_MAP_DIR "/std.map");
    for (int i = 2; i < args.size(); ++i)
        if (args[i] == "--tables" && i + 1 < args.size())
            tables = args[++i].toInt();
        else if (args[i] == "--tls")
            secure = true;
        else
            map = args[i];
    QTemporaryDir folder;
    QStringList tls;
    if (secure) {
        const QString certificate = folder.filePath("server.pem");
        const QString key = folder.filePath("server.key");
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                                  "/CN=127.0.0.1", "-keyout", key, "-out", certificate});
        openssl.waitForFinished(60'000);
        tls = {"--cert", certificate, "--key", key};
    }

    Started one = StartServer(program, map, 1, tls);
    const long baseKiB = ResidentKiB(one.process->processId());
    Stop(one);

    Started server = StartServer(program, map, tables, tls);
    if (int(server.invites.size()) != 2 * tables) {
        std::fprintf(stderr, "tessera-net-bench: the server gave %zu invites of %d\n", server.invites.size(),
                     2 * tables);
        return 1;
    }
    const long idleKiB = ResidentKiB(server.process->processId());

    std::vector<double> latencies;
    std::int64_t moves = 0;
    int finished = 0;
    std::vector<std::unique_ptr<Pair>> pairs;
    for (int k = 0; k < tables; ++k) {
        auto pair = std::make_unique<Pair>();
        pair->latencies = &latencies;
        pair->moves = &moves;
        pair->finished = &finished;
        for (int s = 0; s < 2; ++s) {
            QString why;
            const std::optional<JoinTarget> target = JoinTarget::FromUrl(server.invites[std::size_t(2 * k + s)], why);
            pair->seats[s] = std::make_unique<Seat>(*pair, *target);
        }
        pairs.push_back(std::move(pair));
    }
    const Clock::time_point start = Clock::now();
    for (const auto& pair : pairs)
        for (const auto& seat : pair->seats)
            seat->Start();
    long peakKiB = 0;
    QTimer sample;
    QObject::connect(&sample, &QTimer::timeout, [&] {
        peakKiB = std::max(peakKiB, ResidentKiB(server.process->processId()));
        if (finished >= 2 * tables)
            app.quit();
    });
    sample.start(100);
    QTimer::singleShot(600'000, &app, &QCoreApplication::quit);
    app.exec();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const long endKiB = ResidentKiB(server.process->processId());
    Stop(server);

    std::printf("%s, %d tables of two bot seats on one server process\n", secure ? "TLS (wss)" : "plain (ws)", tables);
    std::printf("games finished %d of %d in %.1f s\n", finished / 2, tables, seconds);
    std::printf("moves relayed %lld, %.0f per second\n", static_cast<long long>(moves), double(moves) / seconds);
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
