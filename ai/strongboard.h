#pragma once

#include "goalfield.h"
#include "paddedboard.h"

#include "engine/cellgrid.h"
#include "engine/gamesettings.h"

#include <array>
#include <cstdint>
#include <vector>

class CGame;

// A move of the strong search: the cell a piece leaves and the cell it reaches.
struct StrongMove {
    std::uint16_t from = 0;
    std::uint16_t to = 0;
    friend bool operator==(StrongMove, StrongMove) = default;
};

// The position as the strong search sees it: its own padded copy of the
// board, every player's pieces in the order of the game's piece
// arrays, and what the evaluation needs kept up to date move by move: each
// player's distance sum, its pieces home and its pieces standing on another
// player's targets, and a hash of each player's pieces. Moves are made and unmade on it; nothing is copied.
class StrongBoard : public PaddedBoard {
public:
    static constexpr int CAPACITY = MAX_CELLS;
    static constexpr std::int32_t WAITING_REACH = 2;

    // Copies the game's position. False for a grid larger than any map gives
    // or a game without players.
    bool Load(const CGame& game);

    std::int32_t Players() const { return playerCount; }
    std::int32_t PieceCount(int player) const { return std::int32_t(pieces[std::size_t(player)].size()); }
    // The squares a piece may stand on, taken or not.
    std::int32_t Squares() const { return squareCount; }
    int Piece(int player, int slot) const { return pieces[std::size_t(player)][std::size_t(slot)]; }
    // The player (0-based) whose piece stands on the cell; the cell must hold one.
    int Owner(int cell) const { return cells[std::size_t(cell)] - 1; }
    int Slot(int cell) const { return slotAt[std::size_t(cell)]; }

    // Appends every move of the player's pieces, piece by piece: its steps,
    // then its jump landings.
    void Generate(int player, std::vector<StrongMove>& moves);
    // Whether the move could be one of Generate's for the player, or for any
    // player but `except` when `player` is -1: a piece of that side on its
    // origin and an empty destination. For a remembered move of this position.
    bool Movable(StrongMove move, int player, int except) const;
    void Make(StrongMove move);
    void Unmake(StrongMove move);

    struct Remaining {
        std::int32_t moves = 0;     // summed over the pieces; 0 when all are home
        std::int32_t farthest = 0;  // of the piece farthest from finishing
    };
    // Moves still to go for the player: each piece inside the target area
    // counts its square's value, and the pieces outside their ways to the
    // targets not yet filled, plus those squares' values.
    Remaining Left(int player);
    // The moves to the nearest target of the player's piece farthest away.
    std::int32_t Farthest(int player) const;
    // The player's pieces that stand on another player's target squares.
    std::int32_t Blocking(int player) const;
    // The player's targets on which another player's piece stands that cannot
    // move: it has to be let out before the target can be filled.
    std::int32_t Trapped(int player) const;
    // Another player whose every missing target holds a piece of `holder`
    // that could move away, while its own missing pieces wait within
    // WAITING_REACH of the target area: only the holder keeps it from
    // finishing. -1 when there is none.
    int KeptOut(int holder) const;
    bool HasWon(int player) const { return home[std::size_t(player)] == PieceCount(player); }
    // How much nearer to the target area (or deeper into it) the move brings its piece.
    std::int32_t Gain(int player, StrongMove move) const
    {
        const GoalField& field = goal[std::size_t(player)];
        return field.At(move.from) - field.At(move.to);
    }

    std::uint64_t PiecesHash(int player) const { return piecesHash[std::size_t(player)]; }
    std::uint64_t Hash() const;

private:
    static std::uint64_t Key(int player, int cell);
    bool CanMove(int cell) const;

    std::int32_t playerCount = 0;
    std::int32_t squareCount = 0;
    int firstJump = 0;
    std::array<int, 8> offset{};
    std::vector<std::uint8_t> cells;
    std::vector<std::uint16_t> slotAt;
    std::vector<std::uint8_t> targetOf;  // the player number whose target the cell is, or 0
    // What the goal fields were built from: the same layout needs no new walks.
    std::vector<GoalField::Kind> builtKinds;
    std::vector<std::uint8_t> builtTargets;
    std::int32_t builtDiagonal = -1;
    std::array<std::vector<int>, 4> pieces;
    std::array<GoalField, 4> goal;
    std::array<std::int32_t, 4> best{};  // what the pieces count when all are home
    std::array<std::int32_t, 4> home{};
    std::array<std::array<std::int32_t, 4>, 4> holding{};  // [holder][owner]: pieces on the owner's targets
    std::array<std::uint64_t, 4> piecesHash{};
    // Jump landings already listed for the piece being listed: cells marked
    // with the current stamp, so no clearing between pieces.
    std::vector<std::uint32_t> seen;
    std::uint32_t stamp = 0;
    std::vector<int> pending;
    // Left() by the hash of the player's pieces, which alone decide it (the
    // others' pieces on its targets leave them open): a leaf's move changes
    // one player's, so the others' come from here, and the next searches,
    // which see mostly the same layouts, keep it until the goal fields change.
    struct Known {
        std::uint64_t key = ~0ull;  // the empty set of pieces hashes to 0
        Remaining left;
    };
    static constexpr int KNOWN_BITS = 16;
    std::array<std::vector<Known>, 4> known;
};
