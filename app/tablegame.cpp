/*
 * Keeps a board view in step with a game held by a server. Snapshots and events from `client` go
 * first to `mirror`, and only what it accepts reaches the board; events before the first accepted
 * snapshot are dropped, which `taken` tracks. Moves made on the board go the other way, through
 * the function ToServer returns. Messages and the list of absent players share one notice,
 * announced by NoticeChanged and read back through Notice.
 */
#include "tablegame.h"

#include "net/jointarget.h"
#include "net/protocol.h"
#include "view/cboardview.h"

#include <QCoreApplication>
#include <QJsonArray>

#include <array>

namespace {

// The refusals a player can meet by playing, in the game's words; others keep the server's.
struct RefusalText {
    const char* code;
    const char* text;
};

// The macro only marks the texts for translation; Refused translates them when shown, so the
// context must be the same in both places.
constexpr std::array<RefusalText, 4> REFUSAL_TEXTS{{
    {protocol::NOT_YOUR_TURN, QT_TRANSLATE_NOOP("TableGame", "Ход отклонён: сейчас ходит другой игрок")},
    {protocol::ILLEGAL, QT_TRANSLATE_NOOP("TableGame", "Ход отклонён: правила не разрешают такой ход")},
    {protocol::SPECTATOR, QT_TRANSLATE_NOOP("TableGame", "Зритель только смотрит")},
    {protocol::GAME_OVER, QT_TRANSLATE_NOOP("TableGame", "Ход отклонён: игра окончена")},
}};

// Drops the part of a second and never carries into hours: 125000 ms gives 2:05, 3600000 ms gives
// 60:00.
QString Clock(qint64 ms)
{
    const qint64 seconds = ms / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QChar('0'));
}

}  // namespace

TableGame::TableGame(CBoardView& shownOn, QObject* parent) : QObject(parent), board(shownOn)
{
    // Absences are kept as times on this clock, so it has to run before any state or event
    // arrives.
    clock.start();
    awayTicker.setInterval(AWAY_TICK_MS);
    connect(&awayTicker, &QTimer::timeout, this, &TableGame::TellAway);
    connect(&client, &TableClient::StateReceived, this, &TableGame::TakeState);
    connect(&client, &TableClient::EventReceived, this, &TableGame::TakeEvent);
    connect(&client, &TableClient::Refused, this, &TableGame::Refused);
    connect(
        &client, &TableClient::Dropped, this,
        [this](int retryMs) {
            // Rounded up, so that a wait of 1500 ms reads as 2 s and one of 300 ms not as 0.
            Tell(QCoreApplication::translate("TableGame", "Нет связи со столом, снова через %1 с")
                     .arg((retryMs + 999) / 1000));
        });
    connect(&client, &TableClient::Ended, this, [this](const QString& why) {
        Tell(QCoreApplication::translate("TableGame", "Сетевая игра окончена: %1").arg(why));
    });
}

TableGame::~TableGame()
{
    if (taken)
        board.LeaveTable();
}

void TableGame::Join(const JoinTarget& at)
{
    client.Join(at);
}

void TableGame::Leave()
{
    client.Leave();
    if (taken)
        board.LeaveTable();
    // Makes TakeEvent ignore late events and keeps the destructor from leaving the table a second
    // time.
    taken = false;
    awayTicker.stop();
}

// The function holds `this`, so it must not be called once this object is gone. It only sends the
// move; TakeEvent moves the piece when the server reports it.
CBoardView::MoveOffer TableGame::ToServer()
{
    return [this](CellPos from, CellPos to) { client.Move(from, to); };
}

void TableGame::TakeState(const QJsonObject& state)
{
    std::string why;
    if (!mirror.TakeState(state, why)) {
        Tell(QString::fromStdString(why));
        return;
    }
    // A seat the server's computer has taken is watched only.
    const int own = mirror.Seat();
    // Seats count from 1 and players from 0, so seat 3 is players[2]; the range is tested before
    // the index is used.
    const bool computer = own > 0 && own <= mirror.Game().playerTotal && mirror.Game().players[own - 1].isComputer != 0;
    board.PlayAtTable(computer ? 0 : own, ToServer());
    if (!board.OpenRecordText(mirror.Record(), why)) {
        Tell(QString::fromStdString(why));
        return;
    }
    board.ApplyPlayerKinds({SEAT_HUMAN, SEAT_HUMAN, SEAT_HUMAN, SEAT_HUMAN});
    taken = true;
    said.clear();
    away.clear();
    // Absences are turned into starting times: with the clock at 50000 and awayMs 20000 the start
    // is 30000, so at 55000 Notice shows 0:25. A start below zero still gives the right
    // difference.
    const qint64 graceMs = state.value("graceMs").toInteger();
    for (const QJsonValue& seat : state.value("seats").toArray()) {
        const QJsonObject entry = seat.toObject();
        if (entry.contains("awayMs"))
            away[entry.value("seat").toInt()] = {clock.elapsed() - entry.value("awayMs").toInteger(), graceMs};
    }
    emit Shown();
    TellAway();
}

void TableGame::TakeEvent(const QJsonObject& event)
{
    if (!taken)
        return;
    std::string why;
    // Read before Apply, which may change the seat; the comparison below needs the old one.
    const int own = mirror.Seat();
    if (!mirror.Apply(event, why)) {
        Tell(QString::fromStdString(why));
        return;
    }
    const QString type = event.value("type").toString();
    const int seat = event.value("seat").toInt();
    // The seat given to the computer or opened to another player is no longer
    // played here; this window watches, and comes back as a spectator.
    if (own > 0 && mirror.Seat() == 0) {
        board.PlayAtTable(0, ToServer());
        client.Watch();
        away.erase(seat);
        Tell(QCoreApplication::translate("TableGame", "Ваше место отдано, теперь вы зритель"));
        TellAway();
        return;
    }
    if (type == QLatin1String(protocol::MOVED)) {
        // The copy has checked the move; the board draws it as its own.
        const CellPos from = *protocol::SquareOf(event.value("from"));
        const CellPos to = *protocol::SquareOf(event.value("to"));
        board.CancelSelection();
        // The mirror has already made this move, so the board's generator is set to where the
        // mirror's stands after it.
        board.random.MoveTo(mirror.Game().random.Where());
        // MovePiece takes the destination first.
        board.currentPlayer->MovePiece(to, from);
        said.clear();
    } else if (type == QLatin1String(protocol::CHAT)) {
        emit ChatReceived(seat, event.value("text").toString());
        // Chat leaves the notice as it was, so TellAway is skipped.
        return;
    } else if (type == QLatin1String(protocol::AWAY)) {
        away[seat] = {clock.elapsed(), event.value("graceMs").toInteger()};
    } else if (type == QLatin1String(protocol::JOINED)) {
        away.erase(seat);
    } else if (type == QLatin1String(protocol::COMPUTER)) {
        away.erase(seat);
        Tell(QCoreApplication::translate("TableGame", "Игрок %1 — теперь компьютер").arg(seat));
    } else if (type == QLatin1String(protocol::OPENED)) {
        away.erase(seat);
        Tell(QCoreApplication::translate("TableGame", "Место игрока %1 ждёт нового игрока").arg(seat));
    }
    TellAway();
}

void TableGame::Refused(const QString& code, const QString& message)
{
    for (const RefusalText& known : REFUSAL_TEXTS)
        if (code == QLatin1String(known.code)) {
            Tell(QCoreApplication::translate("TableGame", known.text));
            return;
        }
    Tell(message);
}

void TableGame::Tell(const QString& text)
{
    said = text;
    emit NoticeChanged();
}

QString TableGame::Notice() const
{
    // A message hides the absent players until the next move or accepted snapshot clears it.
    if (!said.isEmpty())
        return said;
    QStringList lines;
    for (const auto& [seat, since] : away)
        lines << QCoreApplication::translate("TableGame", "Игрок %1 не на связи %2 из %3")
                     .arg(seat)
                     .arg(Clock(clock.elapsed() - since.since), Clock(since.graceMs));
    return lines.join(QStringLiteral("; "));
}

// Who is away is told again each second, for how long they have been.
void TableGame::TellAway()
{
    // A running ticker is left alone, since starting it again would restart its interval and
    // frequent events could hold back the tick.
    if (away.empty())
        awayTicker.stop();
    else if (!awayTicker.isActive())
        awayTicker.start();
    // Sent with nobody away too, so that a notice no longer true is taken down.
    emit NoticeChanged();
}
