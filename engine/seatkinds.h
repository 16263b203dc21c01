#pragma once

#include "gamesettings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The menu commands of the computer's levels. The first two keep the ids they
// always had; a later level takes the next id of the block kept free for it.
inline constexpr int ID_LEVEL_SIMPLE = 32792;
inline constexpr int ID_LEVEL_STRONG = 32793;
inline constexpr int ID_LEVEL_MORE_FIRST = 32832;
inline constexpr int ID_LEVEL_MORE_LAST = 32847;
inline constexpr int ID_LEVEL_EASY = ID_LEVEL_MORE_FIRST;

// The rows of the table below that are the computer's, one a level; the
// table's check in seatkinds.cpp fails to compile while a row is missing.
inline constexpr std::size_t COMPUTER_LEVEL_COUNT = 3;
inline constexpr std::size_t SEAT_CHOICE_COUNT = COMPUTER_LEVEL_COUNT + 1;

// How a seat's moves are chosen. The turn driver plays each kind its own way,
// so a level with a search of a new kind is a row, its search and the
// driver's case for it.
enum class SearchKind : std::uint8_t {
    NONE,    // a person chooses
    EASY,    // EasySearch, within the turn
    OWN,     // the player's own MoveSearch, within the turn
    STRONG,  // StrongSearch, through the turn driver's runner
};

// A seat as the game tells seats apart: a person, or the computer at one
// level. Records, results lines, the settings, the menu, the Statistics dialog,
// the self-play tool and the seats of a network table all list and read seats
// through this one table, and the turn driver plays each level by its search,
// so a level is a row here and its own search.
struct SeatChoice {
    SeatKind kind;
    // The computer's level, from 0 in menu order; a human seat's player keeps
    // the default one for when it turns computer.
    std::int32_t level;
    SearchKind search;            // how its moves are chosen
    std::string_view recordWord;  // in a game record's "seats:" line
    std::string_view resultWord;  // in the seats of a results line
    std::string_view kindWord;    // in the settings' "players/N"
    // The level's name: the settings' "computer/level" and the self-play
    // tool's --levels; empty for a human.
    std::string_view levelWord;
    // In the seats of a network table, as its host and the server name them. A
    // person's seat there is "remote", played through the network by whoever
    // holds its token, the host's own window too; a record, a results line or
    // the settings keep such a seat as the human one.
    std::string_view tableWord;
    const char* menuText;  // under "Сила компьютера", for CommandMenu to translate; null for a human
    int command;           // of that menu item; 0 for a human
    const char* statisticsName;  // who played the seat, for CStatisticsDlg to translate
    const char* humanWinsText;   // the Statistics figure of people's wins over the level; null for a human
};

// Every seat in menu order, the human first: SeatId numbers the rows.
extern const std::array<SeatChoice, SEAT_CHOICE_COUNT> SEAT_CHOICES;

// A row of SEAT_CHOICES, as results lines keep a seat. The names are for the
// rows there are now; every reader goes by the table.
enum class SeatId : std::uint8_t { HUMAN, EASY, SIMPLE, STRONG };

const SeatChoice& SeatChoiceOf(SeatId seat);
// The row of a player: its kind, and its level when it is the computer's.
SeatId SeatIdOf(std::int32_t kind, std::int32_t level);
// The row whose `word` is `text`, if one is.
std::optional<SeatId> SeatByWord(std::string_view SeatChoice::*word, std::string_view text);
// The computer's row of `level`; a level no row has is the default one's.
const SeatChoice& LevelRow(std::int32_t level);
// How the computer at `level` chooses its moves.
inline SearchKind LevelSearch(std::int32_t level)
{
    return LevelRow(level).search;
}
// The computer's row whose menu item sends `command`, or null.
const SeatChoice* LevelByCommand(int command);
// The rows' `word`s as a reader would say them: "human, easy, simple or strong";
// with `computerOnly`, the levels' alone.
std::string SeatWordList(std::string_view SeatChoice::*word, bool computerOnly);
