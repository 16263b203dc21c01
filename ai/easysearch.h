#pragma once

#include "goalfield.h"
#include "paddedboard.h"

#include "engine/gamemap.h"
#include "engine/player.h"

#include <array>
#include <cstdint>
#include <vector>

class CGame;
class GameRandom;

// The easy computer: a beginner's move, not the dice's. It judges a move by
// how far the moved piece gets toward its targets alone, counted in steps over
// the squares as GoalField counts them (so deeper into the target area is
// further, and no jump is foreseen), and a little by how much nearer it comes
// to a target its own pieces have not filled yet. On most turns it also looks
// at its own best move after that one, as the simple level does, at half the
// weight; on a casual share of turns it looks no further than the move. It
// sees jump chains of at most MAX_HOPS hops, and of the moves within NEAR of
// the best it takes one at random. One draw of the game's generator a turn
// decides both. A move that gains nothing is played only when none gains
// anything, so its games come to an end.
//
// A piece on another player's targets leaves first once that player's pieces
// come within two squares: that player may never step aside for it. When no
// move of that piece comes nearer home, a move out of that player's area
// counts as a gain, as from the far corner of its start the way first goes
// sideways.
//
// Another player's piece that stands on one of its targets has to be let out:
// a move that leaves such a piece without any move is worse than one that
// gains nothing, when nothing gains it frees one that is shut in, and while
// every target square is taken its pieces outside the area wait STAND_BACK
// squares off.
//
// It reads the game and nothing else: the other players and the simple
// level's look-ahead never see it, and a game without an easy seat draws no
// number for it.
class EasySearch : private PaddedBoard {
public:
    // The longest jump chain seen, in hops.
    static constexpr int MAX_HOPS = 4;
    // A move's score: each move nearer the targets counts this much, each move
    // nearer the closest target still empty one.
    static constexpr std::int32_t AREA_WEIGHT = 2;
    // How far below the best score a move may be and still be chosen.
    static constexpr std::int32_t NEAR = 3;
    // What advancing the piece farthest from the targets earns on top, so
    // that none is left behind where the others fill up around it.
    static constexpr std::int32_t HINDMOST_BONUS = 3;
    // What leaving another player's target earns once that player's pieces are near.
    static constexpr std::int32_t LEAVE_BONUS = 20;
    // The follow-up's score counts one part in this many of the move's own.
    static constexpr std::int32_t LOOK_AHEAD_DIVISOR = 2;
    // On CASUAL_SHARE turns in CASUAL_TURNS it does not look ahead.
    static constexpr std::uint32_t CASUAL_SHARE = 30;
    static constexpr std::uint32_t CASUAL_TURNS = 100;
    // While every target square is taken, some by other players, the pieces
    // outside wait this many squares from the area, out of the way of those
    // that must leave it.
    static constexpr std::int32_t STAND_BACK = 6;

    // A move of the game's player to move, drawing from `random` when there
    // is a choice; false when no piece can move.
    bool ChooseMove(const CGame& game, GameRandom& random, PieceSlot& move);

private:
    struct Candidate {
        std::int32_t piece = 0;
        int to = 0;
        std::int32_t score = 0;
        std::int32_t total = 0;     // the score with the follow-up's, in halves
        bool makesRoom = false;     // it leaves a square near another player's piece on a target
        bool freesBlocker = false;  // a piece of another player on a target that could not move now can
    };

    // Lays the bordered copy of the board out and remakes the players'
    // fields when the squares, targets or jump directions changed.
    bool Load(const CGame& game);
    // Appends the moves of one piece, in ForEachMove's order.
    void AddMoves(std::int32_t piece, int from, bool hindmost);
    // Visits the squares a piece on the cell reaches: its steps, then the
    // landings of chains of up to MAX_HOPS hops, nearest first.
    template <class Visit>
    void ForEachMove(int from, Visit&& visit);
    // What the piece about to move earns on top of its advance.
    struct Leaving {
        bool hindmost = false;  // it is the piece farthest behind
        bool near = false;      // it stands on another player's target, that player's pieces near
        bool stuck = false;     // and none of its moves advances
    };
    // How much nearer the move brings the piece to the targets; `open` is ToOpenTarget before it.
    std::int32_t Advance(int from, int to, std::int32_t open) const;
    // A move's own score.
    std::int32_t Gain(int from, int to, std::int32_t open, const Leaving& leaving) const;
    // What a piece on the cell earns; `open` as for Advance.
    Leaving LeavingFrom(int from, std::int32_t open, bool hindmost);
    // How far the piece farthest from the targets is.
    std::int32_t Hindmost() const;
    // The best own score of a second move after the piece moved to the cell.
    std::int32_t BestFollowUp(std::int32_t piece, int to);
    // Whether another player's piece on a target of the player to move is
    // within two squares, where leaving may open it a step or a jump.
    bool NearBlocker(int cell) const;
    // Moves from the cell to the nearest target that no other piece of the
    // player holds.
    std::int32_t ToOpenTarget(int cell, int from) const;
    // Whether the piece on the cell has a step or a jump.
    bool CanMove(int cell) const;
    // How many of the other players' pieces on targets of the player to move have no move.
    int ShutIn() const;
    // Whether the cell is another player's target with a piece of that player within two squares.
    bool OwnerNear(int cell) const;
    std::int32_t firstJump = 0;
    int player = 0;       // the player to move, from 0
    std::vector<int> at;  // the cells of its pieces, in piece order
    std::vector<std::uint8_t> cells;
    std::vector<std::uint8_t> ownHere;  // 1 where a piece of the player to move stands
    std::vector<std::uint8_t> blocker;  // 1 where another player's piece stands on one of its targets
    std::vector<int> blockers;          // those cells
    int shutIn = 0;                     // how many of them have no move before the move
    bool targetsTaken = false;          // no target square of the player to move is empty
    std::vector<int> reached;           // the hop count per cell of the piece being listed, or -1
    std::vector<int> frontier;
    std::vector<Candidate> candidates;
    std::array<GoalField, MAX_PLAYERS> fields;
    std::vector<GoalField::Kind> builtKinds;
    std::vector<std::uint8_t> builtTargets;
    std::int32_t builtDiagonal = -1;
};

// Chooses the easy computer's move with the game's generator and plays it as
// its current player's move. False when no move was played.
bool PlayEasyMove(CGame& game, EasySearch& search);
