/*
 * Turns the result of a map check into lines for the user: the faults first, then the steps each
 * player has to go, then whether these are even, and last the verdict on the map.
 */
#include "checktexts.h"

namespace {

QString Square(CellPos square)
{
    return QString::fromStdString(SquareName(square));
}

}  // namespace

QStringList CheckTexts::Lines(const MapCheck& check)
{
    QStringList lines;
    for (const MapCheck::Fault& fault : check.faults) {
        // There is no default case, so a new kind of fault adds no line until it gets a case here.
        switch (fault.kind) {
        case MapCheck::Fault::LOADER_REFUSES:
            lines << tr("Игра не примет это поле: %1").arg(QString::fromStdString(fault.text));
            break;
        case MapCheck::Fault::READS_BACK_OTHER: lines << tr("Записанное поле читается иначе."); break;
        case MapCheck::Fault::COUNTS_DIFFER:
            lines << tr("У игрока %1 стартов: %2, целей: %3.").arg(fault.player).arg(fault.starts).arg(fault.targets);
            break;
        case MapCheck::Fault::PIECES_DIFFER:
            lines << tr("У игрока %1 фишек: %2, у игрока 1: %3.")
                         .arg(fault.player)
                         .arg(fault.starts)
                         .arg(fault.firstStarts);
            break;
        case MapCheck::Fault::UNREACHABLE:
            // Both texts take the player as %1 and the square as %2, so one chain of arguments
            // serves either.
            lines << (fault.diagonal != 0
                          ? tr("Фишка игрока %1 на %2 не доходит ни до одной своей цели.")
                          : tr("Фишка игрока %1 на %2 не доходит до своих целей без диагональных прыжков."))
                         .arg(fault.player)
                         .arg(Square(fault.square));
            break;
        }
    }
    for (const MapCheck::Spread& spread : check.spreads) {
        // A negative count marks steps that could not be counted.
        lines << (spread.steps >= 0 ? tr("Игрок %1: шагов до целей — %2.").arg(spread.player).arg(spread.steps)
                                    : tr("Игрок %1: шаги до целей не сосчитать.").arg(spread.player));
    }
    // Without any spreads there is nothing to compare, so fairness is left out.
    if (!check.spreads.empty())
        lines << (check.Even() ? tr("Всем игрокам идти поровну.") : tr("Нечестно: игрокам идти неодинаково."));
    lines << (check.Passes() ? tr("Поле годится для игры.") : tr("Ошибок: %1.").arg(check.faults.size()));
    return lines;
}
