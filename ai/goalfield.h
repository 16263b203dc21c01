#pragma once

#include <cstdint>
#include <vector>

// How far each square is from finishing for one player, in moves: outside the
// target area the fewest moves to its nearest target square, inside it one
// less for every layer deeper in. A piece on a target therefore counts 0 at
// the area's edge and below 0 further in, so a piece that moves deeper makes
// room at the edge for the next one, and the sum over a player's pieces is
// least exactly when every piece stands on a target. Layers are counted in
// orthogonal steps from the nearest square outside the area: finer than moves,
// they fill a corner from its tip, so no hole is left that only a long way
// round reaches.
//
// The squares are the cells of a board with a border (a row-major array of
// `stride` columns): the caller gives each cell's kind. Steps go in all eight
// directions; a piece of no player never moves, so it is a wall to steps and a
// hurdle that jumps in the allowed directions always pass, a whole chain of
// such jumps being one move. The other players' pieces come and go, so they
// count as empty squares.
class GoalField {
public:
    enum Kind : std::uint8_t { SQUARE, HURDLE, NO_SQUARE };
    // What a square that no walk reaches counts: more than any walk on a board
    // of at most 24 by 19 cells, border included.
    static constexpr std::int32_t UNREACHABLE = 512;

    void Build(const std::vector<Kind>& kinds, const std::vector<std::uint8_t>& isTarget, int stride,
               std::int32_t diagonal);

    std::int32_t At(int cell) const { return value[std::size_t(cell)]; }

    // The player's target squares, the deepest first.
    const std::vector<int>& Targets() const { return targets; }
    // Fewest moves from the cell to each target, in the order of Targets().
    const std::int16_t* Row(int cell) const { return &toward[std::size_t(cell) * targets.size()]; }

private:
    // Fewest orthogonal steps from any cell of `from` to each square.
    std::vector<std::int32_t> Layers(const std::vector<Kind>& kinds, const std::vector<int>& from, int stride) const;
    // Fewest moves from any cell of `from` to each cell, over steps and chains of hurdle jumps.
    std::vector<std::int32_t> Walk(const std::vector<Kind>& kinds, const std::vector<int>& from, int stride,
                                   std::int32_t diagonal) const;

    std::vector<std::int16_t> value;
    std::vector<int> targets;
    std::vector<std::int16_t> toward;  // [cell][target]: a piece's targets side by side
};
