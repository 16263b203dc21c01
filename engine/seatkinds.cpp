/*
 * Holds the one table of seats, a person and the computer's levels, and the lookups that read it
 * by seat id, player, word, level or menu command. A row's place is its SeatId, and a level's row
 * is the level plus one, so the lookups turn places into ids without a search of their own.
 * Compile-time checks hold the table to that order and to complete rows.
 */
#include "seatkinds.h"

#include "platform/translation.h"

#include <algorithm>

// The header's extern declaration gives this constant external linkage, while constexpr lets the
// checks below read it during compilation. QT_TRANSLATE_NOOP only marks a text for translation and
// leaves the literal as it is, so whoever shows it must translate it.
constexpr std::array<SeatChoice, SEAT_CHOICE_COUNT> SEAT_CHOICES = {{
    {SEAT_HUMAN, LEVEL_SIMPLE, SearchKind::NONE, "human", "human", "human", "", "remote", nullptr, 0,
     QT_TRANSLATE_NOOP("CStatisticsDlg", "человек"), nullptr},
    {SEAT_COMPUTER, LEVEL_EASY, SearchKind::EASY, "easy", "easy", "computer", "easy", "easy",
     QT_TRANSLATE_NOOP("CommandMenu", "Лёгкий"), ID_LEVEL_EASY, QT_TRANSLATE_NOOP("CStatisticsDlg", "лёгкий"),
     QT_TRANSLATE_NOOP("CStatisticsDlg", "Побед людей над лёгким компьютером")},
    {SEAT_COMPUTER, LEVEL_SIMPLE, SearchKind::OWN, "simple", "simple", "computer", "simple", "simple",
     QT_TRANSLATE_NOOP("CommandMenu", "Простой"), ID_LEVEL_SIMPLE, QT_TRANSLATE_NOOP("CStatisticsDlg", "простой"),
     QT_TRANSLATE_NOOP("CStatisticsDlg", "Побед людей над простым компьютером")},
    {SEAT_COMPUTER, LEVEL_STRONG, SearchKind::STRONG, "strong", "strong", "computer", "strong", "strong",
     QT_TRANSLATE_NOOP("CommandMenu", "Сильный"), ID_LEVEL_STRONG, QT_TRANSLATE_NOOP("CStatisticsDlg", "сильный"),
     QT_TRANSLATE_NOOP("CStatisticsDlg", "Побед людей над сильным компьютером")},
}};

namespace {

// The readers lean on these: the human first, then the levels from 0 in
// order, so that a level numbers its figures; every row complete (a row short
// of COMPUTER_LEVEL_COUNT is all empty), a search for each level and none for
// a person, a level named at a table as everywhere else, and each level's
// command one of the levels' ids.
constexpr bool WellFormed()
{
    if (SEAT_CHOICES[0].kind != SEAT_HUMAN)
        return false;
    for (std::size_t row = 0; row < SEAT_CHOICE_COUNT; ++row) {
        const SeatChoice& seat = SEAT_CHOICES[row];
        const bool computer = seat.kind == SEAT_COMPUTER;
        // Comparing a test with `computer` demands the field in a computer's row and forbids it in
        // the human's. The last term ties level to place: row 2 must hold level 1.
        if ((seat.search != SearchKind::NONE) != computer || seat.recordWord.empty() || seat.resultWord.empty() ||
            seat.kindWord.empty() || seat.tableWord.empty() || (computer && seat.tableWord != seat.levelWord) ||
            seat.statisticsName == nullptr || (row > 0) != computer || seat.levelWord.empty() == computer ||
            (seat.menuText != nullptr) != computer || (seat.command != 0) != computer ||
            (seat.humanWinsText != nullptr) != computer || (computer && seat.level != std::int32_t(row - 1)))
            return false;
        // These two ids lie outside the block for further levels, so they are let through by name;
        // the easy level's is the block's first and passes the range test.
        const bool keptId = seat.command == ID_LEVEL_SIMPLE || seat.command == ID_LEVEL_STRONG;
        if (computer && !keptId && (seat.command < ID_LEVEL_MORE_FIRST || seat.command > ID_LEVEL_MORE_LAST))
            return false;
    }
    return true;
}
static_assert(WellFormed());
// These tie the names in SeatId to their rows, so reordering either the enum or the table alone
// stops the build.
static_assert(SEAT_CHOICES[std::size_t(SeatId::EASY)].level == LEVEL_EASY);
static_assert(SEAT_CHOICES[std::size_t(SeatId::SIMPLE)].level == LEVEL_SIMPLE);
static_assert(SEAT_CHOICES[std::size_t(SeatId::STRONG)].level == LEVEL_STRONG);

}  // namespace

const SeatChoice& SeatChoiceOf(SeatId seat)
{
    return SEAT_CHOICES[std::size_t(seat)];
}

SeatId SeatIdOf(std::int32_t kind, std::int32_t level)
{
    // A human's player carries a level too, so the kind has to decide before the level is looked
    // at.
    if (kind == SEAT_HUMAN)
        return SeatId::HUMAN;
    // The distance from the table's start is the row: level 2 gives row 3, which is STRONG.
    return SeatId(&LevelRow(level) - SEAT_CHOICES.data());
}

std::optional<SeatId> SeatByWord(std::string_view SeatChoice::*word, std::string_view text)
{
    // The first matching row wins, so a word shared by several rows, such as the kindWord
    // "computer", gives the easy level.
    const auto row = std::find_if(SEAT_CHOICES.begin(), SEAT_CHOICES.end(),
                                  [&](const SeatChoice& seat) { return seat.*word == text; });
    if (row == SEAT_CHOICES.end())
        return std::nullopt;
    return SeatId(row - SEAT_CHOICES.begin());
}

const SeatChoice& LevelRow(std::int32_t level)
{
    const bool known = level >= 0 && std::size_t(level) < COMPUTER_LEVEL_COUNT;
    // The 1 steps over the human row. A level of -1 or 3 falls back to the level that fresh
    // settings hold.
    return SEAT_CHOICES[1 + std::size_t(known ? level : GameSettings{}.computerLevel)];
}

const SeatChoice* LevelByCommand(int command)
{
    // The human row's command is 0, so without the first test a command of 0 would find a person.
    const auto row = std::find_if(SEAT_CHOICES.begin(), SEAT_CHOICES.end(),
                                  [&](const SeatChoice& seat) { return seat.command != 0 && seat.command == command; });
    return row == SEAT_CHOICES.end() ? nullptr : &*row;
}

std::string SeatWordList(std::string_view SeatChoice::*word, bool computerOnly)
{
    std::string text;
    const std::size_t first = computerOnly ? 1 : 0;
    for (std::size_t row = first; row < SEAT_CHOICE_COUNT; ++row) {
        // Only the last row gets " or " before it; the levels alone give "easy, simple or strong".
        if (row > first)
            text += row + 1 == SEAT_CHOICE_COUNT ? " or " : ", ";
        text += SEAT_CHOICES[row].*word;
    }
    return text;
}
