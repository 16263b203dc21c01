#include "tablesetup.h"

#include "engine/seatkinds.h"

std::optional<std::vector<TableSeat>> ParseTableSeats(std::string_view text, std::string& error)
{
    std::vector<TableSeat> seats;
    std::string_view rest = text;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view word = rest.substr(0, comma);
        const std::optional<SeatId> level = SeatByWord(&SeatChoice::levelWord, word);
        if (word == REMOTE_SEAT_WORD) {
            seats.push_back({});
        } else if (level && SeatChoiceOf(*level).kind == SEAT_COMPUTER) {
            seats.push_back({false, SeatChoiceOf(*level).level});
        } else {
            error = "a seat is " + std::string(REMOTE_SEAT_WORD) + " or " + SeatWordList(&SeatChoice::levelWord, true) +
                    ", not \"" + std::string(word) + "\"";
            return std::nullopt;
        }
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
        text += seat.remote ? REMOTE_SEAT_WORD : LevelRow(seat.level).levelWord;
    }
    return text;
}
