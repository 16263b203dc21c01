#pragma once

#include "engine/gamemap.h"

class CGame;

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Who plays a seat of a network table: a person on another machine, or the
// computer at one of its levels, played by the server.
struct TableSeat {
    bool remote = true;
    std::int32_t level = 0;  // the computer's level when not remote
    bool operator==(const TableSeat&) const = default;
};

// What a table is made of: its map, embedded whole as in a record, the
// diagonal setting and a seat for each of the map's players.
struct TableSetup {
    GameMap map;
    std::string mapPath;  // kept in the record, as a game's own map file is
    bool diagonal = true;
    std::vector<TableSeat> seats;
    bool claimable = false;  // a connection without a token may take a remote seat nobody has joined
};

// The seat's word in a list of seats: its row's tableWord in SEAT_CHOICES.
std::string_view TableSeatWord(const TableSeat& seat);
// "remote,strong": a seat each, separated by commas; empty with `error` saying why.
std::optional<std::vector<TableSeat>> ParseTableSeats(std::string_view text, std::string& error);
// The seats' words, as ParseTableSeats reads them.
std::string TableSeatsText(const std::vector<TableSeat>& seats);
// Seat `seat` (from 1) of a table's game becomes `kind`'s (SEAT_HUMAN or
// SEAT_COMPUTER), every other seat played as it is now.
void SetSeatKind(CGame& game, int seat, std::int32_t kind);
