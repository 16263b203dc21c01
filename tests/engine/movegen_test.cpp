/*
 * Checks move generation on small boards drawn as text, then the paths traced back from the
 * generated lists, and the ring list that stores both. GenerateMoves fills a MoveList with target
 * squares and their depth, the number of moves in the chain that reached them. BuildPath then
 * needs that list together with the board it was made from, so a board changed in between makes it
 * fail. Positions are column first, then row.
 */
#include "engine/movelist.h"

#include "testmaps.h"

#include <gtest/gtest.h>

namespace {

// Generates the moves of the piece at the origin and checks that the board is
// left exactly as it was.
std::vector<Listed> MovesOf(CellGrid& board, CellPos origin, std::int32_t diagonal, MoveList& list)
{
    std::vector<std::uint8_t> before = board.cells;
    board.GenerateMoves(origin, list, diagonal);
    EXPECT_EQ(board.cells, before);
    EXPECT_EQ(list.origin, origin);
    return Contents(list.nodes);
}

// For tests that need just the squares; the board and list are gone on return, so a path cannot be
// built afterwards.
std::vector<Listed> MovesOf(const std::vector<std::string>& rows, CellPos origin, std::int32_t diagonal)
{
    CellGrid board;
    FillGrid(board, rows);
    MoveList list;
    return MovesOf(board, origin, diagonal, list);
}

// The squares come back from the destination to the origin, both included. When built is false the
// result is expected to be empty, not a partial path.
std::vector<CellPos> PathTo(CellGrid& board, MoveList& list, CellPos to, bool& built)
{
    Path path;
    built = BuildPath(board, list, to, path);
    std::vector<CellPos> squares;
    for (const Listed& node : Contents(path))
        squares.push_back({node.x, node.y});
    return squares;
}

}  // namespace

TEST(GenerateMoves, StepsGoAllEightWaysInTableOrder)
{
    // The four diagonals come first, then left, right, up and down. Single steps go diagonally
    // even with the setting at 0, which governs jumps alone.
    const std::vector<Listed> steps = {{0, 0, 1}, {2, 0, 1}, {0, 2, 1}, {2, 2, 1},
                                       {0, 1, 1}, {2, 1, 1}, {1, 0, 1}, {1, 2, 1}};
    for (std::int32_t diagonal : {0, 1})
        EXPECT_EQ(MovesOf({"...", ".1.", "..."}, {1, 1}, diagonal), steps) << diagonal;
}

TEST(GenerateMoves, DiagonalJumpsOnlyWhenDiagonalMovesAreOn)
{
    const std::vector<std::string> ring = {".....", ".222.", ".212.", ".222.", "....."};
    // From (0,2) the chain goes on diagonally around the ring.
    EXPECT_EQ(
        MovesOf(ring, {2, 2}, 1),
        (std::vector<Listed>{{0, 0, 1}, {4, 0, 1}, {0, 4, 1}, {4, 4, 1}, {0, 2, 1}, {2, 0, 2}, {4, 2, 3}, {2, 4, 4}}));
    // Straight jumps reach these four squares at depth 1. With diagonals on, the chain from (0,2)
    // is followed to its end before the next direction is tried, so (4,2) is listed at depth 3 and
    // (2,4) at depth 4.
    EXPECT_EQ(MovesOf(ring, {2, 2}, 0), (std::vector<Listed>{{0, 2, 1}, {4, 2, 1}, {2, 0, 1}, {2, 4, 1}}));
}

TEST(GenerateMoves, JumpsOnlyOverPiecesOntoEmptySquares)
{
    struct Case {
        std::string row;
        std::int32_t from;
        std::vector<Listed> moves;
    };
    // On a single row the vertical and diagonal directions leave the board, so a case tests just
    // left and right.
    const Case cases[] = {
        {"1x.", 0, {}},           // a hole is not jumped
        {"12.", 0, {{2, 0, 1}}},  // another player's piece
        {"15.", 0, {{2, 0, 1}}},  // a piece of no player
        {"18.", 0, {{2, 0, 1}}},
        {"11.", 0, {{2, 0, 1}}},  // an own piece
        {"122", 0, {}},           // no empty square behind
        {"21", 1, {}},            // the edge behind
        {".1.", 1, {{0, 0, 1}, {2, 0, 1}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MovesOf({c.row}, {c.from, 0}, 1), c.moves) << c.row;
}

TEST(GenerateMoves, ChainsListEachSquareOnceAtItsFirstDepth)
{
    // From the origin the diagonal jump to (2,0) is tried first; (2,2) is then
    // reached from there at depth 2 before the direct jump could reach it.
    CellGrid board;
    FillGrid(board, {"x..", ".22", "12."});
    MoveList list;
    // The step to (0,1) is listed ahead of the jumps although its direction comes late in the
    // table: steps are collected first, and no chain continues from them.
    EXPECT_EQ(MovesOf(board, {0, 2}, 1, list), (std::vector<Listed>{{0, 1, 1}, {2, 0, 1}, {2, 2, 2}}));

    bool built = false;
    EXPECT_EQ(PathTo(board, list, {2, 2}, built), (std::vector<CellPos>{{2, 2}, {2, 0}, {0, 2}}));
    EXPECT_TRUE(built);
    EXPECT_EQ(PathTo(board, list, {0, 1}, built), (std::vector<CellPos>{{0, 1}, {0, 2}}));
    EXPECT_TRUE(built);
}

TEST(GenerateMoves, StraightChainAndItsPath)
{
    CellGrid board;
    FillGrid(board, {"12.2."});
    MoveList list;
    // The first jump passes over column 1 and lands on 2; the second passes over column 3 and
    // lands on 4.
    EXPECT_EQ(MovesOf(board, {0, 0}, 0, list), (std::vector<Listed>{{2, 0, 1}, {4, 0, 2}}));
    bool built = false;
    EXPECT_EQ(PathTo(board, list, {4, 0}, built), (std::vector<CellPos>{{4, 0}, {2, 0}, {0, 0}}));
    EXPECT_TRUE(built);
}

TEST(BuildPath, RefusesSquaresNotListed)
{
    CellGrid board;
    FillGrid(board, {"222", "212", "222"});
    MoveList list;
    EXPECT_TRUE(MovesOf(board, {1, 1}, 1, list).empty());
    bool built = true;
    // An occupied square, the origin itself and a square off the board; the origin is refused too,
    // since it is not a move.
    for (CellPos square : {CellPos{0, 0}, CellPos{1, 1}, CellPos{5, 5}}) {
        EXPECT_TRUE(PathTo(board, list, square, built).empty());
        EXPECT_FALSE(built);
    }
}

TEST(BuildPath, EndsWhenTheListNoLongerMatchesTheBoard)
{
    CellGrid board;
    FillGrid(board, {"12.2."});
    MoveList list;
    board.GenerateMoves({0, 0}, list, 0);
    board.Set(3, 0, CELL_EMPTY);  // the second jump has nothing to pass over now
    bool built = true;
    EXPECT_TRUE(PathTo(board, list, {4, 0}, built).empty());
    EXPECT_FALSE(built);

    MoveList foreign;
    foreign.origin = {0, 0};
    // The square is in the list, so looking it up succeeds. At depth 1 it should link straight to
    // the origin, but nine columns are too far for a step of one or a jump of two.
    foreign.nodes.Append({9, 0, 1, nullptr});
    EXPECT_TRUE(PathTo(board, foreign, {9, 0}, built).empty());
    EXPECT_FALSE(built);
}

TEST(ApplyMove, MovesTheCodeAndEmptiesTheOrigin)
{
    CellGrid board;
    FillGrid(board, {"3.."});
    // The destination is the first argument and the origin the second; swapped, the empty square
    // would be copied over the piece.
    board.ApplyMove({2, 0}, {0, 0});
    EXPECT_EQ(board.cells, (std::vector<std::uint8_t>{CELL_EMPTY, CELL_EMPTY, 3}));
}

TEST(MoveList, IndexOfAndAtStayInsideTheList)
{
    MoveList list;
    list.origin = {1, 1};
    EXPECT_EQ(list.nodes.At(0), nullptr);
    list.nodes.Append({0, 0, 1, nullptr});
    list.nodes.Append({2, 0, 1, nullptr});
    // Repeats (0,0) at another depth to show that IndexOf returns the first match, 0 and not 2.
    list.nodes.Append({0, 0, 2, nullptr});
    EXPECT_EQ(list.IndexOf({0, 0}), 0);
    EXPECT_EQ(list.IndexOf({2, 0}), 1);
    EXPECT_EQ(list.IndexOf({1, 1}), -1);
    EXPECT_EQ(list.nodes.At(2)->depth, 2);
    // The last node links back to the head, so running past the end has to be caught by counting;
    // following links would return the head again.
    EXPECT_EQ(list.nodes.At(3), nullptr);
    EXPECT_EQ(list.nodes.tail->next, list.nodes.head);
}

TEST(RingList, AWalkVisitsEachNodeOnceFromTheHead)
{
    RingList<MoveNode> ring;
    EXPECT_TRUE(Contents(ring).empty());
    for (std::int32_t i = 0; i < 3; ++i)
        ring.Append({i, 0, 1, nullptr});
    EXPECT_EQ(Contents(ring), (std::vector<Listed>{{0, 0, 1}, {1, 0, 1}, {2, 0, 1}}));
    // A node taken back from the spares links to nothing stale.
    ring.Clear();
    ring.Append({5, 0, 2, nullptr});
    EXPECT_EQ(Contents(ring), (std::vector<Listed>{{5, 0, 2}}));
}

TEST(RingList, RemoveKeepsTheRingWhole)
{
    RingList<MoveNode> ring;
    for (std::int32_t i = 0; i < 4; ++i)
        ring.Append({i, 0, 0, nullptr});
    // Remove takes the node before the one to unlink, as the links run one way. The head's
    // predecessor is the tail. Starting from 0 1 2 3, the three calls leave 1 2 3, then 1 3, then
    // 1.
    ring.Remove(ring.tail, ring.head);        // the head
    ring.Remove(ring.head, ring.head->next);  // a middle node
    ring.Remove(ring.head, ring.tail);        // the tail
    EXPECT_EQ(Contents(ring), (std::vector<Listed>{{1, 0, 0}}));
    EXPECT_EQ(ring.head, ring.tail);
    EXPECT_EQ(ring.tail->next, ring.head);
    // A lone node is its own predecessor, and removing it must empty the ring.
    ring.Remove(ring.head, ring.head);
    EXPECT_EQ(ring.count, 0);
    ring.Append({7, 0, 0, nullptr});
    // After the ring has been emptied, the cursor must move to the new node and not stay on a
    // removed one.
    EXPECT_EQ(ring.cursor, ring.head);
    EXPECT_EQ(Contents(ring), (std::vector<Listed>{{7, 0, 0}}));
}
