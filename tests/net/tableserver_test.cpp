/*
 * Tests a TableServer through real loopback connections and checks both what clients hear and what
 * the table records. In most tests the server and its clients share the test's own thread, so
 * nothing moves on either side until WaitUntil turns the Qt event loop. The fixtures open a table
 * and keep its id and tokens; RawClient sends JSON by hand and queues the answers, which a test
 * then reads in order of arrival. Later tests use TableClient instead, through a relay that can
 * cut connections or over TLS, and one starts the server as a separate process.
 */
#include "net/tableserver.h"

#include "net/certificatepin.h"
#include "net/jointarget.h"
#include "net/lantable.h"
#include "net/protocol.h"
#include "net/seattoken.h"
#include "net/tableclient.h"
#include "net/tablemirror.h"

#include "engine/cgame.h"
#include "engine/gamesettings.h"
#include "testmaps.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <QPointer>
#include <QProcess>
#include <QSslCertificate>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QWebSocketHandshakeOptions>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A ceiling and not a delay: a wait ends as soon as its condition holds, so only a failing one
// costs the full five seconds.
constexpr int WAIT_MS = 5000;

// Turns the event loop until done() holds, and returns false once the time is up. The condition is
// tested before the first pass, so one that already holds returns without any event being run.
// Callers have to check the result where later steps depend on it.
bool WaitUntil(const std::function<bool()>& done, int ms = WAIT_MS)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        // The 10 ms cap brings the loop back to the condition and the deadline even under a steady
        // stream of events. With nothing pending the call returns at once, so the loop polls
        // rather than sleeps.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Lets the events there are now run, for what should not happen to have its chance.
void Settle()
{
    // The condition cannot hold, so every call takes the full 200 ms; the false result is expected
    // and dropped.
    WaitUntil([] { return false; }, 200);
}

// A piece a side: 1 from a1 to c1, 2 from e2 to a2.
TableSetup TwoSeats(std::vector<TableSeat> seats)
{
    CGame loaded;
    // The first grid holds the starting squares and the second the targets. Seat 1 needs two
    // single steps, a1 to b1 to c1, while seat 2 has four columns to cross, so a test can finish a
    // game in three moves.
    LoadText(loaded, MapText(2, 1, {"1....", "....2"}, {"..1..", "2...."}));
    return {loaded.Map(), "two.map", true, std::move(seats)};
}

// A default TableSeat is a remote player's, so each seat gets a token to join with.
TableSetup TwoRemoteSeats()
{
    return TwoSeats({{}, {}});
}

// Ten pieces a side in opposite corners, seat 1 remote and seat 2 the strong
// computer: enough moves that it thinks a while.
TableSetup StrongCorners()
{
    CGame loaded;
    LoadText(loaded, MapText(2, 10,
                             {"1111......", "111.......", "11........", "1.........", "..........", "..........",
                              ".........2", "........22", ".......222", "......2222"},
                             {"2222......", "222.......", "22........", "2.........", "..........", "..........",
                              ".........1", "........11", ".......111", "......1111"}));
    // An empty seat entry is a remote player; false with a level makes it the computer's.
    return {loaded.Map(), "corners.map", true, {{}, {false, LEVEL_STRONG}}};
}

// A WebSocket client that speaks the protocol by hand, and keeps all it hears.
class RawClient {
public:
    // Opens the connection and turns the loop until the handshake has finished or failed, so a
    // test can send right after construction. The signals are connected before open() so that a
    // message or a close that comes early is not lost.
    explicit RawClient(quint16 port, const QString& subprotocol = protocol::SUBPROTOCOL)
    {
        // Text that is not a JSON object is kept as an empty object, so it still counts as a
        // message heard.
        QObject::connect(
            &socket, &QWebSocket::textMessageReceived,
            [this](const QString& text) { heard.push_back(QJsonDocument::fromJson(text.toUtf8()).object()); });
        QObject::connect(&socket, &QWebSocket::disconnected, [this] { closed = true; });
        QWebSocketHandshakeOptions options;
        options.setSubprotocols({subprotocol});
        socket.open(QNetworkRequest(QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(port))), options);
        opened = WaitUntil([this] { return socket.state() == QAbstractSocket::ConnectedState || closed; });
    }
    void Send(const QJsonObject& message) { socket.sendTextMessage(QString::fromUtf8(protocol::Text(message))); }
    // Sends a join with the usual fields. Entries of more are laid over them by key: {"version",
    // "2.3"} replaces the 1.0 set here, while a new key is added.
    void Join(const QString& table, int seat, const QByteArray& token, const QJsonObject& more = {})
    {
        QJsonObject message{{"type", "join"},
                            {"version", "1.0"},
                            {"table", table},
                            {"seat", seat},
                            {"token", QString::fromLatin1(token)}};
        for (auto it = more.begin(); it != more.end(); ++it)
            message[it.key()] = it.value();
        Send(message);
    }
    // The next message heard, or an empty one after the wait.
    QJsonObject Next()
    {
        // On a timeout the caller gets an empty object, whose "type" and "code" are undefined, so
        // the comparison that follows fails instead of reading past the end.
        if (!WaitUntil([this] { return heard.size() > read; }))
            return {};
        return heard[read++];
    }
    // What came after the messages read, once things settled.
    std::vector<QJsonObject> Rest()
    {
        // Waits the full settling time even when messages are already queued, so that an unwanted
        // extra message is caught too.
        Settle();
        std::vector<QJsonObject> rest(heard.begin() + qsizetype(read), heard.end());
        // Marks the whole queue as read, so a later Next() or Rest() starts with what arrives
        // after this point.
        read = heard.size();
        return rest;
    }

    QWebSocket socket;
    // Grows only; messages stay here after they are read.
    std::vector<QJsonObject> heard;
    // Index in heard of the first message not yet handed out, at most heard.size().
    std::size_t read = 0;
    // Set once by the constructor: true when its wait ended in time, whether by a finished
    // handshake or by a close. Look at closed to tell the two apart.
    bool opened = false;
    bool closed = false;
};

// Gives each test a fresh server with one table of two remote seats. A test that needs other
// limits or seats calls Start again, which replaces the server, the table id and the tokens;
// clients and signal connections have to be made after that call.
class Server : public testing::Test {
protected:
    void Start(const ServerLimits& limits = {}, const TableSetup& setup = TwoRemoteSeats())
    {
        server = std::make_unique<TableServer>(limits);
        QString why;
        // Port 0 lets the system pick a free port, read back later with Port(), so tests do not
        // compete for a fixed one. The nullopt means no TLS.
        ASSERT_TRUE(server->Listen(QHostAddress::LocalHost, 0, std::nullopt, why)) << why.toStdString();
        const std::optional<TableServer::Opened> opened = server->Open(setup, why);
        ASSERT_TRUE(opened) << why.toStdString();
        table = opened->id;
        // By seat, a computer's seat with none.
        tokens.assign(setup.seats.size(), {});
        // Seats count from 1 and the vector from 0. With the computer at seat 1 and a player at
        // seat 2, tokens becomes an empty entry followed by seat 2's token.
        for (const auto& [seat, token] : opened->tokens)
            tokens[std::size_t(seat - 1)] = token;
    }
    void SetUp() override { Start(); }
    // The table's game as text. Tests compare it before and after to show whether anything
    // changed. The table must still be open, since the result of Find is used unchecked.
    std::string Record() const { return server->Find(table)->Record(); }
    // A client at its seat, past its state.
    std::unique_ptr<RawClient> Seated(int seat)
    {
        // Seat 0 joins as a spectator and needs no token. The state message is consumed here, so
        // the caller's first Next() gives what came after it. Players already at the table hear of
        // a new player, which is why tests often call Rest() on them before counting messages.
        auto client = std::make_unique<RawClient>(server->Port());
        client->Join(table, seat, seat > 0 ? tokens[std::size_t(seat - 1)] : QByteArray());
        // An EXPECT because ASSERT returns without a value and so works only in void functions.
        EXPECT_EQ(client->Next()["type"], "state");
        return client;
    }

    std::unique_ptr<TableServer> server;
    QString table;
    std::vector<QByteArray> tokens;
};

// Builds a move message from column and row counted from zero: {0, 0} is a1 and {4, 1} is e2.
QJsonObject Move(CellPos from, CellPos to)
{
    return {{"type", "move"}, {"from", protocol::SquareValue(from)}, {"to", protocol::SquareValue(to)}};
}

TEST_F(Server, EachRefusedMessageIsOneErrorAndLeavesTheTableAsItWas)
{
    const std::unique_ptr<RawClient> one = Seated(1);
    const std::unique_ptr<RawClient> two = Seated(2);
    // Drops the news of seat 2 joining, which would otherwise be counted as an answer to the first
    // case below.
    one->Rest();
    const std::string before = Record();
    struct Case {
        RawClient* from;
        QString text;
        const char* code;
    };
    const auto text = [](const QJsonObject& message) { return QString::fromUtf8(protocol::Text(message)); };
    // It is seat 1's turn throughout, as no case changes the game. The moves fail for different
    // reasons: seat 2 out of turn, seat 1 with seat 2's piece, seat 1's own piece three columns in
    // one step, and squares given as names instead of the form SquareValue makes.
    const std::vector<Case> refused = {
        {two.get(), text(Move({4, 1}, {3, 1})), protocol::NOT_YOUR_TURN},
        {one.get(), text(Move({4, 1}, {3, 1})), protocol::ILLEGAL},
        {one.get(), text(Move({0, 0}, {3, 0})), protocol::ILLEGAL},
        {one.get(), text({{"type", "move"}, {"from", "a1"}, {"to", "b1"}}), protocol::BAD_MESSAGE},
        {one.get(), text({{"type", "dance"}}), protocol::BAD_MESSAGE},
        {one.get(), "{not json", protocol::BAD_MESSAGE},
        {one.get(), "[1, 2]", protocol::BAD_MESSAGE},
        {one.get(), text({{"type", "chat"}, {"text", QString(6000, 'x')}}), protocol::TOO_LARGE},
        {one.get(), text({{"type", "join"}, {"table", table}, {"seat", 2}}), protocol::ALREADY_JOINED},
    };
    for (const Case& each : refused) {
        // Goes straight to the socket because Send takes only JSON objects, and two of the cases
        // are not objects.
        each.from->socket.sendTextMessage(each.text);
        const std::vector<QJsonObject> answer = each.from->Rest();
        // Rest() has let things settle, so a size of one rules out a second, late answer as well.
        ASSERT_EQ(answer.size(), 1u) << each.text.left(60).toStdString();
        EXPECT_EQ(answer[0]["type"], "error");
        EXPECT_EQ(answer[0]["code"], each.code) << answer[0]["message"].toString().toStdString();
        EXPECT_FALSE(each.from->closed);
    }
    // Seat 2 has read the answer to its own message; nothing of seat 1's errors may have reached
    // it.
    EXPECT_TRUE(two->Rest().empty());
    EXPECT_EQ(Record(), before);

    // A field the server does not know is no refusal.
    QJsonObject move = Move({0, 0}, {1, 0});
    // The move itself, a1 to b1, is legal and in turn, so only the extra field could get it
    // refused.
    move["style"] = "with a flourish";
    one->Send(move);
    EXPECT_EQ(two->Next()["type"], "moved");
    EXPECT_NE(Record(), before);
}

TEST_F(Server, AWrongTokenOrNoSuchTableEndsTheConnectionAndSeatsNobody)
{
    // All four ask for seat 1: with seat 2's token, with a token nobody was given, with the hash
    // of the right token in place of the token, and with the right token at a table that does not
    // exist.
    const std::vector<std::pair<QString, QByteArray>> wrong = {{table, tokens[1]},
                                                               {table, QByteArray(32, '0')},
                                                               {table, SeatTokenHash(tokens[0]).toHex()},
                                                               {"elsewhere", tokens[0]}};
    for (const auto& [at, token] : wrong) {
        RawClient client(server->Port());
        client.Join(at, 1, token);
        const QJsonObject answer = client.Next();
        EXPECT_EQ(answer["type"], "error");
        EXPECT_TRUE(answer["code"] == protocol::WRONG_TOKEN || answer["code"] == protocol::NO_TABLE);
        EXPECT_TRUE(WaitUntil([&] { return client.closed; }));
        // Looks at the real table in each case, also when the client named another one.
        EXPECT_FALSE(server->Find(table)->Present(1));
    }
}

// Where the host decides, a seat past its grace waits for it, and the host
// gives only such a seat to the computer.
TEST_F(Server, ASeatPastItsGraceWaitsForTheHostWhereTheHostDecides)
{
    ServerLimits limits;
    // With no grace at all, a seat is past it as soon as the server handles the disconnect, so the
    // test need not wait one out.
    limits.graceMs = 0;
    limits.computerAfterGrace = false;
    Start(limits);
    int told = 0;
    QObject::connect(server.get(), &TableServer::PastGraceChanged, [&](const QString& id) {
        EXPECT_EQ(id, table);
        ++told;
    });
    std::unique_ptr<RawClient> one = Seated(1);
    const std::unique_ptr<RawClient> two = Seated(2);
    // Seat 1 is connected, so this must change nothing; the next line checks that it kept its
    // player.
    server->GiveToComputer(table, 1);
    EXPECT_TRUE(server->Find(table)->Present(1));
    // Destroying the client drops its connection, which starts the grace of seat 1.
    one.reset();
    ASSERT_TRUE(WaitUntil([&] { return told == 1; }));
    EXPECT_EQ(server->PastGrace(table), std::vector<int>{1});
    // Clears what seat 2 heard of seat 1 leaving, so that the check after the next wait sees only
    // newer messages.
    two->Rest();
    Settle();
    EXPECT_TRUE(two->Rest().empty());  // nobody took the seat

    server->GiveToComputer(table, 2);  // present: not past its grace
    server->GiveToComputer(table, 1);
    // Seat 1 is on turn, so the computer's arrival is followed at once by its move.
    EXPECT_EQ(two->Next()["type"], "computer");
    EXPECT_EQ(two->Next()["type"], "moved");
    EXPECT_TRUE(server->PastGrace(table).empty());
    // The list changed twice: seat 1 came onto it after its grace and left it when the computer
    // took over.
    ASSERT_TRUE(WaitUntil([&] { return told == 2; }));
}

// A seat the host gives to someone else is no longer its connection's: the
// connection stays and watches, and the seat's new holder plays it.
TEST_F(Server, AReseatedSeatsConnectionWatchesAndTheNewHolderPlays)
{
    const std::unique_ptr<RawClient> one = Seated(1);
    const std::unique_ptr<RawClient> two = Seated(2);
    one->Rest();
    // Reseat returns a variant, and holding a QByteArray means it succeeded. For a seat given to a
    // remote player, the array is the token the new holder joins with, as used further down.
    const auto given = server->Reseat(table, 1, {false, LEVEL_SIMPLE});
    ASSERT_TRUE(std::holds_alternative<QByteArray>(given));
    EXPECT_EQ(one->Next()["type"], "computer");
    EXPECT_EQ(one->Next()["type"], "moved");  // the computer's, its turn at once
    EXPECT_FALSE(server->Find(table)->Present(1));
    // The computer has moved, so it is seat 2's turn. The answer must still be the spectator's
    // refusal, which shows that holding a seat is checked before the turn.
    one->Send(Move({1, 0}, {2, 0}));
    one->Send({{"type", "chat"}, {"text", "still here"}});
    std::vector<QJsonObject> heard = one->Rest();
    ASSERT_FALSE(heard.empty());
    // Other events may come before the refusal, so it is searched for by type. The chat line was
    // sent last and is therefore expected at the back.
    const auto refusal = std::find_if(heard.begin(), heard.end(),
                                      [](const QJsonObject& m) { return m["type"] == "error"; });
    ASSERT_NE(refusal, heard.end());
    EXPECT_EQ((*refusal)["code"], protocol::SPECTATOR);
    EXPECT_EQ(heard.back()["type"], "chat");
    // Seat 0 marks a speaker without a seat, so the old connection has lost seat 1 for chat too.
    EXPECT_EQ(heard.back()["seat"], 0);
    EXPECT_FALSE(one->closed);

    const auto opened = server->Reseat(table, 2, {});
    ASSERT_TRUE(std::holds_alternative<QByteArray>(opened));
    RawClient newcomer(server->Port());
    newcomer.Join(table, 2, std::get<QByteArray>(opened));
    EXPECT_EQ(newcomer.Next()["type"], "state");
    // Giving seat 2 a new holder leaves the turn where it was, so the newcomer can move straight
    // away.
    EXPECT_EQ(server->Find(table)->Game().currentNumber, 2);
    // The same move is sent twice: refused from the old connection, then accepted from the new
    // one, so only the sender makes the difference.
    two->Send(Move({4, 1}, {3, 1}));
    EXPECT_EQ(two->Rest().back()["code"], protocol::SPECTATOR);
    newcomer.Send(Move({4, 1}, {3, 1}));
    const QJsonObject moved = newcomer.Next();
    EXPECT_EQ(moved["type"], "moved");
    EXPECT_EQ(moved["seat"], 2);
    EXPECT_EQ(moved["computer"], false);
    // The record names the present holders, the simple computer at seat 1 and a person at seat 2.
    EXPECT_NE(Record().find("\nseats: simple human\n"), std::string::npos) << Record();
}

// A game starts with its players there: the computer's seats wait until
// every remote seat has been joined once, whatever their level.
TEST_F(Server, TheComputerSeatsWaitUntilEveryRemoteSeatHasBeenJoined)
{
    for (const std::int32_t level : {LEVEL_EASY, LEVEL_SIMPLE, LEVEL_STRONG}) {
        // The computer has seat 1 and so the first turn; without the rule it would move as soon as
        // the table opened.
        Start({}, TwoSeats({{false, level}, {}}));
        // A spectator's join must not count as a player's arrival, so the game still has no move
        // after settling.
        const std::unique_ptr<RawClient> watching = Seated(0);
        Settle();
        EXPECT_EQ(server->Find(table)->Game().history.Played(), 0u) << level;
        EXPECT_TRUE(watching->Rest().empty()) << level;
        const std::unique_ptr<RawClient> two = Seated(2);
        // Seat 2 was the last remote seat to be joined, and that alone sets the computer moving.
        EXPECT_EQ(two->Next()["type"], "moved") << level;
        EXPECT_EQ(server->Find(table)->Game().currentNumber, 2) << level;
    }
}

// Once begun, the game does not wait again for a seat the host opens to a
// new player: the computer plays its turns, the open seat holds up its own.
TEST_F(Server, AGameBegunGoesOnForTheComputerWhileAnOpenedSeatWaits)
{
    CGame loaded;
    // A row a seat, walled apart, so that every move the test makes is legal
    // whichever move the computer draws.
    LoadText(loaded, MapText(3, 1, {"1....", "xxxxx", "2....", "xxxxx", "3...."},
                             {"....1", "xxxxx", "....2", "xxxxx", "....3"}));
    Start({}, {loaded.Map(), "rows.map", true, {{}, {false, LEVEL_SIMPLE}, {}}});
    const std::unique_ptr<RawClient> one = Seated(1);
    const std::unique_ptr<RawClient> three = Seated(3);
    // Watches the server's own game rather than a client's messages, since the computer's move
    // comes in between as the loop turns.
    const auto turnOf = [&](std::int32_t seat) {
        return WaitUntil([&] { return server->Find(table)->Game().currentNumber == seat; });
    };
    one->Send(Move({0, 0}, {1, 0}));
    ASSERT_TRUE(turnOf(3));
    three->Send(Move({0, 4}, {1, 4}));
    ASSERT_TRUE(turnOf(1));
    // Done on seat 1's turn, so the next two moves show that the game goes on while nobody sits at
    // seat 3.
    ASSERT_TRUE(std::holds_alternative<QByteArray>(server->Reseat(table, 3, {})));
    one->Send(Move({1, 0}, {2, 0}));
    EXPECT_TRUE(turnOf(3));
    // Seats 1, 2, 3, 1 and 2 have moved, which makes five; the game then stands at the open seat
    // 3.
    EXPECT_EQ(server->Find(table)->Game().history.Played(), 5u);
}

// The strong seat searches on a thread of its own: the server's loop turns
// while it thinks, and its move comes once the search ends. A server that
// closes mid-search ends the search first and drops its answer.
TEST_F(Server, AStrongSeatThinksOffTheServersThreadAndClosingEndsItsSearch)
{
    for (const bool closing : {false, true}) {
        Start({}, StrongCorners());
        const std::unique_ptr<RawClient> one = Seated(1);
        // The last piece of the top row steps onto the free square beside it, which hands the turn
        // to the strong seat.
        one->Send(Move({3, 0}, {4, 0}));
        EXPECT_EQ(one->Next()["type"], "moved");
        EXPECT_EQ(one->Next()["type"], "turn");
        // Tested between two passes of this thread's loop, so it can hold only if the search is
        // not blocking that loop. When closing, no event runs between this wait and the reset, so
        // the server goes while it still counts as thinking.
        ASSERT_TRUE(WaitUntil([&] { return server->Find(table)->Thinking(); })) << closing;
        if (closing) {
            server.reset();
            // Lets the client notice the close and gives a late answer from the search its chance
            // to do harm.
            Settle();
            EXPECT_TRUE(one->closed);
            // The server is gone, and the checks below would use it.
            continue;
        }
        // Waits for the search to end, so its time has to stay within WAIT_MS.
        const QJsonObject answer = one->Next();
        EXPECT_EQ(answer["type"], "moved");
        EXPECT_EQ(answer["seat"], 2);
        EXPECT_EQ(answer["computer"], true);
        EXPECT_FALSE(server->Find(table)->Thinking());
        EXPECT_EQ(server->Find(table)->Game().currentNumber, 1);
    }
}

// A table that lets a connection without a token take a seat nobody has joined.
class ClaimingServer : public Server {
protected:
    // Opens nothing, so each test has to call Open before it uses the server or a client.
    void SetUp() override {}
    // Like Start, but with the claim setting. Calling it again replaces the server, and earlier
    // clients lose their connection.
    void Open(bool claimable)
    {
        server = std::make_unique<TableServer>(ServerLimits{});
        QString why;
        ASSERT_TRUE(server->Listen(QHostAddress::LocalHost, 0, std::nullopt, why)) << why.toStdString();
        TableSetup setup = TwoRemoteSeats();
        setup.claimable = claimable;
        const std::optional<TableServer::Opened> opened = server->Open(setup, why);
        ASSERT_TRUE(opened) << why.toStdString();
        table = opened->id;
        tokens.clear();
        // Both seats are remote, so tokens in seat order land at seat minus one, where Seated
        // looks for them.
        for (const auto& [seat, token] : opened->tokens)
            tokens.push_back(token);
    }
    // Sends the claim and returns without reading the answer, which may be "claimed" or an error.
    // Seat 0 asks for whichever seat is free.
    std::unique_ptr<RawClient> Claiming(int seat)
    {
        auto client = std::make_unique<RawClient>(server->Port());
        client->Send({{"type", "claim"}, {"version", "1.0"}, {"table", table}, {"seat", seat}});
        return client;
    }
    void ExpectRefused(RawClient& client)
    {
        const QJsonObject answer = client.Next();
        EXPECT_EQ(answer["type"], "error");
        EXPECT_EQ(answer["code"], protocol::CLAIM_REFUSED) << answer["message"].toString().toStdString();
        // A refused claim also ends the connection, unlike a refused move, which leaves it open.
        EXPECT_TRUE(WaitUntil([&] { return client.closed; }));
    }
};

TEST_F(ClaimingServer, AFreeSeatIsClaimedOnceAndPlayedAndItsInviteAdmitsNobodyThen)
{
    Open(true);
    std::vector<int> joined;
    QObject::connect(server.get(), &TableServer::SeatJoined, [&](const QString&, int seat) { joined.push_back(seat); });
    EXPECT_EQ(server->Find(table)->FreeSeats(), 2);
    const std::unique_ptr<RawClient> claimer = Claiming(0);
    // The claim is answered by two messages in order: "claimed" with the seat and its token, then
    // the state that a join would bring.
    const QJsonObject claimed = claimer->Next();
    ASSERT_EQ(claimed["type"], "claimed");
    EXPECT_EQ(claimed["seat"], 1);
    const QByteArray token = claimed["token"].toString().toLatin1();
    EXPECT_EQ(token.size(), 32);
    // The claim gives the seat a new token, which is what makes the original invite worthless
    // further down.
    EXPECT_NE(token, tokens[0]);
    EXPECT_EQ(claimer->Next()["type"], "state");
    EXPECT_TRUE(server->Find(table)->Present(1));
    EXPECT_EQ(server->Find(table)->FreeSeats(), 1);
    EXPECT_EQ(joined, std::vector<int>{1});

    const std::unique_ptr<RawClient> again = Claiming(1);
    ExpectRefused(*again);

    RawClient invited(server->Port());
    invited.Join(table, 1, tokens[0]);
    EXPECT_EQ(invited.Next()["code"], protocol::WRONG_TOKEN);

    // Seat 2 was not claimed, so its invite still works, and joining by invite uses up a free seat
    // just as a claim does.
    const std::unique_ptr<RawClient> two = Seated(2);
    EXPECT_EQ(server->Find(table)->FreeSeats(), 0);
    const std::string before = Record();
    claimer->Send(Move({0, 0}, {1, 0}));
    EXPECT_EQ(two->Next()["type"], "moved");
    EXPECT_NE(Record(), before);

    // Dropped, the claimed seat comes back with the token it was given.
    claimer->socket.close();
    // The server has to see the seat as empty first, so that the join below is a return and not a
    // second connection to a taken seat.
    ASSERT_TRUE(WaitUntil([&] { return !server->Find(table)->Present(1); }));
    RawClient back(server->Port());
    back.Join(table, 1, token);
    EXPECT_EQ(back.Next()["type"], "state");
}

TEST_F(ClaimingServer, ASeatItsInviteHolderJoinedOrATableOfInvitesOnlyIsNotClaimed)
{
    Open(true);
    const std::unique_ptr<RawClient> two = Seated(2);
    const std::unique_ptr<RawClient> takingTwo = Claiming(2);
    ExpectRefused(*takingTwo);
    // The table has two seats, so seat 3 is out of range.
    const std::unique_ptr<RawClient> outOfRange = Claiming(3);
    ExpectRefused(*outOfRange);
    // Fills the last free seat, so that the claim for any seat finds none.
    const std::unique_ptr<RawClient> one = Seated(1);
    const std::unique_ptr<RawClient> anyFree = Claiming(0);
    ExpectRefused(*anyFree);
    EXPECT_TRUE(two->Rest().size() == 1u);  // seat 1 joining; no claim is heard at the table

    // This replaces the table, id and tokens, so the refusal below comes from the setting and not
    // from seats taken earlier.
    Open(false);
    const std::unique_ptr<RawClient> uninvited = Claiming(1);
    ExpectRefused(*uninvited);
    EXPECT_FALSE(server->Find(table)->Present(1));
}

// The server program lets a player without an invite take a free seat only when told to.
TEST(ServerProgram, GivesAFreeSeatToAClaimOnlyWithItsOption)
{
    for (const bool claim : {false, true}) {
        QProcess program;
        QStringList arguments{"--listen", "127.0.0.1:0", "--table", "map/std.map", "--seats", "remote,remote"};
        if (claim)
            arguments << "--claim";
        program.start(TESSERA_SERVER_BIN, arguments);
        QString out;
        // Output can arrive in pieces, so it is gathered until the line for seat 2 begins; by then
        // the first line and the whole of seat 1's line are in.
        ASSERT_TRUE(WaitUntil([&] {
            program.waitForReadyRead(10);
            out += QString::fromUtf8(program.readAllStandardOutput());
            return out.contains("seat 2: ");
        })) << out.toStdString();
        // The first line ends with the port, so the text after its last colon is taken.
        const QString port = out.section('\n', 0, 0).section(':', -1);
        // Cut at the slashes, seat 1's link gives the scheme, an empty part, the host with its
        // port, and as part 3 the table id. Anything from a question mark on is dropped.
        const QString table = out.section("seat 1: ", 1).section('/', 3, 3).section('?', 0, 0);
        RawClient client(quint16(port.toUInt()));
        client.Send({{"type", "claim"}, {"version", "1.0"}, {"table", table}, {"seat", 1}});
        const QJsonObject answer = client.Next();
        if (claim) {
            EXPECT_EQ(answer["type"], "claimed") << answer["message"].toString().toStdString();
            EXPECT_EQ(client.Next()["type"], "state");
        } else {
            EXPECT_EQ(answer["code"], protocol::CLAIM_REFUSED);
        }
        program.terminate();
        EXPECT_TRUE(program.waitForFinished(5000));
    }
}

TEST_F(Server, AnotherMajorVersionIsRefusedSayingWhichOneTheServerSpeaks)
{
    // Offers only the newer subprotocol and sends nothing. The handshake is still expected to
    // finish, because the refusal and its reason come as an ordinary message.
    RawClient later(server->Port(), "tessera.2");
    ASSERT_TRUE(later.opened);
    QJsonObject answer = later.Next();
    EXPECT_EQ(answer["code"], protocol::VERSION_REFUSED);
    EXPECT_EQ(answer["message"], "this server speaks tessera.1; the client offered tessera.2");
    EXPECT_TRUE(WaitUntil([&] { return later.closed; }));

    RawClient joining(server->Port());
    // Here the subprotocol and token are right and only the version in the join is not, so the
    // second check is reached by itself.
    joining.Join(table, 1, tokens[0], {{"version", "2.3"}});
    answer = joining.Next();
    EXPECT_EQ(answer["code"], protocol::VERSION_REFUSED);
    EXPECT_EQ(answer["message"], "this server speaks version 1.0 of the protocol; the client speaks 2.3");
    EXPECT_TRUE(WaitUntil([&] { return joining.closed; }));
    EXPECT_FALSE(server->Find(table)->Present(1));

    // A later minor version is the same protocol.
    RawClient minor(server->Port());
    minor.Join(table, 1, tokens[0], {{"version", "1.7"}});
    EXPECT_EQ(minor.Next()["type"], "state");
}

TEST_F(Server, AFloodEndsTheConnectionWithOneErrorAndChangesNothing)
{
    const std::unique_ptr<RawClient> one = Seated(1);
    one->Rest();
    const std::string before = Record();
    // Every one of these moves is illegal, so the record has to stay the same however many of them
    // the server reads.
    for (int k = 0; k < 500; ++k)
        one->Send(Move({0, 0}, {3, 0}));
    EXPECT_TRUE(WaitUntil([&] { return one->closed; }));
    std::vector<QJsonObject> errors = one->Rest();
    // The first moves may be answered as illegal before the limit is reached; only the flood
    // errors are counted, and there must be exactly one.
    errors.erase(
        std::remove_if(errors.begin(), errors.end(), [](const QJsonObject& e) { return e["code"] != protocol::FLOOD; }),
        errors.end());
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(Record(), before);
}

TEST_F(Server, ASpectatorSeesEveryEventAndCannotMove)
{
    const std::unique_ptr<RawClient> one = Seated(1);
    const std::unique_ptr<RawClient> watcher = Seated(0);
    one->Send(Move({0, 0}, {1, 0}));
    EXPECT_EQ(watcher->Next()["type"], "moved");
    EXPECT_EQ(watcher->Next()["type"], "turn");
    // A legal move for seat 2, which is on turn, so being a spectator is the only ground for
    // refusal.
    watcher->Send(Move({4, 1}, {3, 1}));
    EXPECT_EQ(watcher->Next()["code"], protocol::SPECTATOR);
    watcher->Send({{"type", "chat"}, {"text", "well played"}});
    const QJsonObject chat = one->Rest().back();
    EXPECT_EQ(chat["type"], "chat");
    EXPECT_EQ(chat["seat"], 0);
}

TEST_F(Server, ConnectionsThatOverstayOrCrowdAreEndedAndTablesAreCapped)
{
    ServerLimits limits;
    limits.handshakeMs = 300;
    limits.connectionsPerAddress = 2;
    limits.maxTables = 1;
    tokens.clear();
    Start(limits);
    // Connects and sends nothing, so it runs into the 300 ms limit.
    RawClient silent(server->Port());
    EXPECT_EQ(silent.Next()["code"], protocol::HANDSHAKE_TIMEOUT);
    EXPECT_TRUE(WaitUntil([&] { return silent.closed; }));

    // The silent client has already closed, so these two fill the limit of two connections. All
    // clients come from the loopback address and are counted together.
    const std::unique_ptr<RawClient> one = Seated(1);
    const std::unique_ptr<RawClient> two = Seated(2);
    RawClient third(server->Port());
    EXPECT_EQ(third.Next()["code"], protocol::TOO_MANY_CONNECTIONS);
    EXPECT_TRUE(WaitUntil([&] { return third.closed; }));
    EXPECT_FALSE(one->closed);

    QString why;
    // Start has opened the one table allowed, so a second is refused and the reason is left in
    // why.
    EXPECT_FALSE(server->Open(TwoRemoteSeats(), why));
    EXPECT_EQ(why, "the server holds 1 tables already, as many as it may");
}

TEST_F(Server, ChatLinesComeAFewAtATimeAndATableWhereNothingHappensIsClosed)
{
    ServerLimits limits;
    // Longer than the 200 ms that Rest() takes, so the chat is checked while the table is open,
    // and shorter than WAIT_MS, so the wait for the closing can succeed.
    limits.idleMs = 1500;
    tokens.clear();
    Start(limits);
    const std::unique_ptr<RawClient> one = Seated(1);
    for (int k = 0; k < int(limits.chatBurst) + 1; ++k)
        one->Send({{"type", "chat"}, {"text", QStringLiteral("line %1").arg(k)}});
    std::vector<QString> types;
    for (const QJsonObject& message : one->Rest())
        types.push_back(message["type"].toString() + " " + message["code"].toString());
    EXPECT_EQ(types, (std::vector<QString>{"chat ", "chat ", "chat ", "error chat-refused"}));

    // Find gives null once the table is closed.
    ASSERT_TRUE(WaitUntil([&] { return server->Find(table) == nullptr; }));
    std::vector<QJsonObject> last = one->Rest();
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.back()["code"], protocol::TABLE_CLOSED);
    EXPECT_TRUE(WaitUntil([&] { return one->closed; }));
}

// Passes bytes between a client and the server until told to cut every connection.
class Relay : public QObject {
public:
    explicit Relay(quint16 to) : target(to)
    {
        listener.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&listener, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* near = listener.nextPendingConnection();
            // The far socket is a child of the near one: it is deleted with it, and Cut finds it
            // that way.
            auto* far = new QTcpSocket(near);
            // Holds what the client sends before the far side is connected; those bytes would be
            // lost otherwise. Shared because two of the handlers below use it after this one has
            // returned.
            auto pending = std::make_shared<QByteArray>();
            QObject::connect(near, &QTcpSocket::readyRead, far, [near, far, pending] {
                if (far->state() == QAbstractSocket::ConnectedState)
                    far->write(near->readAll());
                else
                    *pending += near->readAll();
            });
            QObject::connect(far, &QTcpSocket::connected, far, [far, pending] { far->write(*pending); });
            QObject::connect(far, &QTcpSocket::readyRead, near, [near, far] { near->write(far->readAll()); });
            QObject::connect(far, &QTcpSocket::disconnected, near, &QTcpSocket::abort);
            // A closed pair deletes itself, after which its QPointer in live reads null.
            QObject::connect(near, &QTcpSocket::disconnected, near, &QObject::deleteLater);
            far->connectToHost(QHostAddress::LocalHost, target);
            live.push_back(near);
        });
    }
    // Drops both halves of every live connection with abort(), which discards unsent data.
    // Aborting the far side also aborts the near one through its signal, but deleteLater acts only
    // back in the event loop, so near still exists for the second call.
    void Cut()
    {
        for (QTcpSocket* near : live)
            if (near != nullptr) {
                for (QTcpSocket* far : near->findChildren<QTcpSocket*>())
                    far->abort();
                near->abort();
            }
        live.clear();
    }
    quint16 Port() const { return listener.serverPort(); }

private:
    QTcpServer listener;
    quint16 target;
    std::vector<QPointer<QTcpSocket>> live;
};

TEST_F(Server, AClientCutOffComesBackAndGetsTheEventsItMissed)
{
    Relay relay(server->Port());
    TableClient client;
    TableMirror mirror;
    std::string why;
    int drops = 0;
    // The mirror follows the game from messages alone: a state sets it and events move it on. Any
    // complaint it has lands in why, which is checked to be empty at the end.
    QObject::connect(
        &client, &TableClient::StateReceived, [&](const QJsonObject& state) { mirror.TakeState(state, why); });
    QObject::connect(
        &client, &TableClient::EventReceived, [&](const QJsonObject& event) { mirror.Apply(event, why); });
    QObject::connect(&client, &TableClient::Dropped, [&](int) { ++drops; });
    client.Join({"127.0.0.1", relay.Port(), table, 2, tokens[1], {}});
    ASSERT_TRUE(WaitUntil([&] { return client.Connected() && server->Find(table)->Present(2); }));
    const std::unique_ptr<RawClient> one = Seated(1);

    relay.Cut();
    // The move must wait until the server has noticed the loss, or it could still be sent to the
    // old connection instead of being missed.
    ASSERT_TRUE(WaitUntil([&] { return drops == 1 && !server->Find(table)->Present(2); }));
    one->Send(Move({0, 0}, {1, 0}));
    // No call here makes the client reconnect; it comes back through the relay by itself.
    ASSERT_TRUE(WaitUntil([&] { return server->Find(table)->Present(2); }));
    ASSERT_TRUE(WaitUntil([&] { return mirror.Game().history.Played() == 1; })) << why;
    // The returned connection must hold its seat and not merely watch.
    client.Move({4, 1}, {3, 1});
    ASSERT_TRUE(WaitUntil([&] { return server->Find(table)->Game().history.Played() == 2; }));
    // The third move, b1 to c1, puts seat 1's only piece on its target and ends the game.
    one->Send(Move({1, 0}, {2, 0}));
    ASSERT_TRUE(WaitUntil([&] { return mirror.Game().Standing().Over(); }));
    EXPECT_TRUE(why.empty()) << why;
    EXPECT_EQ(mirror.Record(), Record());
    one->Rest();
    // Cyrillic text shows that characters outside ASCII survive the way to the server and out
    // again.
    client.Chat("хорошая игра");
    const QJsonObject chat = one->Next();
    EXPECT_EQ(chat["type"], "chat");
    EXPECT_EQ(chat["seat"], 2);
    EXPECT_EQ(chat["text"], "хорошая игра");
}

TEST_F(Server, ClosingTellsEveryClientWhyAndTheyTryNoMore)
{
    TableClient client;
    QString ended;
    int drops = 0;
    QObject::connect(
        &client, &TableClient::Ended, [&](const QString& why) { ended = why; });
    QObject::connect(&client, &TableClient::Dropped, [&](int) { ++drops; });
    client.Join({"127.0.0.1", server->Port(), table, 1, tokens[0], {}});
    ASSERT_TRUE(WaitUntil([&] { return client.Connected(); }));
    server->Close("closing for the night");
    ASSERT_TRUE(WaitUntil([&] { return !ended.isEmpty(); }));
    EXPECT_EQ(ended, "closing for the night");
    // Gives a drop or a new attempt its chance; a deliberate close must arrive as Ended alone.
    Settle();
    EXPECT_EQ(drops, 0);
}

// TLS with a certificate made for the test: the client that pins its
// fingerprint joins, one that expects another certificate does not.
// A server's TLS from a self-signed certificate made for the test.
bool MadeTls(const QTemporaryDir& folder, QSslConfiguration& tls)
{
    const QString certificate = folder.filePath("server.pem");
    const QString key = folder.filePath("server.key");
    QProcess openssl;
    // The key is written without a passphrase, so loading it asks for nothing.
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                              "/CN=tessera-test", "-keyout", key, "-out", certificate});
    QString why;
    // Making an RSA key can take a while, hence 30 seconds here. The exit code is read only once
    // the process has finished.
    return openssl.waitForFinished(30'000) && openssl.exitCode() == 0 &&
           TableServer::LoadTls(certificate, key, tls, why);
}

// A table found on the LAN is reached by the fingerprint it announces, and a
// free seat of it taken; a fingerprint that is not the server's reaches nothing.
TEST(SecureServer, ATableFoundOnTheLanIsPinnedByItsAnnouncedFingerprintAndItsFreeSeatTaken)
{
    QTemporaryDir folder;
    QSslConfiguration tls;
    ASSERT_TRUE(MadeTls(folder, tls));
    TableServer server{ServerLimits{}};
    QString why;
    ASSERT_TRUE(server.Listen(QHostAddress::LocalHost, 0, tls, why)) << why.toStdString();
    TableSetup setup = TwoRemoteSeats();
    setup.claimable = true;
    const std::optional<TableServer::Opened> opened = server.Open(setup, why);
    ASSERT_TRUE(opened);
    // Filled in by hand with what an announcement would carry, so no LAN search takes part in the
    // test.
    LanTable found;
    found.address = "127.0.0.1";
    found.port = server.Port();
    found.table = opened->id;
    found.freeSeats = 2;
    found.fingerprint = CertificatePin::FingerprintOf(tls.localCertificate());

    // Claims a seat at the table described and returns its number, or -1 if the client ended
    // first, with the reason in ended. The client lives only as long as the call, so it leaves the
    // table on return.
    const auto claimed = [&](const LanTable& table, QString& ended) {
        // Goes through the link's text and back, so the fingerprint has to survive both
        // conversions.
        std::optional<JoinTarget> target = JoinTarget::FromUrl(JoinTarget::LinkOf(table), why);
        EXPECT_TRUE(target) << why.toStdString();
        target->claim = true;
        TableClient client;
        int seat = -1;
        QObject::connect(&client, &TableClient::StateReceived,
                         [&](const QJsonObject& state) { seat = state["seat"].toInt(); });
        QObject::connect(&client, &TableClient::Ended, [&](const QString& reason) { ended = reason; });
        client.Join(*target);
        WaitUntil([&] { return seat >= 0 || !ended.isEmpty(); });
        return seat;
    };
    LanTable forged = found;
    // Changes the first digit to one that surely differs: a leading 0 becomes 1, and anything else
    // becomes 0.
    forged.fingerprint[0] = forged.fingerprint[0] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    QString ended;
    // The forged one goes first, while seat 1 is still free, so the check that nobody sits there
    // means something.
    EXPECT_EQ(claimed(forged, ended), -1);
    EXPECT_EQ(ended, "the server's certificate is not the one of the invite");
    EXPECT_FALSE(server.Find(opened->id)->Present(1));

    ended.clear();
    EXPECT_EQ(claimed(found, ended), 1);
    EXPECT_TRUE(ended.isEmpty()) << ended.toStdString();
}

TEST(SecureServer, AdmitsTheClientThatPinsItsCertificateAndNoOther)
{
    QTemporaryDir folder;
    const QString certificate = folder.filePath("server.pem");
    const QString key = folder.filePath("server.key");
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                              "/CN=tessera-test", "-keyout", key, "-out", certificate});
    ASSERT_TRUE(openssl.waitForFinished(30'000));
    ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();

    QSslConfiguration tls;
    QString why;
    ASSERT_TRUE(TableServer::LoadTls(certificate, key, tls, why)) << why.toStdString();
    // The files are passed in the wrong roles, the key as certificate and then the certificate as
    // key, and both must be refused.
    EXPECT_FALSE(TableServer::LoadTls(key, key, tls, why));
    EXPECT_FALSE(TableServer::LoadTls(certificate, certificate, tls, why));
    // The failed calls were handed the same tls, so it is loaded again from the matching pair
    // before the server uses it.
    ASSERT_TRUE(TableServer::LoadTls(certificate, key, tls, why));
    TableServer server{ServerLimits{}};
    ASSERT_TRUE(server.Listen(QHostAddress::LocalHost, 0, tls, why)) << why.toStdString();
    const std::optional<TableServer::Opened> opened = server.Open(TwoRemoteSeats(), why);
    ASSERT_TRUE(opened);
    const QByteArray pinned = tls.localCertificate().digest(QCryptographicHash::Sha256);

    TableClient client;
    bool state = false;
    QObject::connect(&client, &TableClient::StateReceived, [&] { state = true; });
    // The entry at index 0 is a pair of seat and token, for seat 1.
    client.Join({"127.0.0.1", server.Port(), opened->id, 1, opened->tokens[0].second, pinned});
    EXPECT_TRUE(WaitUntil([&] { return state; }));

    QByteArray other = pinned;
    // Flips one bit of the first byte, for example 0x3A to 0x3B, so the pin differs as little as
    // it can.
    other[0] = char(other[0] ^ 1);
    TableClient stranger;
    bool strangerState = false;
    int drops = 0;
    QString ended;
    QObject::connect(
        &stranger, &TableClient::StateReceived, [&] { strangerState = true; });
    QObject::connect(
        &stranger, &TableClient::Dropped, [&](int) { ++drops; });
    QObject::connect(&stranger, &TableClient::Ended, [&](const QString& reason) { ended = reason; });
    // The token for seat 2 is valid, so the pin alone decides that this client gets no state.
    stranger.Join({"127.0.0.1", server.Port(), opened->id, 2, opened->tokens[1].second, other});
    EXPECT_TRUE(WaitUntil([&] { return !ended.isEmpty(); }));
    EXPECT_EQ(ended, "the server's certificate is not the one of the invite");
    Settle();
    EXPECT_FALSE(strangerState);
    // A certificate that does not match ends the client for good rather than counting as a lost
    // connection to be tried again.
    EXPECT_EQ(drops, 0);
    EXPECT_FALSE(server.Find(opened->id)->Present(2));
}

}  // namespace
