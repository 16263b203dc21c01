#pragma once

#include "strongboard.h"
#include "transpositiontable.h"

#include "engine/gamerandom.h"
#include "engine/player.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <unordered_map>
#include <vector>

class CGame;

// The strong computer: a search that models the opponents, beside the simple
// look-ahead of MoveSearch, which it never touches.
//
// Shape. The player to move maximises, and between two of its moves comes the
// single strongest reply of all its opponents together (best-reply search):
// with two players that is plain alpha-beta, with three or four the opponents'
// moves are merged into one list at every other level, and only their
// strongest replies are tried; below the first level, with straight moves on
// an open board, so are only the player's own strongest moves
// (Style::ownMoves). Depth grows one level at a time (iterative deepening)
// until a budget of nodes is spent, so the same position gives the same move
// on any machine; a wall-time cap and a cancel flag can stop it sooner, and
// then the deepest answer found stands.
//
// Evaluation, from the searching player's side: the closest rival's cost
// minus its own. A player's cost is its steps still to go (GoalField: to the
// target area, then deeper into it, so pieces fill it from the far end and the
// last piece finds its square free), extra for the piece farthest behind, so
// none is left on its own where nothing helps it jump, and extra for each
// piece standing on another player's targets, so nobody parks where it blocks.
// A move that brings the player's own pieces back to a layout they had at
// earlier turns in the game loses a penalty for each such turn, so progress
// beats going back and forth: two players who each hold the other off by
// stepping to and fro soon find any new move better. The layouts seen live
// here, counted, one table per player number. A player whose own cost has not
// gone below its best for a dozen turns counts its rival's cost less and less,
// down to nothing over another dozen: where each side only holds the other
// off, both end up racing home, and the game ends.
//
// Speed. Moves are made and unmade on StrongBoard, which keeps the costs up
// to date; leaves only read them. A transposition table over a Zobrist hash
// gives each position's best move from the previous depth, which is tried
// first, then the moves that cut off elsewhere (history), then the largest
// gains.
//
// Ties. The moves of the position to move are shuffled with a copy of the
// game's generator before the search, and the first of equal best moves in
// that order wins, so seeded games differ while one seed replays exactly. The
// copy goes back into the game only with the move played, so a search
// cancelled or thrown away leaves the game exactly as it was.
//
// Threads. Load copies everything the search needs from the game, on the
// game's thread; Search then reads and writes only this object, on any thread.
class StrongSearch {
public:
    // About 0.15 s of searching here; a position with few moves to list gets
    // correspondingly more positions.
    static constexpr std::int64_t WORK_BUDGET = 6'000'000;
    static constexpr int MAX_DEPTH = 32;

    struct Limits {
        std::int64_t work = WORK_BUDGET;    // positions searched, twice, and moves listed
        std::chrono::milliseconds time{0};  // no wall-time cap when 0
        const std::atomic<bool>* cancel = nullptr;
    };

    // How much the closest rival's progress weighs against the player's own,
    // by the number of players: with four, what holds one rival back helps the
    // two others as much, so it counts half. And what each step of a player's
    // piece farthest behind costs on top of the step itself: with three or
    // four players the pieces that run ahead leave a lone piece that has
    // nothing to jump over and walks home step by step. And which of the
    // player's own moves are tried below the first level where four play,
    // moves are straight only and the pieces leave most of the board free:
    // each piece's largest gain and then this many of the largest gains of all.
    // There the opponents' round between two of the player's own moves hides
    // how its pieces can jump over one another, and only a narrow search of
    // its own moves sees that far ahead; each piece's best move keeps the
    // piece left behind in the plan. With diagonal moves, on a crowded
    // board or with three players the moves it leaves out, those that make
    // way or stand in the way, decide, and every move is tried.
    // The defaults are the strong level's; a bench keeps the earlier weights
    // to measure the level against.
    struct Style {
        static constexpr std::int32_t FULL_WEIGHT = 16;
        static constexpr std::int32_t EVERY_MOVE = 0;
        std::array<std::int32_t, 3> rivalWeight{FULL_WEIGHT, FULL_WEIGHT, FULL_WEIGHT / 2};  // two to four players
        std::array<std::int32_t, 3> lagWeight{4, 24, 8};
        std::array<std::int32_t, 3> ownMoves{EVERY_MOVE, EVERY_MOVE, 16};
    };

    StrongSearch() = default;
    explicit StrongSearch(const Style& chosen) : style(chosen) {}

    struct Result {
        bool found = false;  // false when the player has no move, or the search was cancelled
        bool cancelled = false;
        PieceSlot move;
        GameRandom random;       // the game's generator after the tie-breaks
        std::int32_t depth = 0;  // the deepest search completed
        std::int64_t nodes = 0;
        std::int32_t score = 0;
    };

    // Copies the game's position with its current player to move and remembers
    // that player's layout as seen. False when there is nothing to search.
    bool Load(const CGame& game);
    // Searching the loaded position again gives the same answer.
    Result Search(const Limits& limits);
    // Forgets the layouts seen, for a new game.
    void Forget();
    // Forgets, then remembers the layouts and the progress of every strong
    // computer's turn in the game's history, as the searches made at those
    // turns did: a game read from a record goes on as it would have.
    void Recall(const CGame& game);

private:
    static constexpr std::int32_t INFINITE = 1 << 30;
    static constexpr std::int32_t WIN = 1 << 24;
    static constexpr std::int32_t WON = WIN - MAX_DEPTH;  // scores beyond this end the game

    std::int32_t Value(int depth, std::int32_t alpha, std::int32_t beta, int ply, bool maximising);
    std::int32_t Child(StrongMove move, int depth, std::int32_t alpha, std::int32_t beta, int ply, bool maximising);
    std::int32_t Evaluate();
    std::int32_t Cost(int player);
    // Lists the moves of the side to move at the ply, but `first`; when
    // `leadEachPiece`, each piece's largest gain is ordered before all others.
    // Returns the number of pieces so led.
    std::size_t List(bool maximising, int ply, StrongMove first, bool leadEachPiece);
    StrongMove Next(int ply, std::size_t at);
    bool Stopped();
    // Counts the loaded layout of `root` as seen at one more of its turns, and its progress.
    void Remember();

    Style style;
    StrongBoard board;
    TranspositionTable table;
    std::vector<std::int32_t> history;
    std::array<std::unordered_map<std::uint64_t, std::int32_t>, 4> seen;  // layout, turns it was seen at
    struct Progress {
        std::int32_t best = INFINITE;  // the player's least cost at its turns so far
        std::int32_t stalled = 0;      // its turns since that cost last went down
    };
    std::array<Progress, 4> progress;
    std::int32_t rivalShare = 0;  // how much of the rival's cost counts this search, in turns of the fade
    std::vector<std::vector<std::uint64_t>> lists;  // each ply's moves with their order keys
    std::vector<StrongMove> generated;
    GameRandom random;
    int root = 0;
    bool loaded = false;
    bool openRace = false;  // straight moves only and an open board: Style::ownMoves applies

    Limits limits;
    std::chrono::steady_clock::time_point deadline;
    std::int64_t nodes = 0;
    std::int64_t work = 0;
    bool stopped = false;
};

// Searches the game's position and plays the move found as its current
// player's computer move. False when no move was played.
bool PlayStrongMove(CGame& game, StrongSearch& search, const StrongSearch::Limits& limits = {});
// Plays a search's move on the game it was loaded from, with its tie-breaks.
bool ApplyStrongMove(CGame& game, const StrongSearch::Result& result);
