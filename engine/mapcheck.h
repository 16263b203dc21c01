#pragma once

#include "cellgrid.h"
#include "gamemap.h"

#include <cstdint>
#include <string>
#include <vector>

// What a map author learns of a map before anyone plays it: whether the
// loader takes the map as it is written, and what the loader cannot know.
struct MapCheck {
    // One thing that makes the map unplayable or unfair to play.
    struct Fault {
        enum Kind : std::int32_t {
            LOADER_REFUSES,    // text: the loader's reason
            READS_BACK_OTHER,  // the written map reads back as another map
            COUNTS_DIFFER,     // player: its numbers of starts and targets differ
            PIECES_DIFFER,     // player: its starts differ in number from player 1's firstStarts
            UNREACHABLE,       // player: the piece on square reaches no target of its own, with
                               // diagonal jumps or, when diagonal is 0, without them
        };
        Kind kind = LOADER_REFUSES;
        std::string text;
        std::int32_t player = 0;
        std::int32_t starts = 0;
        std::int32_t targets = 0;
        std::int32_t firstStarts = 0;
        CellPos square;
        std::int32_t diagonal = 0;
    };
    // How far one player's pieces stand from its target squares.
    struct Spread {
        std::int32_t player = 0;
        std::int32_t starts = 0;
        std::int32_t targets = 0;
        // The fewest single steps that bring every piece onto a target square of
        // its own, one piece a square, on the board without the players'
        // pieces; -1 when some piece cannot step to any.
        std::int32_t steps = -1;
    };

    std::vector<Fault> faults;
    std::vector<Spread> spreads;

    bool Passes() const { return faults.empty(); }
    // The players' pieces have equally far to go.
    bool Even() const;
    // One line each, in English, for the command line.
    std::vector<std::string> Lines() const;
};

MapCheck CheckMap(const GameMap& map);
