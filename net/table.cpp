/*
 * Runs one hosted game: it seats players by token, checks and plays their moves, lets the computer
 * play its seats, and keeps a numbered log of events. A refused request changes nothing; what
 * players are to see goes through Emit, which logs the event and hands it to the sink. Play
 * carries the game's own callbacks into the same log. Seats are numbered from 1 but stored from 0,
 * seat 0 is a spectator, and an empty tokenHash marks a seat nobody can join.
 */
#include "table.h"

#include "protocol.h"
#include "seattoken.h"

#include "ai/strongsearch.h"
#include "engine/cgame.h"
#include "engine/seatkinds.h"
#include "session/gamerecord.h"
#include "session/turndriver.h"

#include <QJsonArray>

#include <algorithm>

// The table's game: it shows nothing, and tells the table what was played.
class Table::Play : public CGame {
public:
    explicit Play(Table& owner) : table(owner) {}

    void ShowWinMessage(std::string_view) override {}
    void OnMovePlayed(const MoveRecord& move) override
    {
        table.Emit({{"type", protocol::MOVED},
                    {"seat", move.mover},
                    {"from", protocol::SquareValue(move.from)},
                    {"to", protocol::SquareValue(move.to)},
                    {"computer", !move.byHuman},
                    {"seed", qint64(move.after.seed)},
                    {"seeded", move.after.seeded},
                    {"drawn", qint64(move.after.drawn)}});
        // A move that ends the game announces no next turn; OnGameOver reports the end instead.
        if (!Standing().Over())
            table.Emit({{"type", protocol::TURN}, {"seat", currentNumber}});
    }
    void OnGameOver(const GameStanding& how) override
    {
        table.Emit({{"type", protocol::OVER},
                    {"result", how.end == GameStanding::End::WON ? "won" : "stuck"},
                    {"seat", how.player}});
    }

private:
    Table& table;
};

Table::Table(QString tableId, const TableSetup& setup, std::uint32_t seed, std::int64_t grace, std::int64_t nowMs,
             std::unique_ptr<StrongRunner> runner)
    : id(std::move(tableId)), game(std::make_unique<Play>(*this)),
      turns(std::make_unique<TurnDriver>(std::move(runner))), graceMs(grace), lastActive(nowMs)
{
    game->settings.diagonalMoves = setup.diagonal ? 1 : 0;
    for (std::size_t j = 0; j < setup.seats.size() && j < game->settings.playerKinds.size(); ++j)
        game->settings.playerKinds[j] = setup.seats[j].remote ? SEAT_HUMAN : SEAT_COMPUTER;
    game->random.Seed(seed);
    game->TakeMap(setup.map, setup.mapPath);
    // playerTotal is read after TakeMap. A player beyond the seats in `setup` keeps a default
    // TableSeat.
    for (std::int32_t j = 0; j < game->playerTotal; ++j) {
        Seat seat;
        if (std::size_t(j) < setup.seats.size())
            seat.kind = setup.seats[std::size_t(j)];
        game->players[j].level = seat.kind.remote ? LEVEL_SIMPLE : seat.kind.level;
        if (seat.kind.remote) {
            // Only the hash stays with the seat; the token itself waits in `tokens` until
            // TakeTokens hands it out.
            QByteArray token = MakeSeatToken();
            seat.tokenHash = SeatTokenHash(token);
            tokens.emplace_back(j + 1, std::move(token));
        }
        seats.push_back(std::move(seat));
    }
}

Table::~Table() = default;

std::vector<std::pair<int, QByteArray>> Table::TakeTokens()
{
    // Moves the list out, so a second call gets an empty one.
    return std::exchange(tokens, {});
}

// Seat 0 needs no token and leaves no event. A seat's JOINED is emitted before the reply is built,
// so the reply already covers it.
Table::Reply Table::Join(int seat, QByteArrayView token, std::int64_t lastSeen, std::int64_t nowMs)
{
    if (seat < 0 || seat > SeatCount())
        return Refusal{protocol::NO_SEAT,
                       QStringLiteral("the table has seats 1 to %1, and 0 to watch").arg(SeatCount())};
    if (seat > 0) {
        Seat& own = seats[std::size_t(seat - 1)];
        if (own.tokenHash.isEmpty())
            return Refusal{protocol::NO_SEAT, QStringLiteral("seat %1 is the computer's").arg(seat)};
        if (SeatTokenHash(token) != own.tokenHash)
            return Refusal{protocol::WRONG_TOKEN, QStringLiteral("that is not the token of seat %1").arg(seat)};
        own.present = true;
        own.joinedOnce = true;
        lastActive = nowMs;
        Emit({{"type", protocol::JOINED}, {"seat", seat}});
    }
    // Event N is at index N-1, so the log from index lastSeen on is what the client missed: with
    // lastSeen 7 and 10 events logged, it gets 8, 9 and 10. Without a usable number it gets the
    // whole state.
    if (lastSeen > 0 && lastSeen <= LastEvent())
        return std::vector<QByteArray>(log.begin() + lastSeen, log.end());
    return std::vector<QByteArray>{State(seat, nowMs)};
}

QByteArray Table::State(int seat, std::int64_t nowMs) const
{
    QJsonArray list;
    for (std::size_t j = 0; j < seats.size(); ++j) {
        const Seat& each = seats[j];
        const Player& player = game->players[std::int32_t(j)];
        const bool computer = player.isComputer != 0;
        QJsonObject entry{{"seat", int(j + 1)},
                          {"kind", QString::fromUtf8(TableSeatWord({!computer, player.level}))},
                          {"present", computer || each.present}};
        // A seat nobody has joined yet has no away time, for awaySince is set only by Drop.
        if (!computer && each.joinedOnce && !each.present)
            entry["awayMs"] = qint64(nowMs - each.awaySince);
        list.append(entry);
    }
    return protocol::Text({{"type", protocol::STATE},
                           {"version", protocol::VERSION},
                           {"table", id},
                           {"seat", seat},
                           {"event", qint64(LastEvent())},
                           {"graceMs", qint64(graceMs)},
                           {"seats", list},
                           {"record", QString::fromStdString(Record())}});
}

void Table::Drop(int seat, std::int64_t nowMs)
{
    // A second drop of the same seat is ignored, or it would restart the grace period. Spectators
    // stop here too.
    if (seat < 1 || seat > SeatCount() || !seats[std::size_t(seat - 1)].present)
        return;
    Seat& own = seats[std::size_t(seat - 1)];
    own.present = false;
    own.awaySince = nowMs;
    lastActive = nowMs;
    Emit({{"type", protocol::AWAY}, {"seat", seat}, {"graceMs", qint64(graceMs)}});
}

std::optional<Table::Refusal> Table::Playable(int seat) const
{
    // Tested first, since the checks below index players with seat - 1; the seat must not exceed
    // SeatCount.
    if (seat == 0)
        return Refusal{protocol::SPECTATOR, QStringLiteral("a spectator only watches")};
    if (Over())
        return Refusal{protocol::GAME_OVER, QStringLiteral("the game is over")};
    if (game->players[seat - 1].isComputer != 0)
        return Refusal{protocol::NOT_REMOTE, QStringLiteral("the computer plays seat %1 now").arg(seat)};
    if (game->currentNumber != seat)
        return Refusal{protocol::NOT_YOUR_TURN, QStringLiteral("it is seat %1's turn").arg(game->currentNumber)};
    return std::nullopt;
}

std::optional<Table::Refusal> Table::Move(int seat, CellPos from, CellPos to, std::int64_t nowMs)
{
    if (std::optional<Refusal> refusal = Playable(seat))
        return refusal;
    const auto move = [from, to] { return QString::fromStdString(SquareName(from) + "-" + SquareName(to)); };
    if (game->currentPlayer->PieceAt(from) < 0)
        return Refusal{protocol::ILLEGAL, move() + QStringLiteral(": seat %1 has no piece there").arg(seat)};
    MoveList reach;
    game->board.GenerateMoves(from, reach, game->settings.diagonalMoves);
    if (reach.IndexOf(to) < 0)
        return Refusal{protocol::ILLEGAL, move() + QStringLiteral(": the rules allow no such move")};
    lastActive = nowMs;
    // MovePiece takes the destination first. Playable has made sure that it is this seat's turn;
    // the MOVED event comes from Play, not from here.
    game->currentPlayer->MovePiece(to, from);
    return std::nullopt;
}

std::optional<Table::Refusal> Table::Chat(int seat, const QString& text, std::int64_t nowMs)
{
    // Trimming comes first, so a line break at the end is dropped while one inside the line is
    // refused below. The limit counts UTF-16 units, so most emoji count twice.
    const QString line = text.trimmed();
    if (line.isEmpty() || line.size() > CHAT_MAX_CHARACTERS)
        return Refusal{protocol::CHAT_REFUSED,
                       QStringLiteral("a chat line has 1 to %1 characters").arg(CHAT_MAX_CHARACTERS)};
    if (std::any_of(line.begin(), line.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return Refusal{protocol::CHAT_REFUSED, QStringLiteral("a chat line is one line of text")};
    lastActive = nowMs;
    Emit({{"type", protocol::CHAT}, {"seat", seat}, {"text", line}});
    return std::nullopt;
}

bool Table::ComputerToMove() const
{
    return TurnDriver::ComputerToMove(*game);
}

void Table::PlayComputer(std::int64_t nowMs, const std::function<void()>& played)
{
    lastActive = nowMs;
    // Called by the strong seat's answer, or as soon as a move is played at once.
    whenPlayed = played;
    const auto answer = [this](const StrongSearch::Result& result, const PositionStamp&) {
        // No seat moves while the computer is to move: the answer is for the position as it stands.
        ApplyStrongMove(*game, result);
        // Emptied before the call, so it runs once and may itself call PlayComputer without its
        // new callback being wiped.
        if (const std::function<void()> then = std::exchange(whenPlayed, {}))
            then();
    };
    // A search answers later through `answer`; otherwise `played` runs now, unless the answer has
    // already taken it.
    if (turns->Move(*game, {}, answer) == TurnDriver::Started::SEARCHING)
        return;
    if (const std::function<void()> then = std::exchange(whenPlayed, {}))
        then();
}

bool Table::Thinking() const
{
    return turns->Thinking();
}

bool Table::Gathered() const
{
    // Once begun, a game never waits again: a seat opened to a new player
    // later holds up only its own turns.
    return game->history.Played() > 0 || std::all_of(seats.begin(), seats.end(), [](const Seat& seat) {
               // A seat without a token hash is the computer's and is not waited for.
               return seat.tokenHash.isEmpty() || seat.joinedOnce;
           });
}

std::vector<int> Table::PastGrace(std::int64_t nowMs) const
{
    std::vector<int> past;
    for (std::size_t j = 0; j < seats.size(); ++j) {
        const Seat& each = seats[j];
        // With a grace of 60000 ms, a seat dropped at 1000 counts from 61000 on. Seats never
        // joined are left out, and so are those already given to the computer.
        if (each.joinedOnce && !each.present && game->players[std::int32_t(j)].isComputer == 0 && !Over() &&
            nowMs - each.awaySince >= graceMs)
            past.push_back(int(j + 1));
    }
    return past;
}

bool Table::Free(int seat) const
{
    // `seat` must be within 1 to SeatCount. A seat stays free until someone joins it, so a claim
    // alone does not take it.
    const Seat& own = seats[std::size_t(seat - 1)];
    return !own.tokenHash.isEmpty() && !own.joinedOnce && game->players[seat - 1].isComputer == 0;
}

int Table::FreeSeats() const
{
    int free = 0;
    for (int seat = 1; seat <= SeatCount(); ++seat)
        free += Free(seat) ? 1 : 0;
    return free;
}

std::variant<Table::Refusal, std::pair<int, QByteArray>> Table::Claim(int seat)
{
    // 0 picks the lowest free seat and stays 0 when there is none. With seat 1 the computer's, 2
    // joined, and 3 and 4 free, it picks 3.
    if (seat == 0)
        for (int each = 1; each <= SeatCount() && seat == 0; ++each)
            if (Free(each))
                seat = each;
    if (seat < 1 || seat > SeatCount() || !Free(seat) || Over())
        return Refusal{protocol::CLAIM_REFUSED, seat == 0 ? QStringLiteral("the table has no free seat")
                                                          : QStringLiteral("seat %1 is not free").arg(seat)};
    QByteArray token = MakeSeatToken();
    // The new hash replaces the seat's former one, so a token handed out for it earlier no longer
    // admits anyone.
    seats[std::size_t(seat - 1)].tokenHash = SeatTokenHash(token);
    return std::pair{seat, std::move(token)};
}

// Unlike Reseat, this keeps the token hash: the player can still join with the token, but Playable
// refuses their moves. A seat already the computer's is left as it is, so no second event goes
// out.
void Table::GiveToComputer(int seat, std::int32_t level, std::int64_t nowMs)
{
    if (seat < 1 || seat > SeatCount() || game->players[seat - 1].isComputer != 0)
        return;
    SetPlayer(seat, {false, level});
    lastActive = nowMs;
    Emit({{"type", protocol::COMPUTER}, {"seat", seat}, {"level", QString::fromUtf8(LevelRow(level).levelWord)}});
}

// Keeps the game's player and the seat's own record in step. A remote seat leaves the player's
// level as it was.
void Table::SetPlayer(int seat, const TableSeat& kind)
{
    if (!kind.remote)
        game->players[seat - 1].level = kind.level;
    SetSeatKind(*game, seat, kind.remote ? SEAT_HUMAN : SEAT_COMPUTER);
    seats[std::size_t(seat - 1)].kind = kind;
}

std::variant<Table::Refusal, QByteArray> Table::Reseat(int seat, const TableSeat& kind, std::int64_t nowMs)
{
    if (seat < 1 || seat > SeatCount())
        return Refusal{protocol::NO_SEAT, QStringLiteral("the table has seats 1 to %1").arg(SeatCount())};
    if (Over())
        return Refusal{protocol::GAME_OVER, QStringLiteral("the game is over")};
    Seat& own = seats[std::size_t(seat - 1)];
    QByteArray token = kind.remote ? MakeSeatToken() : QByteArray();
    // The former token stops working here, either way. With joinedOnce cleared, a remote seat is
    // free again and PastGrace passes it over until someone joins. For a computer seat the
    // returned token is empty.
    own.tokenHash = kind.remote ? SeatTokenHash(token) : QByteArray();
    own.present = false;
    own.joinedOnce = false;
    SetPlayer(seat, kind);
    lastActive = nowMs;
    if (kind.remote)
        Emit({{"type", protocol::OPENED}, {"seat", seat}});
    else
        Emit({{"type", protocol::COMPUTER},
              {"seat", seat},
              {"level", QString::fromUtf8(LevelRow(kind.level).levelWord)}});
    return token;
}

bool Table::Admits(int seat, QByteArrayView token) const
{
    return seat >= 1 && seat <= SeatCount() && !seats[std::size_t(seat - 1)].tokenHash.isEmpty() &&
           SeatTokenHash(token) == seats[std::size_t(seat - 1)].tokenHash;
}

bool Table::Present(int seat) const
{
    return seat >= 1 && seat <= SeatCount() && seats[std::size_t(seat - 1)].present;
}

bool Table::Over() const
{
    return game->Standing().Over() || game->active == 0;
}

std::string Table::Record() const
{
    return WriteGameRecord(*game);
}

const CGame& Table::Game() const
{
    return *game;
}

void Table::Emit(QJsonObject event)
{
    // Numbers start at 1 and follow the log's length. Join finds events by index, so entries must
    // not be removed or reordered. The event is logged before the sink sees it; without a sink it
    // is only logged.
    event["event"] = qint64(log.size() + 1);
    log.push_back(protocol::Text(event));
    if (sink)
        sink(log.back());
}
