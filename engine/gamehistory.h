#pragma once

#include "cellgrid.h"
#include "gamerandom.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// One move as it was played: enough to take it back and to play it again
// without a new search.
struct MoveRecord {
    CellPos from;
    CellPos to;
    GameRandom::Position after;  // the tie-breaks once the move was made, where the next turn starts
    std::int8_t mover = 0;
    bool byHuman = false;
};

// The moves of one game in the order played, with those taken back kept
// after them until a new move replaces them. Where the tie-breaks stood is
// kept with every position, so a position taken back draws again what it
// drew before.
//
// New players keep the moves made so far but close them: they can no longer
// be taken back, since taking back goes by who made each move.
class GameHistory {
public:
    // Players before a change of players, and the moves made until then.
    struct SeatChange {
        std::size_t moves = 0;
        std::array<std::int32_t, 4> kinds{};  // 0 human, 1 computer, as in the game's settings
    };

    // Forgets every move; `start` is where the tie-breaks stand before the first.
    void Clear(const GameRandom& start);
    // A move just made; the moves taken back are gone.
    void Add(const MoveRecord& record);
    // The players were `kinds` until now: the moves so far stay, closed, and
    // the moves taken back are gone.
    void ChangeSeats(const std::array<std::int32_t, 4>& kinds);

    // Undo goes back to the last human move since the players last changed, so it needs one.
    bool CanUndo() const { return humanPlayed > 0; }
    bool CanRedo() const { return played < records.size(); }

    // The last move played, now taken back; nullptr when there is none.
    const MoveRecord* TakeBack();
    // The first move taken back, now played again; nullptr when there is none.
    const MoveRecord* PlayAgain();
    // Since the players last changed; nullptr when there is none.
    const MoveRecord* LastPlayed() const;
    const MoveRecord* NextToPlayAgain() const;
    // Sets the generator to where the tie-breaks stood after the moves
    // played, drawing on from the game's start when it stands past that.
    void RestoreRandom(GameRandom& random) const;

    // Every move of the game from its start, those taken back after the Played() first.
    const std::vector<MoveRecord>& Moves() const { return records; }
    std::size_t Played() const { return played; }
    const std::vector<SeatChange>& SeatChanges() const { return seatChanges; }
    GameRandom::Position Start() const { return start.Where(); }
    // What the history holds in memory, itself included.
    std::size_t Bytes() const;

private:
    std::vector<MoveRecord> records;
    std::size_t played = 0;
    std::size_t humanPlayed = 0;  // human moves among those played since the players last changed
    std::size_t closed = 0;       // moves made before the players last changed
    std::vector<SeatChange> seatChanges;
    GameRandom start;
};
