/*
 * Plays very short games on a Table in the same process, without a network: joins, moves and chat
 * are plain calls, and the time is a number the test passes in. What the table sends reaches the
 * RemoteTable fixture through a sink, in order, and the tests compare it with the replies and with
 * the table's record. Several tests also feed the same events to TableMirror copies, which must
 * end with the same record. The rest cover computer seats, the text form of seats and
 * CreditBucket.
 */
#include "net/table.h"

#include "net/creditbucket.h"
#include "net/protocol.h"
#include "net/tablemirror.h"
#include "net/tablesetup.h"

#include "engine/cgame.h"
#include "engine/seatkinds.h"
#include "session/backgroundsearch.h"
#include "testmaps.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

// In the same unit as the times the tests pass to the table.
constexpr std::int64_t GRACE_MS = 5000;
// Bounds the wait for one move from a worker thread, so a lost answer fails the test and does not
// hang it.
constexpr int WAIT_SECONDS = 10;

// Two players with a piece each: 1 from a1 to c1, 2 from e2 to a2.
TableSetup TwoSeats(std::vector<TableSeat> seats)
{
    // The first rows are the start and the second the goals. A CellPos is column and row from
    // zero, so a1 is {0, 0} and e2 is {4, 1}. Player 1 needs two single steps, and the shortest
    // game is a1-b1, e2-d2, b1-c1.
    CGame loaded;
    LoadText(loaded, MapText(2, 1, {"1....", "....2"}, {"..1..", "2...."}));
    return {loaded.Map(), "two.map", true, std::move(seats)};
}

QJsonObject Parsed(const QByteArray& text)
{
    // Text that is not a JSON object gives an empty one, whose fields then compare unequal to what
    // a test expects.
    return QJsonDocument::fromJson(text).object();
}

// A table of two remote seats, with their tokens and the events it sent.
class RemoteTable : public testing::Test {
protected:
    void SetUp() override
    {
        // Set before the first join, so the numbering and order of events can be checked from the
        // start.
        table.SetSink([this](const QByteArray& event) { events.push_back(Parsed(event)); });
        // The table hands its tokens out once, so the fixture keeps them. Seat n's token is at
        // index n - 1.
        for (const auto& [seat, token] : table.TakeTokens())
            tokens.push_back(token);
        ASSERT_EQ(tokens.size(), 2u);
    }
    // Seat 0 is a spectator and joins with an empty token. With `lastSeen` 0 the reply is the
    // whole state; with an event's number it is what came after it. A refusal gives an empty list,
    // so a test that takes element 0 counts on being admitted.
    std::vector<QByteArray> Joined(int seat, std::int64_t lastSeen = 0)
    {
        const Table::Reply reply = table.Join(seat, seat > 0 ? tokens[std::size_t(seat - 1)] : QByteArray(), lastSeen,
                                              now);
        const auto* sent = std::get_if<std::vector<QByteArray>>(&reply);
        return sent != nullptr ? *sent : std::vector<QByteArray>{};
    }
    std::vector<QString> Types() const
    {
        std::vector<QString> types;
        for (const QJsonObject& event : events)
            types.push_back(event["type"].toString());
        return types;
    }

    // A seat written {} is remote, for a person who joins with a token; {false, level} is the
    // computer's.
    Table table{"t", TwoSeats({{}, {}}), 7, GRACE_MS, 0};
    std::vector<QByteArray> tokens;
    std::vector<QJsonObject> events;
    // Moves only when a test sets it, so the grace is checked to the millisecond without sleeping.
    std::int64_t now = 0;
};

TEST_F(RemoteTable, EachSeatHasItsOwnSecretTokenAndNothingElseAdmitsToIt)
{
    EXPECT_EQ(tokens[0].size(), 32);
    EXPECT_NE(tokens[0], tokens[1]);
    // A second call has nothing left to give.
    EXPECT_TRUE(table.TakeTokens().empty());
    const std::string before = table.Record();
    struct Case {
        int seat;
        QByteArray token;
        const char* code;
    };
    // Tried in turn: the other seat's token both ways, no token, the seat's own token changed in
    // case and length, then a seat past the last and one below zero. The last two are refused for
    // the seat, whatever the token.
    const std::vector<Case> refused = {
        {1, tokens[1], protocol::WRONG_TOKEN}, {2, tokens[0], protocol::WRONG_TOKEN},
        {1, {}, protocol::WRONG_TOKEN},        {1, tokens[0].toUpper() + "0", protocol::WRONG_TOKEN},
        {3, tokens[0], protocol::NO_SEAT},     {-1, {}, protocol::NO_SEAT},
    };
    for (const Case& each : refused) {
        const Table::Reply reply = table.Join(each.seat, each.token, 0, now);
        ASSERT_TRUE(std::holds_alternative<Table::Refusal>(reply)) << each.seat << " " << each.token.constData();
        EXPECT_STREQ(std::get<Table::Refusal>(reply).code, each.code);
    }
    // Refused joins must leave no trace: no event, the same record and nobody present.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(table.Record(), before);
    EXPECT_FALSE(table.Present(1));
    // The one message of a first join is the state.
    ASSERT_EQ(Joined(1).size(), 1u);
    EXPECT_TRUE(table.Present(1));
}

TEST_F(RemoteTable, OnlyTheSeatToMoveMovesAndOnlyAsTheRulesAllow)
{
    Joined(1);
    Joined(2);
    // Drops the events of the two joins, so that the list below holds the moves' alone.
    events.clear();
    const std::string start = table.Record();
    struct Case {
        int seat;
        CellPos from, to;
        const char* code;
    };
    // The columns go up to 4, so {200, 0} lies off the board; that is ILLEGAL like a move too far.
    // Seat 0 watches and is refused as a spectator before any rule of the game matters.
    const std::vector<Case> refused = {
        {2, {4, 1}, {3, 1}, protocol::NOT_YOUR_TURN},                                          // the other seat's turn
        {1, {4, 1}, {3, 1}, protocol::ILLEGAL},                                                // the other seat's piece
        {1, {0, 0}, {3, 0}, protocol::ILLEGAL},                                                // too far
        {1, {0, 0}, {0, 0}, protocol::ILLEGAL},       {1, {1, 1}, {2, 1}, protocol::ILLEGAL},  // an empty square
        {1, {0, 0}, {200, 0}, protocol::ILLEGAL},     {0, {0, 0}, {1, 0}, protocol::SPECTATOR},
    };
    for (const Case& each : refused) {
        const std::optional<Table::Refusal> refusal = table.Move(each.seat, each.from, each.to, now);
        ASSERT_TRUE(refusal) << each.seat;
        EXPECT_STREQ(refusal->code, each.code) << refusal->message.toStdString();
    }
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(table.Record(), start);

    // An empty optional means the move was taken, so EXPECT_FALSE here stands for success.
    EXPECT_FALSE(table.Move(1, {0, 0}, {1, 0}, now));
    EXPECT_FALSE(table.Move(2, {4, 1}, {3, 1}, now));
    EXPECT_FALSE(table.Move(1, {1, 0}, {2, 0}, now));
    // The winning move is followed by "over" in place of "turn".
    EXPECT_EQ(Types(), (std::vector<QString>{"moved", "turn", "moved", "turn", "moved", "over"}));
    EXPECT_EQ(events[0]["from"], protocol::SquareValue({0, 0}));
    EXPECT_EQ(events[0]["to"], protocol::SquareValue({1, 0}));
    EXPECT_EQ(events[1]["seat"], 2);
    EXPECT_EQ(events[5]["result"], "won");
    EXPECT_EQ(events[5]["seat"], 1);
    // Numbers run without gaps up to LastEvent: of the six events the first must have LastEvent -
    // 5 and the last LastEvent itself.
    for (std::size_t k = 0; k < events.size(); ++k)
        EXPECT_EQ(events[k]["event"].toInteger(), table.LastEvent() - std::int64_t(events.size() - 1 - k));
    ASSERT_TRUE(table.Over());
    const std::optional<Table::Refusal> after = table.Move(2, {3, 1}, {2, 1}, now);
    ASSERT_TRUE(after);
    EXPECT_STREQ(after->code, protocol::GAME_OVER);
}

TEST_F(RemoteTable, AClientBackAfterADropGetsWhatItMissedOrTheWholeState)
{
    Joined(1);
    Joined(2);
    // Stands for the last event the client of seat 2 received before its connection broke.
    const std::int64_t seen = table.LastEvent();
    table.Drop(2, now);
    EXPECT_FALSE(table.Move(1, {0, 0}, {1, 0}, now));
    const std::vector<QByteArray> missed = Joined(2, seen);
    std::vector<QString> types;
    for (const QByteArray& text : missed)
        types.push_back(Parsed(text)["type"].toString());
    // The list opens with the seat's own "away" and closes with its own "joined", so a client that
    // applies it in order is level with the table.
    EXPECT_EQ(types, (std::vector<QString>{"away", "moved", "turn", "joined"}));
    // The first one missed follows straight on the last one seen, which shows that nothing was
    // left out.
    EXPECT_EQ(Parsed(missed.front())["event"].toInteger(), seen + 1);

    // Unknown to the table, or never seen: the state, its record the table's own.
    for (const std::int64_t last : {std::int64_t(0), table.LastEvent() + 5}) {
        // Tried with 0, never seen, and with a number 5 past the newest event. In both cases there
        // is nothing to continue from, so a single state message comes.
        const std::vector<QByteArray> state = Joined(0, last);
        ASSERT_EQ(state.size(), 1u);
        const QJsonObject message = Parsed(state[0]);
        EXPECT_EQ(message["type"], "state");
        EXPECT_EQ(message["seat"], 0);
        EXPECT_EQ(message["event"].toInteger(), table.LastEvent());
        EXPECT_EQ(message["record"].toString().toStdString(), table.Record());
    }
}

TEST_F(RemoteTable, ACopyKeptByTheEventsWritesTheTablesRecord)
{
    Joined(1);
    TableMirror mirror;
    std::string why;
    ASSERT_TRUE(mirror.TakeState(Parsed(Joined(2)[0]), why)) << why;
    // Taken after the join, as the state already holds what came before. Starting earlier would
    // apply the join a second time.
    const std::size_t from = events.size();
    table.Move(1, {0, 0}, {1, 0}, now);
    table.Move(2, {4, 1}, {3, 1}, now);
    table.Move(1, {1, 0}, {2, 0}, now);
    // Each event has to be applied, in order; the first one the copy rejects ends the test with
    // its reason.
    for (std::size_t k = from; k < events.size(); ++k)
        ASSERT_TRUE(mirror.Apply(events[k], why)) << why;
    EXPECT_EQ(mirror.Record(), table.Record());
    EXPECT_TRUE(mirror.Game().Standing().Over());
}

TEST_F(RemoteTable, ASeatAwayPastItsGraceMayGoToTheComputerAndTheCopiesFollow)
{
    Joined(1);
    TableMirror mirror;
    std::string why;
    ASSERT_TRUE(mirror.TakeState(Parsed(Joined(2)[0]), why)) << why;
    const std::size_t from = events.size();
    // Dropped at 1000 with a grace of 5000, the seat is past it at 6000 and not yet at 5999.
    now = 1000;
    table.Drop(1, now);
    EXPECT_TRUE(table.PastGrace(now + GRACE_MS - 1).empty());
    ASSERT_EQ(table.PastGrace(now + GRACE_MS), std::vector<int>{1});
    // Back within the grace: held still.
    Joined(1, table.LastEvent());
    EXPECT_TRUE(table.PastGrace(now + GRACE_MS).empty());
    // A second drop begins a new grace; the first was cancelled by the return.
    table.Drop(1, now);
    table.GiveToComputer(1, LEVEL_SIMPLE, now + GRACE_MS);
    // At 11000 the grace would be long over, but a computer's seat has nobody to wait for and is
    // not listed.
    EXPECT_TRUE(table.PastGrace(now + 2 * GRACE_MS).empty());
    // Seat 1 has the first move, so handing it over puts the computer on turn at once.
    ASSERT_TRUE(table.ComputerToMove());
    table.PlayComputer(now + GRACE_MS);
    EXPECT_FALSE(table.ComputerToMove());
    // The refusal names the kind of the seat: a move sent under a computer seat's number is not
    // taken.
    const std::optional<Table::Refusal> refusal = table.Move(1, {1, 0}, {2, 0}, now);
    ASSERT_TRUE(refusal);
    EXPECT_STREQ(refusal->code, protocol::NOT_REMOTE);
    for (std::size_t k = from; k < events.size(); ++k)
        ASSERT_TRUE(mirror.Apply(events[k], why)) << why;
    EXPECT_EQ(mirror.Record(), table.Record());
    // The record's line of seats shows the level given just now, not the remote player the seat
    // began with.
    EXPECT_NE(table.Record().find("\nseats: simple human\n"), std::string::npos) << table.Record();
}

// The host changes hands at any time of the game: a seat whose player is
// there goes to the computer, another is opened to a new player with a fresh
// token. A token the seat had before admits nobody, the copies of seat and
// spectator follow, and the record keeps who plays each seat now.
TEST_F(RemoteTable, TheHostChangesWhoPlaysASeatMidGameAndOnlyItsNewTokenAdmits)
{
    // `why` serves the three copies: both seats' and a spectator's, each begun from its own state
    // message.
    std::string why;
    TableMirror first;
    ASSERT_TRUE(first.TakeState(Parsed(Joined(1)[0]), why)) << why;
    TableMirror second;
    ASSERT_TRUE(second.TakeState(Parsed(Joined(2)[0]), why)) << why;
    TableMirror watching;
    ASSERT_TRUE(watching.TakeState(Parsed(Joined(0)[0]), why)) << why;
    // The spectator's join sends no event, so only the two seats' joins lie before this point.
    const std::size_t from = events.size();
    ASSERT_FALSE(table.Move(1, {0, 0}, {1, 0}, now));

    // A seat given to the computer has no token, so the reply is an empty one; a seat opened to a
    // person is answered with the new token. A refusal comes as the other alternative.
    const auto given = table.Reseat(2, {false, LEVEL_EASY}, now);
    ASSERT_TRUE(std::holds_alternative<QByteArray>(given));
    EXPECT_TRUE(std::get<QByteArray>(given).isEmpty());
    EXPECT_FALSE(table.Present(2));
    // The old holder is put out at once and its token is void. Joining with it gives NO_SEAT, as a
    // computer's seat cannot be joined at all.
    EXPECT_FALSE(table.Admits(2, tokens[1]));
    const Table::Reply back = table.Join(2, tokens[1], 0, now);
    ASSERT_TRUE(std::holds_alternative<Table::Refusal>(back));
    EXPECT_STREQ(std::get<Table::Refusal>(back).code, protocol::NO_SEAT);
    // Seat 1 has moved, so the turn already waits for seat 2 and the computer can play without
    // another step.
    ASSERT_TRUE(table.ComputerToMove());
    table.PlayComputer(now);

    // Seat 1's player is present, and opening the seat still removes them: it counts as free until
    // someone joins with the fresh token.
    const auto opened = table.Reseat(1, {}, now);
    ASSERT_TRUE(std::holds_alternative<QByteArray>(opened));
    const QByteArray fresh = std::get<QByteArray>(opened);
    EXPECT_EQ(fresh.size(), tokens[0].size());
    EXPECT_NE(fresh, tokens[0]);
    EXPECT_FALSE(table.Present(1));
    EXPECT_EQ(table.FreeSeats(), 1);
    // This time the code is WRONG_TOKEN, as the seat does take a person, only not with this token.
    const Table::Reply old = table.Join(1, tokens[0], 0, now);
    ASSERT_TRUE(std::holds_alternative<Table::Refusal>(old));
    EXPECT_STREQ(std::get<Table::Refusal>(old).code, protocol::WRONG_TOKEN);
    ASSERT_TRUE(std::holds_alternative<std::vector<QByteArray>>(table.Join(1, fresh, 0, now)));
    EXPECT_EQ(table.FreeSeats(), 0);
    // Completes a1-b1-c1 with the new player and wins, which shows that the piece stayed where the
    // first holder left it.
    EXPECT_FALSE(table.Move(1, {1, 0}, {2, 0}, now));
    ASSERT_TRUE(table.Over());

    // The copies take the same events, including "computer" and "opened", which is how they learn
    // of the new holders.
    for (std::size_t k = from; k < events.size(); ++k)
        for (TableMirror* copy : {&first, &second, &watching})
            ASSERT_TRUE(copy->Apply(events[k], why)) << why;
    EXPECT_EQ(Types(), (std::vector<QString>{"joined", "joined", "moved", "turn", "computer", "moved", "turn", "opened",
                                             "joined", "moved", "over"}));
    EXPECT_NE(table.Record().find("\nseats: human easy\n"), std::string::npos) << table.Record();
    for (TableMirror* copy : {&first, &second, &watching})
        EXPECT_EQ(copy->Record(), table.Record());
    // Neither seat is its first holder's any more: both copies watch.
    EXPECT_EQ(first.Seat(), 0);
    // Seat 2 went to the computer and seat 1 to another person, so each copy falls back to seat 0,
    // the spectator's.
    EXPECT_EQ(second.Seat(), 0);
    EXPECT_FALSE(first.OwnTurn());
}

// A seat of the computer's opened to a person waits for a joiner, who plays it.
TEST(ComputerSeat, OpenedToAPersonTakesTheNewJoinerAndTheRecordSaysSo)
{
    Table table{"t", TwoSeats({{}, {false, LEVEL_STRONG}}), 3, GRACE_MS, 0};
    // The tokens are not needed: nobody joins seat 1 here, and its move below is taken all the
    // same. Move goes by the seat's number alone.
    table.TakeTokens();
    // Seat 1 is remote and not joined, so it is free; the computer's seat is not counted until it
    // is opened, which makes 2.
    EXPECT_EQ(table.FreeSeats(), 1);
    const auto opened = table.Reseat(2, {}, 0);
    ASSERT_TRUE(std::holds_alternative<QByteArray>(opened));
    EXPECT_EQ(table.FreeSeats(), 2);
    ASSERT_FALSE(table.Move(1, {0, 0}, {1, 0}, 0));
    // It is seat 2's turn, but the seat now waits for a person, so the computer must not play it.
    EXPECT_FALSE(table.ComputerToMove());
    ASSERT_TRUE(std::holds_alternative<std::vector<QByteArray>>(table.Join(2, std::get<QByteArray>(opened), 0, 0)));
    EXPECT_FALSE(table.Move(2, {4, 1}, {3, 1}, 0));
    EXPECT_NE(table.Record().find("seats: human human"), std::string::npos) << table.Record();
}

// A seat the table does not have, or a game over, changes no hands.
TEST_F(RemoteTable, ReseatingNoSeatOrAfterTheGameIsRefusedAndChangesNothing)
{
    Joined(1);
    // Two moves are played first, so the refusals meet a game under way, one step before seat 1
    // wins.
    table.Move(1, {0, 0}, {1, 0}, now);
    table.Move(2, {4, 1}, {3, 1}, now);
    struct Case {
        int seat;
        TableSeat kind;
        const char* code;
    };
    const Case refused[] = {
        {0, {}, protocol::NO_SEAT}, {3, {false, LEVEL_SIMPLE}, protocol::NO_SEAT}, {-1, {}, protocol::NO_SEAT}};
    // Notes the events and the record before the call and compares them after it. An ASSERT inside
    // a lambda leaves only the lambda, so the other cases still run.
    const auto check = [&](const Case& each) {
        const std::size_t told = events.size();
        const std::string before = table.Record();
        const auto reply = table.Reseat(each.seat, each.kind, now);
        ASSERT_TRUE(std::holds_alternative<Table::Refusal>(reply)) << each.seat;
        EXPECT_STREQ(std::get<Table::Refusal>(reply).code, each.code);
        EXPECT_EQ(events.size(), told);
        EXPECT_EQ(table.Record(), before);
        // The tokens given at the start must go on admitting, as a refused change may not void
        // them.
        EXPECT_TRUE(table.Admits(1, tokens[0]));
        EXPECT_TRUE(table.Admits(2, tokens[1]));
    };
    for (const Case& each : refused)
        check(each);
    table.Move(1, {1, 0}, {2, 0}, now);
    ASSERT_TRUE(table.Over());
    // The same seats could be changed until now, so what is refused here is the finished game and
    // not the seat.
    check({2, {false, LEVEL_STRONG}, protocol::GAME_OVER});
    check({1, {}, protocol::GAME_OVER});
}

TEST_F(RemoteTable, ChatLinesAreShortSingleLinesFromSeatsAndSpectators)
{
    // The spaces around the text are cut off, as the event's text below shows.
    EXPECT_FALSE(table.Chat(0, "  привет  ", now));
    // A line of exactly the longest length is still taken; one character more is refused below.
    EXPECT_FALSE(table.Chat(2, QString(Table::CHAT_MAX_CHARACTERS, 'x'), now));
    const std::size_t told = events.size();
    // Empty, blank, one character too long, and broken by a new line. Each is refused without an
    // event.
    for (const QString& refused :
         {QString(), QString("   "), QString(Table::CHAT_MAX_CHARACTERS + 1, 'x'), QString("two\nlines")})
        EXPECT_TRUE(table.Chat(1, refused, now));
    ASSERT_EQ(told, 2u);
    EXPECT_EQ(events.size(), told);
    EXPECT_EQ(events[0]["text"], "привет");
    EXPECT_EQ(events[0]["seat"], 0);
}

TEST(ComputerSeat, PlaysOnlyWhenItIsToMoveAndItsTokenIsNone)
{
    Table table{"t", TwoSeats({{}, {false, LEVEL_STRONG}}), 3, GRACE_MS, 0};
    const std::vector<std::pair<int, QByteArray>> tokens = table.TakeTokens();
    // Only the remote seat gets a token, and the pair names the seat it is for.
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].first, 1);
    const Table::Reply reply = table.Join(2, {}, 0, 0);
    ASSERT_TRUE(std::holds_alternative<Table::Refusal>(reply));
    EXPECT_STREQ(std::get<Table::Refusal>(reply).code, protocol::NO_SEAT);
    // The computer has seat 2, so it stays idle until seat 1 has moved.
    EXPECT_FALSE(table.ComputerToMove());
    EXPECT_FALSE(table.Move(1, {0, 0}, {1, 0}, 0));
    ASSERT_TRUE(table.ComputerToMove());
    table.PlayComputer(0);
    // One move by each side, after which the turn is back at seat 1.
    EXPECT_EQ(table.Game().history.Played(), 2u);
    EXPECT_EQ(table.Game().currentNumber, 1);
    EXPECT_NE(table.Record().find("seats: human strong"), std::string::npos);
}

// The strong computer's seats play the game of the table's seed whether
// their searches run on a worker thread, as at a server, or by plain calls.
TEST(ComputerSeat, StrongSeatsOnAWorkerThreadPlayTheGameTheirSeedPlays)
{
    // Each player has three pieces in a corner and the other's corner as the goal.
    CGame loaded;
    LoadText(loaded, MapText(2, 3, {"11...", "1....", ".....", "....2", "...22"},
                             {"22...", "2....", ".....", "....1", "...11"}));
    const TableSetup setup{loaded.Map(), "small.map", true, {{false, LEVEL_STRONG}, {false, LEVEL_STRONG}}};
    // Bounds both loops, so a game that does not end fails at a check and does not run on for
    // good.
    constexpr int MOVES_MOST = 200;
    // Plays the reference game by plain calls, in which a move is made before PlayComputer
    // returns.
    Table plain{"p", setup, 11, GRACE_MS, 0};
    for (int k = 0; k < MOVES_MOST && plain.ComputerToMove(); ++k)
        plain.PlayComputer(0);
    ASSERT_TRUE(plain.Over()) << plain.Record();

    // The same setup and seed as the plain table. The tables' own names differ, and the records
    // are still expected to be equal.
    Table threaded{"t", setup, 11, GRACE_MS, 0, std::make_unique<BackgroundSearch>()};
    for (int k = 0; k < MOVES_MOST && threaded.ComputerToMove(); ++k) {
        // The callback holds a reference to this flag, so the loop stays in this round until it is
        // set or the test gives up.
        bool played = false;
        threaded.PlayComputer(0, [&] { played = true; });
        // The call comes back while the search still runs.
        EXPECT_TRUE(threaded.Thinking());
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(WAIT_SECONDS);
        // The result arrives through Qt's event loop, so events must be processed while waiting;
        // merely sleeping would leave `played` false.
        while (!played && std::chrono::steady_clock::now() < until)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        ASSERT_TRUE(played);
    }
    // Equal records mean the same moves in the same order, so the thread had no influence on the
    // search.
    EXPECT_EQ(threaded.Record(), plain.Record());
}

TEST(TableSeats, ReadAsRemoteOrAComputerLevel)
{
    std::string why;
    EXPECT_EQ(ParseTableSeats("remote,strong,simple", why),
              (std::vector<TableSeat>{{}, {false, LEVEL_STRONG}, {false, LEVEL_SIMPLE}}));
    // Writing is the reverse of reading, with the same words.
    EXPECT_EQ(TableSeatsText({{}, {false, LEVEL_STRONG}}), "remote,strong");
    // Nothing, an empty seat at the end, an unknown word, a capital letter and an empty seat in
    // the middle. One bad seat refuses the whole list.
    for (const char* wrong : {"", "remote,", "human", "Remote", "remote,,strong"}) {
        EXPECT_FALSE(ParseTableSeats(wrong, why)) << wrong;
        EXPECT_NE(why.find("a seat is remote, easy, simple or strong"), std::string::npos) << why;
    }
}

TEST(CreditBucket, GivesItsBurstThenEarnsCreditBackAtItsRate)
{
    // A burst of 3 and a rate of 10 a second, so one credit comes back every 100 ms.
    CreditBucket bucket(3, 10);
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(bucket.Take(1000));
    // The three at 1000 are spent. At 1050 only half a credit has been earned, which is not
    // enough; at 1100 it is a whole one.
    EXPECT_FALSE(bucket.Take(1000));
    EXPECT_FALSE(bucket.Take(1050));
    EXPECT_TRUE(bucket.Take(1100));
    EXPECT_FALSE(bucket.Take(1100));
    // Puts back the credit just used, so one more can be taken at the same moment, and no second.
    bucket.Refund();
    EXPECT_TRUE(bucket.Take(1100));
    EXPECT_FALSE(bucket.Take(1100));
    // Idle for long, it holds no more than its burst.
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(bucket.Take(60'000));
    // The 58900 ms since 1100 would earn 589 credits at this rate, yet the fourth take is refused.
    EXPECT_FALSE(bucket.Take(60'000));
}

}  // namespace
