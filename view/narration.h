#pragma once

#include "engine/cgame.h"

#include <QCoreApplication>
#include <QString>

#include <cstddef>

// What the game says to a screen reader, in the player's language: each
// message one line of speech, squares in the notation of game records.
class Narration {
    Q_DECLARE_TR_FUNCTIONS(Narration)

public:
    // The selected piece and where it can go.
    static QString Selection(const CGame& game);
    static QString SelectionDropped();
    // A move as the board stands just after it, with every square it passed.
    static QString Move(const CGame& game, const MoveRecord& move);
    // A line of the list of moves, the move's two ends only.
    static QString MoveLine(std::size_t number, const MoveRecord& move);
    // Whose turn it is as the turn pane says it, the winner once the game is
    // won, or that the player to move has no move.
    static QString Turn(const CGame& game);
    static QString Hint(CellPos piece, CellPos to);
    // The turn and the last move played, for the player who asks.
    static QString Situation(const CGame& game);
    // Every player's pieces, then the target squares still empty.
    static QString Board(const CGame& game);
    static QString Undone(const CGame& game);
    static QString Redone(const CGame& game);
    static QString NewGame(const CGame& game);
    static QString Opened(const CGame& game);
    static QString Resumed(const CGame& game);

private:
    static QString Stuck(std::int32_t player);
    static QString MapName(const CGame& game);
};
