#pragma once

#include "engine/replaygame.h"

#include <QJsonObject>

#include <cstdint>
#include <functional>
#include <string>

// A client's copy of a table's game, built from the state it is sent and
// kept by the events after it: every move through the rules again, with the
// tie-breaks where the server left them, so its record is the server's.
class TableMirror {
public:
    using Moved = std::function<void(const MoveRecord& move)>;

    // Takes the table's state; false with the reason when its record is refused.
    bool TakeState(const QJsonObject& state, std::string& error);
    // One event after the state; false with the reason when it does not fit
    // the game. Once its seat is the computer's or opened to someone else,
    // the client watches.
    bool Apply(const QJsonObject& event, std::string& error);
    // Called for each move played on the copy.
    void OnMoved(Moved moved) { game.moved = std::move(moved); }

    CGame& Game() { return game; }
    const CGame& Game() const { return game; }
    int Seat() const { return seat; }
    // Whether the game waits for this client's move.
    bool OwnTurn() const;
    std::string Record() const;

private:
    class Copy : public ReplayGame {
    public:
        Moved moved;
        void OnMovePlayed(const MoveRecord& move) override
        {
            if (moved)
                moved(move);
        }
    };

    // Seat `taken` (from 1) is played by `kind` from now on.
    void SetKind(int taken, std::int32_t kind);

    Copy game;
    int seat = 0;
};
