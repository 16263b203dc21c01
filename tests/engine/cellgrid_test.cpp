/*
 * Checks the cell grid on small boards filled from rows of text: reads beyond the edges, resizing,
 * freeing, assigning one grid to another and parsing rows, and the distance between two squares.
 * The tests share no state.
 */
#include "engine/cellgrid.h"

#include "testmaps.h"

#include <gtest/gtest.h>

TEST(CellGrid, ReadsOutsideTheGridAsNoSquare)
{
    CellGrid grid;
    FillGrid(grid, {"1..", "..2"});
    struct Case {
        std::int32_t x, y;
        std::uint8_t code;
    };
    // The grid is 3 wide and 2 high, so x = 3 and y = 2 are the first squares past its edges.
    for (Case c : {Case{-1, 0, CELL_NONE}, Case{3, 0, CELL_NONE}, Case{0, -1, CELL_NONE}, Case{0, 2, CELL_NONE},
                   Case{0, 0, 1}, Case{2, 1, 2}, Case{1, 0, CELL_EMPTY}})
        EXPECT_EQ(grid.Get(c.x, c.y), c.code) << c.x << "," << c.y;
}

TEST(CellGrid, ResizeFillsWithNoSquareAndDropsOldCells)
{
    CellGrid grid;
    FillGrid(grid, {"1111", "1111", "1111"});
    grid.Resize(4, 3);
    EXPECT_EQ(grid.Count(CELL_NONE), 12);
    EXPECT_EQ(grid.Count(CELL_EMPTY), 0);
}

TEST(CellGrid, FreeKeepsSizeButReadsNothing)
{
    CellGrid grid;
    grid.Free();
    EXPECT_FALSE(grid.HasStorage());
    FillGrid(grid, {"..", ".."});
    grid.Free();
    EXPECT_EQ(grid.width, 2);
    EXPECT_EQ(grid.Get(0, 0), CELL_NONE);
    // After Free the old width and height remain, but a resize must give usable cells again.
    grid.Resize(3, 2);
    grid.Set(2, 1, 4);
    EXPECT_EQ(grid.Get(2, 1), 4);
}

TEST(CellGrid, AssignCopiesSizeCellsAndDiagonal)
{
    CellGrid source;
    FillGrid(source, {"12.", "x.4"});
    source.diagonal = 1;
    CellGrid other;
    FillGrid(other, {"..", ".."});
    CellGrid same;
    FillGrid(same, {"...", "..."});
    // other is 2 by 2 and must change size; same already has the source's 3 by 2.
    for (CellGrid* grid : {&other, &same}) {
        grid->Assign(source);
        EXPECT_EQ(grid->width, 3);
        EXPECT_EQ(grid->height, 2);
        EXPECT_EQ(grid->cells, source.cells);
        EXPECT_EQ(grid->diagonal, 1);
    }
}

TEST(CellGrid, ParseRowReadsDigitsDotsAndHoles)
{
    struct Case {
        std::string text;
        std::vector<std::uint8_t> row;
    };
    const Case cases[] = {
        {"1.x", {1, 0, 255, 255, 255}},  {"8.0 9", {8, 0, 255, 255, 255}}, {"5678.1234", {5, 6, 7, 8, 0}},
        {"", {255, 255, 255, 255, 255}}, {"..\n", {0, 0, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        CellGrid grid;
        grid.Resize(5, 2);
        grid.ParseRow(1, c.text);
        // Row 2 lies past a grid 2 rows high, so this text must change no cell.
        grid.ParseRow(2, "11111");
        EXPECT_EQ(std::vector<std::uint8_t>(grid.cells.begin() + 5, grid.cells.end()), c.row) << c.text;
        // Row 0 stays unparsed and adds 5: for "1.x" the total is 5 + 3 = 8.
        EXPECT_EQ(grid.Count(CELL_NONE), 5 + std::int32_t(std::count(c.row.begin(), c.row.end(), CELL_NONE)));
    }
}

TEST(CellGrid, DistanceIsChebyshev)
{
    // max(|3 - 5|, |4 - 1|) = 3.
    EXPECT_EQ(Distance({3, 4}, {5, 1}), 3);
    EXPECT_EQ(Distance({2, 2}, {2, 2}), 0);
    EXPECT_EQ(Distance({2, 2}, {1, 3}), 1);
}
