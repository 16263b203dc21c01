/*
 * Turns the game state passed in into single-line messages and keeps nothing between calls.
 * Positions go through Square and lists are joined with commas. The longer messages are built by
 * Sentences, mostly from an event followed by Turn, so the wording for whose turn it is or how the
 * game ended lives in one place.
 */
#include "narration.h"

#include "platform/stringtable.h"
#include "platform/textdecode.h"
#include "session/gamerecord.h"

#include <QStringList>

namespace {

QString Square(CellPos square)
{
    return QString::fromStdString(SquareName(square));
}

// The squares of `grid` holding `code`, row by row from the top.
QStringList SquaresOf(const CellGrid& grid, std::uint8_t code, const CellGrid* emptyOn = nullptr)
{
    // With `emptyOn`, a square counts only if that second grid is empty at the same place: code 2
    // here and CELL_EMPTY there is listed, code 2 here under a piece there is not. Both grids are
    // read at the same x and y, so `emptyOn` must cover this grid's size.
    QStringList squares;
    for (std::int32_t y = 0; y < grid.height; ++y)
        for (std::int32_t x = 0; x < grid.width; ++x)
            if (grid.Get(x, y) == code && (emptyOn == nullptr || emptyOn->Get(x, y) == CELL_EMPTY))
                squares << Square({x, y});
    return squares;
}

QString Sentences(const QStringList& parts)
{
    // The separator goes only between parts, so no full stop follows the last one.
    return parts.join(QStringLiteral(". "));
}

}  // namespace

QString Narration::Selection(const CGame& game)
{
    QStringList to;
    for (const MoveNode& node : game.moves.nodes)
        to << Square({node.x, node.y});
    if (to.isEmpty())
        return tr("%1 выбрана; ходов нет").arg(Square(game.selectedPos));
    return tr("%1 выбрана; ходы: %2").arg(Square(game.selectedPos), to.join(QStringLiteral(", ")));
}

QString Narration::SelectionDropped()
{
    return tr("Выбор снят");
}

QString Narration::Move(const CGame& game, const MoveRecord& move)
{
    // The path is worked out against the current board, so call this after the move has been
    // applied and before another changes the board.
    const QString path = QString::fromStdString(MovePathText(game.board, move, game.settings.diagonalMoves));
    if (move.byHuman)
        return tr("Игрок %1: %2").arg(move.mover).arg(path);
    return tr("Игрок %1, компьютер: %2").arg(move.mover).arg(path);
}

QString Narration::MoveLine(std::size_t number, const MoveRecord& move)
{
    // The record alone is enough here, so lines for older moves do not depend on the present
    // board.
    const QString ends = QString::fromStdString(MoveEnds(move));
    if (move.byHuman)
        return tr("Ход %1, игрок %2: %3").arg(number).arg(move.mover).arg(ends);
    return tr("Ход %1, игрок %2, компьютер: %3").arg(number).arg(move.mover).arg(ends);
}

QString Narration::Turn(const CGame& game)
{
    if (game.currentPlayer == nullptr)
        return {};
    // A finished game is tested first, and its messages name the standing's player; only a game
    // still going on names the current number.
    const GameStanding& how = game.Standing();
    if (how.end == GameStanding::End::WON)
        return DecodeText(FormatString(IDS_WINNER, how.player)).trimmed();
    if (how.end == GameStanding::End::STUCK)
        return Stuck(how.player);
    return DecodeText(FormatString(IDS_TURN, game.currentNumber)).trimmed();
}

QString Narration::Stuck(std::int32_t player)
{
    return tr("Игроку %1 некуда пойти, партия окончена").arg(player);
}

QString Narration::Hint(CellPos piece, CellPos to)
{
    return tr("Подсказка: фишка %1 на %2").arg(Square(piece), Square(to));
}

QString Narration::Situation(const CGame& game)
{
    const MoveRecord* last = game.history.LastPlayed();
    if (last == nullptr)
        return Sentences({Turn(game), tr("Ходов ещё не было")});
    return Sentences({Turn(game), tr("Последний ход: %1").arg(Move(game, *last))});
}

QString Narration::Board(const CGame& game)
{
    QStringList players;
    // Players count from 1 because their number is also their cell code in both grids.
    for (std::int32_t j = 1; j <= game.playerTotal; ++j) {
        const auto number = static_cast<std::uint8_t>(j);
        const QStringList pieces = SquaresOf(game.board, number);
        const QStringList targets = SquaresOf(game.targetLayout, number, &game.board);
        const QString own = pieces.join(QStringLiteral(", "));
        // A target under a piece of any player is not empty, so this wording does not mean that
        // the player's own pieces have arrived. In the other branch `arg(j)` fills %1, then the
        // two-string call fills %2 and %3 together.
        if (targets.isEmpty())
            players << tr("Игрок %1: фишки %2; все цели заняты").arg(j).arg(own);
        else
            players << tr("Игрок %1: фишки %2; пустые цели %3").arg(j).arg(own, targets.join(QStringLiteral(", ")));
    }
    return Sentences(players);
}

QString Narration::Undone(const CGame& game)
{
    return Sentences({tr("Ход отменён"), Turn(game)});
}

QString Narration::Redone(const CGame& game)
{
    return Sentences({tr("Ход повторён"), Turn(game)});
}

QString Narration::NewGame(const CGame& game)
{
    return Sentences({tr("Новая игра на поле «%1»").arg(MapName(game)), Turn(game)});
}

QString Narration::Opened(const CGame& game)
{
    return Sentences(
        {tr("Открыта партия на поле «%1», сыграно ходов: %2").arg(MapName(game)).arg(game.history.Played()),
         Turn(game)});
}

QString Narration::Resumed(const CGame& game)
{
    return Sentences({tr("Продолжена прерванная партия на поле «%1», сыграно ходов: %2")
                          .arg(MapName(game))
                          .arg(game.history.Played()),
                      Turn(game)});
}

QString Narration::MapName(const CGame& game)
{
    return DecodeText(game.settings.mapName);
}
