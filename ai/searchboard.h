#pragma once

#include "cellwindow.h"
#include "followup.h"
#include "paddedboard.h"
#include "reachlist.h"

#include "engine/cellgrid.h"
#include "engine/directiontable.h"
#include "engine/gamesettings.h"

#include <algorithm>
#include <array>
#include <cstdint>

// The board as the search sees it: a padded copy, with the player's scoring
// tables beside it. The search tries its moves on this copy, never on the
// game's board.
class SearchBoard : public PaddedBoard {
public:
    static constexpr int CAPACITY = CellMask::CAPACITY;  // MAX_CELLS, and room to read eight past the last
    static constexpr std::int32_t TARGET_WEIGHT = 32;
    static constexpr std::int32_t RETREAT_WEIGHT = 4;

    // Lays the copy out for the grid's size and scores squares for a player.
    // False for a grid larger than any map gives.
    bool Prepare(const CellGrid& grid, const CellGrid& targetLayout, std::uint8_t number, CellPos targetCenter);
    bool Fits(const CellGrid& grid) const { return grid.width == width && grid.height == height; }
    // Copies the grid, after the first time only where it changed.
    void Load(const CellGrid& grid, std::int32_t diagonal);

    static constexpr std::size_t DIRECTIONS = 8;
    int Step(std::size_t direction) const { return steps[direction]; }

    std::int32_t Column(int cell) const { return column[std::size_t(cell)]; }
    std::int32_t Row(int cell) const { return row[std::size_t(cell)]; }

    // Puts a piece's code or an empty square on a cell, to lift a piece.
    void Put(int cell, std::uint8_t code);
    // Undoes the last Put, which replaced the given code; an Occupy and its
    // Vacate in between undo themselves.
    void TakeBack(std::uint8_t code);
    // Puts a piece on an empty square for one look-ahead, until Vacate. Only
    // the jumps over it are opened: the jumps that land on it stay open, and
    // every jump search skips the square instead. Those jumps start on its
    // own parity class, the jumps over it on the others, so no search meets both.
    void Occupy(int cell, std::uint8_t code);
    void Vacate();
    // The directions of the jumps over the occupied square that Occupy
    // opened, each from the square a step back.
    unsigned OpenedOver() const { return opened; }

    // What the last Put changed in the list of moves from the origin, the
    // list being what listing gave before it: the steps when the cell is a
    // neighbour, the jumps when it changed an open jump from a square the
    // jump search went from. (After an Occupy the lists to ask about are
    // those that went from the occupied square or from a square whose jump
    // over it opened, or whose origin it is beside.)
    enum Change : unsigned { UNCHANGED = 0, STEPS = 1, JUMPS = 2 };
    unsigned ChangeTo(int origin, const ReachList& list) const;

    // Lists the moves of the piece on the cell exactly as CellGrid::GenerateMoves
    // does, and scores them as follow-ups.
    FollowUp List(int origin, ReachList& list);
    // The same scores without keeping the list.
    FollowUp Follow(int origin);
    // List and Follow after a change: only the changed part is listed again,
    // the rest is taken from the list before. Relist follows a Put, Refollow
    // an Occupy.
    FollowUp Relist(int origin, const ReachList& before, unsigned change, ReachList& list);
    FollowUp Refollow(int origin, const ReachList& before, unsigned change);

    // The score of moving a piece between two places, before any look-ahead.
    static constexpr std::int32_t PlaceScore(int from, int to)
    {
        std::int32_t progress = from / 2 - to / 2;
        std::int32_t gain = to % 2 - from % 2;
        std::int32_t score = TARGET_WEIGHT * gain;
        return progress > 0 ? score + progress * progress : score - RETREAT_WEIGHT * progress * progress;
    }
    // The scores of moving a piece from a square, by the place moved to.
    const std::int16_t* ScoresFrom(int cell) const { return &scores[std::size_t(Place(cell) * PLACES)]; }
    int Place(int cell) const { return place[std::size_t(cell)]; }
    std::int32_t Score(int from, int to) const { return ScoresFrom(from)[Place(to)]; }

private:
    // Each goes on from the tally of what was listed before and returns it
    // with the squares it lists.
    template <class Sink>
    FollowUp Walk(int origin, Sink& sink);
    template <class Sink>
    FollowUp AddSteps(int origin, Sink& sink);
    template <class Sink>
    FollowUp Redo(int origin, const ReachList& before, unsigned change, Sink& sink);
    // The jumps after a change: searched again, or taken from the list before.
    template <class Sink>
    FollowUp Rejump(int origin, const ReachList& before, unsigned change, Sink& sink, FollowUp tally);
    template <class Sink>
    FollowUp Jumps(int origin, Sink& sink, FollowUp tally);
    template <class Sink>
    FollowUp AddJumps(int from, Sink& sink, FollowUp tally);
    // Whether a piece on the list's k-th entry, a landing, leaves the
    // follow-up's best and ties as the list before gives them.
    bool BranchBelow(const ReachList& before, std::int32_t k, const std::int16_t* from, std::int32_t stepsBest) const;
    template <bool PIECE>
    void PutCode(int cell, std::uint8_t code);
    // Puts any code on a cell for Load, and works its open jumps out again.
    void Reload(int cell, std::uint8_t code);
    // Sets one open-jump bit of a cell, keeping the old bits and noting a change.
    void Refresh(int from, unsigned bit, bool jumpable, int slot);

    std::uint8_t Code(int cell) const { return std::uint8_t(cells[std::size_t(cell)]); }
    // For eight cells in a row, the top bit of each one's byte: a piece to pass
    // over one step away and an empty square behind it. Codes read as signed
    // bytes, so holes and the border (-1) are never passed over.
    std::uint64_t OpenEight(int cell, int step) const;
    std::uint64_t Eight(int cell) const;  // the codes of eight cells in a row

    // The table direction of each neighbour, by 3 * (row offset + 1) + column offset + 1.
    static constexpr std::array<std::uint8_t, 9> NEIGHBOUR_DIRECTION = [] {
        std::array<std::uint8_t, 9> directions{};
        for (std::size_t d = 0; d < DirectionTable.size(); ++d)
            directions[std::size_t(3 * (DirectionTable[d].dy + 1) + DirectionTable[d].dx + 1)] = std::uint8_t(d);
        return directions;
    }();
    // Per direction, every direction but the opposite one.
    static constexpr std::array<unsigned, 8> BACK_CLOSED = [] {
        std::array<unsigned, 8> masks{};
        for (std::size_t d = 0; d < DirectionTable.size(); ++d) {
            for (std::size_t e = 0; e < DirectionTable.size(); ++e) {
                const bool back = DirectionTable[e].dx == -DirectionTable[d].dx &&
                                  DirectionTable[e].dy == -DirectionTable[d].dy;
                masks[d] |= back ? 0u : 1u << e;
            }
        }
        return masks;
    }();
    static constexpr unsigned ALL_DIRECTIONS = 0xFF;
    static constexpr unsigned ORTHOGONAL_DIRECTIONS = 0xF0;  // table entries 4 to 7

    // Cells and jump bits have a byte type of their own: a store through a
    // plain byte may alias any field, and every field would be read again.
    enum class Byte : std::uint8_t {};

    std::array<Byte, CAPACITY> cells{};
    // Per cell, one bit per table direction jumps may take in which a jump
    // is open: kept up to date by Load and Put.
    std::array<Byte, CAPACITY> open{};
    unsigned allowed = ALL_DIRECTIONS;  // the directions jumps may take
    bool loaded = false;                // since Prepare
    // The square every jump search skips: the occupied one, else a border cell.
    static constexpr int NOWHERE = 0;
    int blocked = NOWHERE;
    unsigned opened = 0;  // OpenedOver
    int lastPut = 0;
    std::int32_t putColumn = 0;
    std::int32_t putRow = 0;
    // The cells whose open jumps the last Put changed: each direction has one
    // cell whose jump passes over the cell put and one whose jump lands on it,
    // all within two rows of it.
    CellWindow touched;
    std::array<Byte, 16> saved{};  // the open-jump bits the last Put replaced, in its order
    // A square's place: twice its distance to the target centre, plus 1 on
    // the player's target squares. The distance stays below the board's width.
    static constexpr int PLACES = 2 * std::max(MAX_BOARD_WIDTH, MAX_BOARD_HEIGHT);
    std::array<std::int16_t, PLACES * PLACES> scores{};  // by the places moved from and to
    std::array<std::uint8_t, CAPACITY> place{};
    std::array<std::int8_t, CAPACITY> column{};
    std::array<std::int8_t, CAPACITY> row{};
    std::array<int, 8> steps{};
    std::array<int, 8> jumps{};  // twice the steps
    // The number of the walk that last landed on each cell.
    std::array<std::uint16_t, CAPACITY> seen{};
    std::uint16_t walk = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

inline unsigned SearchBoard::ChangeTo(int origin, const ReachList& list) const
{
    // Without a branch: which way each test goes is a coin toss.
    const std::int32_t across = Column(origin) - putColumn;
    const std::int32_t down = Row(origin) - putRow;
    const bool beside = (std::uint32_t(across + 1) <= 2u) & (std::uint32_t(down + 1) <= 2u);
    return (unsigned(touched.Meets(list.sources)) * JUMPS) | (unsigned(beside) * STEPS);
}
