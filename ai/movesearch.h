#pragma once

#include "followup.h"
#include "piecesets.h"
#include "reachlist.h"
#include "searchboard.h"

#include <cstdint>
#include <vector>

class CGame;
class GameRandom;
class Player;
struct PieceSlot;
struct CellPos;

// The computer's two-ply look-ahead over its own moves: every move of every
// piece is scored with a quarter of the best follow-up move of the same
// player. Ties between equal scores are broken by the game's random numbers
// (rand()'s sequence), one draw per tie, in the order the candidates are scored.
// A search that only advises draws from a generator of its own instead.
//
// The moves are tried on a private copy of the board. Each piece's move list
// in the position to move is made once; it gives the top-level candidates
// and, wherever a tried move leaves its steps and open jumps as they were,
// that piece's follow-ups. While one piece's candidates are scored, the other
// pieces' lists are kept for the board without that piece, so a candidate
// remakes only the lists its destination changes. Follow-up choices are
// thrown away, so of them only the best score and the number of ties (one
// draw each) count. DESIGN.md beside this file explains why every shortcut
// keeps each choice and each draw.
class MoveSearch {
public:
    static constexpr std::int32_t NO_MOVE = FollowUp::NONE;
    static constexpr std::int32_t LOOK_AHEAD_DEPTH = 2;
    static constexpr std::int32_t FOLLOW_UP_DIVISOR = 4;

    // A move's score with the best score of the follow-up after it: a quarter
    // of that, the fraction dropped toward zero.
    static constexpr std::int32_t WithFollowUp(std::int32_t score, std::int32_t followUp)
    {
        return score + followUp / FOLLOW_UP_DIVISOR;
    }

    CGame* game = nullptr;
    Player* player = nullptr;
    std::int32_t pieceCount = 0;
    std::int32_t depth = LOOK_AHEAD_DEPTH;
    std::int32_t remaining = 0;
    GameRandom* random = nullptr;  // the tie-breaks: the game's own after Init

    void Init(Player& owner);
    // Plays the best move; false when no piece can move.
    bool MakeMove();
    // The best move without playing it; false when no piece can move.
    bool ChooseMove(PieceSlot& move);

private:
    // A piece's moves in the position to move, and the best of them as a follow-up.
    struct PieceMoves {
        int at = 0;
        ReachList reach;
        FollowUp follow;
    };
    // Another piece's follow-up while the moving piece is lifted off the board.
    struct Lifted {
        ReachList reach;
        const ReachList* list = nullptr;  // this one's reach, or the piece's own when unchanged
        FollowUp follow;
        bool resourced = false;  // its jumps were searched again, so the sets hold this reach
    };

    std::int32_t BestMove(PieceSlot& move);
    std::int32_t BestMoveForPiece(std::int32_t piece, CellPos& square);
    std::int32_t Evaluate(int to, std::int32_t piece);
    std::int32_t LookAhead(int to, std::int32_t piece);
    void Lift(std::int32_t piece);
    // Adds the piece to the sets of the squares its list searched from, or
    // takes it away again.
    template <bool ADD>
    void MarkSources(std::int32_t piece, const ReachList& list);
    template <bool ADD>
    void MarkBeside(std::int32_t piece);
    bool Prepared();
    // Lays the copy out for the game's board and empties the sets.
    bool Prepare();
    // An odd draw lets the later of two equal candidates win.
    bool TieGoesToLater();

    SearchBoard board;
    std::vector<PieceMoves> moves;
    std::vector<Lifted> lifted;
    // Each piece's follow-up in the look-ahead, in piece order.
    std::vector<FollowUp> follows;
    // Per square, the pieces whose kept lists searched from it, and the
    // pieces it is beside: the lists a piece put there can change.
    PieceSets sourcesAt;
    PieceSets besideAt;
    bool marked = false;  // the sets hold the lists and places of the last search
    std::uint8_t code = 0;
};
