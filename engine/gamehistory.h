#pragma once

#include "cellgrid.h"
#include "gamerandom.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// One move as it was played: enough to take it back and to play it again
// without a new search.
struct MoveRecord {
    CellPos from;
    CellPos to;
    std::int8_t mover = 0;
    bool byHuman = false;
    GameRandom after;  // the tie-breaks once the move was made, where the next turn starts
};

// The moves of one game in the order played, with those taken back kept
// after them until a new move replaces them. The tie-breaks are kept with
// every position, so a position taken back draws again what it drew before.
class GameHistory {
public:
    // Forgets every move; `start` is where the tie-breaks stand before the first.
    void Clear(const GameRandom& start);
    // A move just made; the moves taken back are gone.
    void Add(const MoveRecord& record);

    // Undo goes back to the last human move, so it needs one.
    bool CanUndo() const { return humanPlayed > 0; }
    bool CanRedo() const { return played < records.size(); }
    // The moves played and not taken back.
    std::size_t Played() const { return played; }

    // The last move played, now taken back; nullptr when there is none.
    const MoveRecord* TakeBack();
    // The first move taken back, now played again; nullptr when there is none.
    const MoveRecord* PlayAgain();
    const MoveRecord* LastPlayed() const;
    const MoveRecord* NextToPlayAgain() const;
    // The tie-breaks as they stood after the moves played.
    const GameRandom& RandomNow() const;

private:
    std::vector<MoveRecord> records;
    std::size_t played = 0;
    std::size_t humanPlayed = 0;  // human moves among those played
    GameRandom start;
};
