#pragma once

#include "net/jointarget.h"
#include "net/tableclient.h"
#include "net/tablemirror.h"

#include "ai/strongsearch.h"
#include "engine/gamerandom.h"

#include <QObject>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

// The self-play tool's seat at a network table: it joins by an invite,
// keeps a copy of the game by the server's events, and when its turn comes
// chooses its move at its level, on tie-breaks of its own, so the table's
// stay the server's. It writes the usual trace of the moves and ends with
// the game, at the move limit, or when the table will have it no longer.
class NetBot : public QObject {
    Q_OBJECT

public:
    NetBot(const JoinTarget& at, std::int32_t level, std::int32_t maxMoves, std::FILE* output);

    // Joins; Finished follows.
    void Start();
    const TableMirror& Mirror() const { return mirror; }

signals:
    // The game ended or reached the move limit (true), or the table refused or closed (false, `why`).
    void Finished(bool played, const QString& why);

private:
    void Took(const QJsonObject& state);
    void Heard(const QJsonObject& event);
    void MoveIfDue();
    bool Choose(CellPos& from, CellPos& to);
    void Fail(const QString& why);

    JoinTarget target;
    std::int32_t level;
    std::int32_t maxMoves;
    std::FILE* out;
    TableClient client;
    TableMirror mirror;
    GameRandom tieBreaks;
    std::unique_ptr<StrongSearch> strong;
    std::int32_t moveCount = 0;
    bool opened = false;            // the trace's first line written
    std::size_t sentAt = SIZE_MAX;  // the moves played when this seat last sent its own
    bool done = false;
};

struct SelfPlayOptions;

// Plays the seat the invite of --join names, at the level --levels gives that
// seat, to the game's end, then writes its record when --record asks; the exit status.
int PlayAtTable(const SelfPlayOptions& options);
