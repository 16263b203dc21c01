/*
 * Plays one seat at a network table, driven by the table client's signals. A state or an event
 * from the table first updates the mirrored game, then MoveIfDue decides whether to finish, wait,
 * or choose and send a move. The bot's own move goes to the client and not into the mirror, which
 * changes by what the table sends back. PlayAtTable runs the bot in a Qt event loop, turns its
 * Finished signal into an exit status and writes the record after a game played to its end or
 * limit.
 */
#include "netbot.h"

#include "selfplayoptions.h"

#include "engine/seatkinds.h"
#include "platform/wholefile.h"
#include "session/gamerecord.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

NetBot::NetBot(const JoinTarget& at, std::int32_t seatLevel, std::int32_t limit, std::FILE* output)
    : target(at), level(seatLevel), maxMoves(limit), out(output)
{
    connect(&client, &TableClient::StateReceived, this, &NetBot::Took);
    connect(&client, &TableClient::EventReceived, this, &NetBot::Heard);
    connect(
        &client, &TableClient::Refused, this,
        [this](const QString& code, const QString& why) { Fail(code + QStringLiteral(": ") + why); });
    connect(&client, &TableClient::Ended, this, [this](const QString& why) { Fail(why); });
    // A table never reached is no drop to wait out.
    connect(&client, &TableClient::Dropped, this, [this] {
        if (!opened)
            Fail(QStringLiteral("the table cannot be reached"));
    });
    mirror.OnMoved([this](const MoveRecord& move) {
        // Counted before the output test, so the move limit also holds for a bot that writes no
        // trace.
        ++moveCount;
        if (out == nullptr)
            return;
        // Line by line: the game is watched as it goes, and a bot may be ended at any move.
        std::fprintf(out, "%d %d,%d -> %d,%d\n", move.mover, move.from.x, move.from.y, move.to.x, move.to.y);
        std::fflush(out);
    });
}

void NetBot::Start()
{
    client.Join(target);
}

void NetBot::Took(const QJsonObject& state)
{
    std::string why;
    if (!mirror.TakeState(state, why)) {
        Fail(QString::fromStdString(why));
        return;
    }
    const CGame& game = mirror.Game();
    // Set from the history rather than added to, since a state replaces the whole game and may
    // already hold moves: after 12 moves the limit counts on from 12, not from 0.
    moveCount = std::int32_t(game.history.Played());
    // A fresh state forgets what was sent, so the bot may answer again at a move count it has
    // already answered. SIZE_MAX equals no real count.
    sentAt = SIZE_MAX;
    if (!opened && out != nullptr) {
        std::fprintf(out, "map %dx%d players %d pieces %d\n", game.board.width, game.board.height,
                     game.settings.playerCount, game.settings.piecesPerPlayer);
        std::fflush(out);
    }
    // From here on a dropped connection no longer fails the bot, and a later state does not write
    // the map line again.
    opened = true;
    MoveIfDue();
}

void NetBot::Heard(const QJsonObject& event)
{
    std::string why;
    if (!mirror.Apply(event, why)) {
        Fail(QStringLiteral("the table's move does not fit the game: ") + QString::fromStdString(why));
        return;
    }
    MoveIfDue();
}

void NetBot::MoveIfDue()
{
    const CGame& game = mirror.Game();
    // The end is tested before the turn, so a limit of 0 finishes at the first state with no move
    // sent.
    if (game.Standing().Over() || moveCount >= maxMoves) {
        if (done)
            return;
        // Set before leaving and signalling, so that an Ended or Refused set off by either finds
        // the bot done and Fail stays silent.
        done = true;
        if (out != nullptr) {
            const bool won = game.Standing().end == GameStanding::End::WON;
            if (!game.Standing().Over())
                std::fprintf(out, "limit after %d moves\n", moveCount);
            else
                std::fprintf(out, "%s %d after %d moves\n", won ? "won" : "stuck", game.Standing().player, moveCount);
            std::fflush(out);
        }
        client.Leave();
        emit Finished(true, {});
        return;
    }
    // One move per position: having sent at 12 moves played, the bot ignores further events until
    // the history reaches another length.
    if (!mirror.OwnTurn() || sentAt == game.history.Played())
        return;
    CellPos from;
    CellPos to;
    if (!Choose(from, to))
        return;
    sentAt = game.history.Played();
    client.Move(from, to);
}

bool NetBot::Choose(CellPos& from, CellPos& to)
{
    CGame& game = mirror.Game();
    Player& player = *game.currentPlayer;
    PieceSlot move;
    if (LevelSearch(level) == SearchKind::STRONG) {
        // Built at the first strong move and kept for the later ones; the position is loaded anew
        // each time.
        if (!strong)
            strong = std::make_unique<StrongSearch>();
        if (!strong->Load(game))
            return false;
        const StrongSearch::Result result = strong->Search({});
        if (!result.found)
            return false;
        move = result.move;
    } else {
        MoveSearch search;
        search.Init(player);
        // The search is new for each move, but the generator is a member, so its sequence runs on
        // through the game.
        search.random = &tieBreaks;
        if (!search.ChooseMove(move))
            return false;
    }
    // The move names a piece by index and the cell it goes to. The piece has not moved yet, so its
    // own position is the starting cell.
    from = {player.pieces[move.index].x, player.pieces[move.index].y};
    to = {move.x, move.y};
    return true;
}

// Shares the done flag with MoveIfDue, so Finished is emitted at most once, whichever comes first.
void NetBot::Fail(const QString& why)
{
    if (done)
        return;
    done = true;
    emit Finished(false, why);
}

int PlayAtTable(const SelfPlayOptions& options)
{
    const std::string& url = options.join;
    const std::string& record = options.record;
    // QCoreApplication keeps references to argc and argv, so both are locals that outlive it.
    int argc = 1;
    char name[] = "tessera-selfplay";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QString why;
    const std::optional<JoinTarget> target = JoinTarget::FromUrl(QString::fromStdString(url), why);
    if (!target) {
        std::fprintf(stderr, "tessera-selfplay: %s\n", why.toUtf8().constData());
        return 2;
    }
    // Invite seats count from 1 and levels from 0: seat 3 takes the level at index 2, and a seat
    // of 0 is held at index 0.
    NetBot bot(*target, options.LevelOf(std::max(target->seat - 1, 0)), options.maxMoves, stdout);
    int status = EXIT_SUCCESS;
    QObject::connect(&bot, &NetBot::Finished, &app, [&](bool played, const QString& failure) {
        if (!played) {
            std::fprintf(stderr, "%s: %s\n", url.c_str(), failure.toUtf8().constData());
            status = 1;
        }
        // The leave message goes out before the loop ends.
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    });
    bot.Start();
    app.exec();
    if (status != EXIT_SUCCESS || record.empty())
        return status;
    std::string failure;
    if (!WriteWholeFile(record, bot.Mirror().Record(), failure)) {
        std::fprintf(stderr, "%s: cannot be written: %s\n", record.c_str(), failure.c_str());
        return 1;
    }
    return EXIT_SUCCESS;
}
