#pragma once

#include "tablesetup.h"

#include "engine/cellgrid.h"
#include "session/strongrunner.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class CGame;
class TurnDriver;

// One game at a network table, and the authority over it: it checks every
// move against the rules, the turn and the seat it comes from, plays the
// computer's seats and draws every tie-break, so its record is a normal game
// record. What happens is a numbered event (joined, away, moved, turn, over,
// computer, opened, chat), kept so that a client that was away gets what it missed.
// A seat is remote, a person admitted by the seat's token, of which only the
// hash is kept, or the computer's; a spectator (seat 0) needs no token and
// reads only. Times are a steady clock's milliseconds, given by the caller.
// The strong computer's seats search through the runner the table is given,
// without one by a plain call.
class Table {
public:
    struct Refusal {
        const char* code;  // one of protocol's refusal codes
        QString message;
    };
    using Sink = std::function<void(const QByteArray& event)>;
    using Reply = std::variant<Refusal, std::vector<QByteArray>>;

    static constexpr std::int64_t DEFAULT_GRACE_MS = 120'000;
    static constexpr qsizetype CHAT_MAX_CHARACTERS = 200;

    Table(QString id, const TableSetup& setup, std::uint32_t seed, std::int64_t graceMs, std::int64_t nowMs,
          std::unique_ptr<StrongRunner> runner = nullptr);
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;
    ~Table();

    const QString& Id() const { return id; }
    // Where every event goes as it happens, its text as sent.
    void SetSink(Sink to) { sink = std::move(to); }
    // The tokens of the remote seats, by seat from 1; the table keeps none of
    // them, so they are there to be taken once.
    std::vector<std::pair<int, QByteArray>> TakeTokens();

    // A seat's connection, or with seat 0 a spectator's: what to send it
    // alone, the table as it stands ("state"), or when it saw events up to
    // `lastSeen` before, those after it.
    Reply Join(int seat, QByteArrayView token, std::int64_t lastSeen, std::int64_t nowMs);
    // A fresh token for remote seat `seat` (0: the first free one) that nobody
    // has joined yet, with that seat: the token it had before admits nobody now.
    std::variant<Refusal, std::pair<int, QByteArray>> Claim(int seat);
    // The seat's connection is gone; its grace runs from now.
    void Drop(int seat, std::int64_t nowMs);
    std::optional<Refusal> Move(int seat, CellPos from, CellPos to, std::int64_t nowMs);
    std::optional<Refusal> Chat(int seat, const QString& text, std::int64_t nowMs);

    bool ComputerToMove() const;
    // Plays one move of the computer seat to move, then calls `played`: at
    // once, or for a strong seat whose search runs on the runner's thread,
    // once the search has ended, unless the table is gone by then.
    void PlayComputer(std::int64_t nowMs, const std::function<void()>& played = {});
    // A strong seat's search is running.
    bool Thinking() const;
    // The game has begun, or every remote seat has been joined once: before
    // that a game does not start.
    bool Gathered() const;
    // Remote seats away for longer than their grace, still played by nobody.
    std::vector<int> PastGrace(std::int64_t nowMs) const;
    // The seat is the computer's from now on, at `level`.
    void GiveToComputer(int seat, std::int32_t level, std::int64_t nowMs);
    // The host's change of who plays `seat`, at any time of the game: a
    // person again (`kind.remote`), open to whoever comes with the fresh token
    // returned, or the computer at its level (an empty token). Either way the
    // seat's token before admits nobody now, and its connection, if any, is
    // no longer the seat's.
    std::variant<Refusal, QByteArray> Reseat(int seat, const TableSeat& kind, std::int64_t nowMs);
    // Whether `token` is the one seat `seat` takes now.
    bool Admits(int seat, QByteArrayView token) const;

    int SeatCount() const { return int(seats.size()); }
    // The remote seats nobody has joined yet, that a claim may take.
    int FreeSeats() const;
    bool Present(int seat) const;
    bool Over() const;
    std::int64_t LastActive() const { return lastActive; }
    std::int64_t LastEvent() const { return std::int64_t(log.size()); }
    std::string Record() const;
    const CGame& Game() const;

private:
    class Play;
    struct Seat {
        TableSeat kind;
        QByteArray tokenHash;  // remote seats only
        bool present = false;
        bool joinedOnce = false;
        std::int64_t awaySince = 0;
    };

    void Emit(QJsonObject event);
    // The game's player of `seat` is of `kind` from now on.
    void SetPlayer(int seat, const TableSeat& kind);
    QByteArray State(int seat, std::int64_t nowMs) const;
    std::optional<Refusal> Playable(int seat) const;
    bool Free(int seat) const;

    QString id;
    std::unique_ptr<Play> game;
    std::unique_ptr<TurnDriver> turns;
    std::vector<Seat> seats;
    std::vector<std::pair<int, QByteArray>> tokens;
    std::vector<QByteArray> log;  // event n at n - 1
    Sink sink;
    std::function<void()> whenPlayed;  // of the computer's move under way
    std::int64_t graceMs;
    std::int64_t lastActive;
};
