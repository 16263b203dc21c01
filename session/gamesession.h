#pragma once

#include "platform/sessionstore.h"
#include "resulttracker.h"

#include <functional>

class CGame;

// A game in the window from its start to its end: the game's events (started,
// moved, over, left, taken over from a record) become its results line, once,
// and the kept game, through the store.
class GameSession {
public:
    explicit GameSession(SessionStore& into) : store(into) {}

    // A game starts on the board: the last one is forgotten.
    void Started();
    // After a move, taking back, playing again, going to a move or new
    // players: an unfinished game of a move or more is kept, else the kept
    // game goes; true when the game was kept.
    bool Moved(const CGame& game);
    // The game has just ended: its line, once; a win is kept no more.
    void Over(const CGame& game);
    // The game is left part-way: its line when moves were made and it had not ended.
    void Left(const CGame& game);
    // The game in play is left for the one `read` reads into it, if it reads:
    // that game is followed from now, and an end it had reached adds no line.
    // False, with the game in play followed still, when it does not read.
    bool Take(CGame& game, const std::function<bool()>& read);

private:
    void Append(const std::optional<ResultLine>& line);

    SessionStore& store;
    ResultTracker results;
};
