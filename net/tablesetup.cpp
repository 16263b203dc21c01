/*
 * Reads and writes a table's seat list as text, and changes who plays one seat of a game. Both
 * directions use the tableWord of the seat choices, so the words written are the words looked up.
 * SetSeatKind works on the game itself.
 */
#include "tablesetup.h"

#include "engine/cgame.h"
#include "engine/seatkinds.h"

std::optional<std::vector<TableSeat>> ParseTableSeats(std::string_view text, std::string& error)
{
    std::vector<TableSeat> seats;
    std::string_view rest = text;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view word = rest.substr(0, comma);
        const std::optional<SeatId> row = SeatByWord(&SeatChoice::tableWord, word);
        if (!row) {
            error = "a seat is " + SeatWordList(&SeatChoice::tableWord, false) + ", not \"" + std::string(word) + "\"";
            return std::nullopt;
        }
        const SeatChoice& seat = SeatChoiceOf(*row);
        // Only a computer seat carries its row's level; a remote one gets 0, so remote seats
        // compare equal.
        seats.push_back({seat.kind != SEAT_COMPUTER, seat.kind == SEAT_COMPUTER ? seat.level : 0});
        if (comma == std::string_view::npos)
            return seats;
        rest.remove_prefix(comma + 1);
    }
}

std::string TableSeatsText(const std::vector<TableSeat>& seats)
{
    std::string text;
    for (const TableSeat& seat : seats) {
        if (!text.empty())
            text += ',';
        text += TableSeatWord(seat);
    }
    return text;
}

std::string_view TableSeatWord(const TableSeat& seat)
{
    return SeatChoiceOf(seat.remote ? SeatId::HUMAN : SeatIdOf(SEAT_COMPUTER, seat.level)).tableWord;
}

void SetSeatKind(CGame& game, int seat, std::int32_t kind)
{
    std::array<std::int32_t, 4> kinds = game.settings.playerKinds;
    // ApplyPlayerKinds gets the whole array, so the other seats are filled in as they are played
    // now; entries past playerTotal keep the settings' values.
    for (std::int32_t j = 0; j < game.playerTotal; ++j)
        kinds[std::size_t(j)] = game.players[j].isComputer;
    kinds[std::size_t(seat - 1)] = kind;
    game.ApplyPlayerKinds(kinds);
}
