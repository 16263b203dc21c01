/*
 * Starts a client's game from a record and then steps it forward one event at a time. TakeState
 * comes first, since Apply works on the game it read. Moves go through the game's own Play, while
 * seats that change hands go through SetKind, which also settles whether OwnTurn can still be true
 * for this client.
 */
#include "tablemirror.h"

#include "protocol.h"
#include "tablesetup.h"

#include "engine/seatkinds.h"
#include "session/gamerecord.h"

bool TableMirror::TakeState(const QJsonObject& state, std::string& error)
{
    if (!ReadGameRecord(state.value("record").toString().toStdString(), game, error))
        return false;
    // Read only once the record is accepted, so a refused state leaves the seat as it was. A state
    // without a seat gives 0, which is watching.
    seat = state.value("seat").toInt();
    return true;
}

bool TableMirror::Apply(const QJsonObject& event, std::string& error)
{
    const QString type = event.value("type").toString();
    if (type == QLatin1String(protocol::MOVED)) {
        const std::optional<CellPos> from = protocol::SquareOf(event.value("from"));
        const std::optional<CellPos> to = protocol::SquareOf(event.value("to"));
        if (!from || !to) {
            error = "a move without its squares";
            return false;
        }
        GameRandom::Position after;
        after.seed = std::uint32_t(event.value("seed").toInteger());
        after.seeded = event.value("seeded").toBool();
        after.drawn = std::uint64_t(event.value("drawn").toInteger());
        error = game.Play(*from, *to, after);
        return error.empty();
    }
    if (type == QLatin1String(protocol::COMPUTER)) {
        const int taken = event.value("seat").toInt();
        const std::optional<SeatId> level = SeatByWord(&SeatChoice::levelWord,
                                                       event.value("level").toString().toStdString());
        // Seats count from 1 and players from 0, so seat 2 is players[1]: the range check keeps
        // the index below within the seats in play.
        if (taken < 1 || taken > game.playerTotal || !level) {
            error = "a seat given to no computer the game knows";
            return false;
        }
        game.players[taken - 1].level = SeatChoiceOf(*level).level;
        SetKind(taken, SEAT_COMPUTER);
    }
    if (type == QLatin1String(protocol::OPENED)) {
        const int opened = event.value("seat").toInt();
        if (opened < 1 || opened > game.playerTotal) {
            error = "a seat opened that the game does not have";
            return false;
        }
        SetKind(opened, SEAT_HUMAN);
    }
    // An event of a type not handled above changes nothing and counts as applied.
    return true;
}

void TableMirror::SetKind(int taken, std::int32_t kind)
{
    SetSeatKind(game, taken, kind);
    // The seat is someone else's now, or the computer's: this client watches.
    if (taken == seat)
        seat = 0;
}

bool TableMirror::OwnTurn() const
{
    return seat > 0 && game.active != 0 && !game.Standing().Over() && game.currentNumber == seat &&
           game.currentPlayer->isComputer == 0;
}

std::string TableMirror::Record() const
{
    return WriteGameRecord(game);
}
