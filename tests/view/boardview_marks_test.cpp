/*
 * Checks the marks drawn on the squares by comparing back buffers with and without them: the frame
 * of the last move, the flags on unfilled targets and the ring on a suggested destination. The
 * fixture loads a skin's picture at scale 1 or 2 and makes one move, so player 2 is next. The
 * tests then switch a mark on and count the pixels that plainly changed, per square and per part
 * of a square; for the toggles, switching off must restore the picture exactly. The last test
 * covers undo and redo while a move is still being drawn.
 */
#include "testsheet.h"
#include "view/cboardview.h"

#include "platform/images.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {

// Two humans; player 1 has a piece on a target of player 2 at (0,0).
const char* const CORNERS = R"(Corners
4
3
2
2
start
11..
....
..22
target
22..
....
..11
)";

// Pixels whose channels differ by more than this in sum count as changed: a
// mark must stand out, while the rounding of different machines stays below.
constexpr int CHANGED = 60;

using Squares = std::set<std::pair<int, int>>;

std::string WriteCorners(const QTemporaryDir& folder)
{
    const QString path = folder.filePath(QStringLiteral("corners.map"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(CORNERS);
    return path.toStdString();
}

// How many device pixels of the logical rectangle differ between two buffers.
int Changed(const QImage& a, const QImage& b, const QRect& logical)
{
    // Region cuts the logical rectangle out in device pixels, so at scale 2 a square has four
    // times as many to count.
    const QImage first = Region(a, logical);
    const QImage second = Region(b, logical);
    int changed = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QRgb p = first.pixel(x, y);
            const QRgb q = second.pixel(x, y);
            changed += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) >
                       CHANGED;
        }
    }
    return changed;
}

struct SheetCase {
    int skin;
    int scale;
};

// The skin's own picture, at the scale of the case, on a board where player 1
// has moved (1,0) to (2,1).
class BoardMarksTest : public ::testing::TestWithParam<SheetCase> {
protected:
    QTemporaryDir folder;
    QWidget parent;
    CBoardView view;
    int cell = 0;

    void SetUp() override
    {
        parent.resize(300, 200);
        ASSERT_TRUE(view.Create(2, 2, &parent));
        view.settings.playerKinds = {0, 0, 0, 0};
        ASSERT_TRUE(view.LoadMap(WriteCorners(folder)));
        const int id = SpriteSheet::SkinBitmapIds[std::size_t(GetParam().skin)];
        ASSERT_TRUE(view.sprites.TakeSheet(GetParam().scale == 2 ? LoadImageById2x(id) : LoadImageById(id), 5, 4));
        ASSERT_EQ(view.sprites.Scale(), GetParam().scale);
        view.ResizeToBoard();
        cell = view.sprites.cellWidth;
        ASSERT_TRUE(view.OnCellClicked({1, 0}));
        ASSERT_TRUE(view.OnCellClicked({2, 1}));
    }

    QRect Square(int x, int y) const { return {x * cell, y * cell, cell, cell}; }

    // The squares in which `marked` differs from `plain`.
    Squares ChangedSquares(const QImage& marked, const QImage& plain) const
    {
        Squares squares;
        for (int y = 0; y < view.board.height; ++y) {
            for (int x = 0; x < view.board.width; ++x)
                if (Changed(marked, plain, Square(x, y)) > 0)
                    squares.insert({x, y});
        }
        return squares;
    }
};

}  // namespace

TEST_P(BoardMarksTest, TheLastMoveIsFramedAndOnlyThere)
{
    const QImage plain = view.BackBuffer();
    // The toggles return the new state, 1 for on and 0 for off.
    ASSERT_EQ(view.ToggleLastMove(), 1);
    const QImage marked = view.BackBuffer();
    EXPECT_EQ(ChangedSquares(marked, plain), (Squares{{1, 0}, {2, 1}}));
    for (const QRect square : {Square(1, 0), Square(2, 1)}) {
        // The band is 4 pixels for a cell of 32, and more than 16 of its 128 pixels must change.
        const int band = std::max(2, cell / 8);
        // Along every edge, and nowhere in the middle.
        EXPECT_GT(Changed(marked, plain, QRect(square.topLeft(), QSize(cell, band))), cell / 2);
        EXPECT_GT(Changed(marked, plain, QRect(square.topLeft(), QSize(band, cell))), cell / 2);
        // QRect's bottomLeft is in the last row inside the square: for rows 32 to 63 and a band of
        // 4, the band starts at 63 - 3 = 60.
        EXPECT_GT(Changed(marked, plain, QRect(square.bottomLeft() - QPoint(0, band - 1), QSize(cell, band))),
                  cell / 2);
        // The middle half each way, 16 by 16 for a cell of 32.
        EXPECT_EQ(Changed(marked, plain, square.adjusted(cell / 4, cell / 4, -cell / 4, -cell / 4)), 0);
    }
    ASSERT_EQ(view.ToggleLastMove(), 0);
    EXPECT_EQ(view.BackBuffer(), plain);
}

TEST_P(BoardMarksTest, UnfilledTargetsCarryACornerFlagAndOnlyThey)
{
    const QImage plain = view.BackBuffer();
    ASSERT_EQ(view.ToggleTargets(), 1);
    // Player 1's piece on (0, 0) does not fill that target, because the target belongs to player
    // 2.
    const QImage marked = view.BackBuffer();
    // Player 2's targets (0,0) and (1,0), player 1's (2,2) and (3,2), all unfilled.
    EXPECT_EQ(ChangedSquares(marked, plain), (Squares{{0, 0}, {1, 0}, {2, 2}, {3, 2}}));
    for (const QRect square : {Square(0, 0), Square(1, 0), Square(2, 2), Square(3, 2)}) {
        // In the corner, clear of the middle where pieces and move hints are.
        const int corner = (2 * cell + 2) / 3;
        // Two thirds of the square, rounded up: a cell of 32 gives 66 / 3 = 22.
        const QRect topLeft(square.topLeft(), QSize(corner, corner));
        EXPECT_GT(Changed(marked, plain, topLeft), 0);
        // Equal counts mean that no pixel outside the corner changed plainly.
        EXPECT_EQ(Changed(marked, plain, square) - Changed(marked, plain, topLeft), 0);
        // Checked apart because the corner reaches over it: for a cell of 32 this is the box from
        // 12 to 19, inside the corner's 0 to 21.
        const int middle = 3 * cell / 8;
        EXPECT_EQ(Changed(marked, plain, square.adjusted(middle, middle, -middle, -middle)), 0);
    }
    ASSERT_EQ(view.ToggleTargets(), 0);
    EXPECT_EQ(view.BackBuffer(), plain);
}

TEST_P(BoardMarksTest, TheSuggestedDestinationIsRingedUntilAClick)
{
    ASSERT_TRUE(view.SuggestMove());
    const QImage ringed = view.BackBuffer();
    const CellPos selected = view.selectedPos;
    // Selecting the same piece again draws the same selection, without the ring.
    ASSERT_TRUE(view.OnCellClicked(selected));
    const QImage plain = view.BackBuffer();
    const Squares changed = ChangedSquares(ringed, plain);
    // Has to stop the test on failure, as begin() of an empty set may not be dereferenced below.
    ASSERT_EQ(changed.size(), 1u);
    const QRect square = Square(changed.begin()->first, changed.begin()->second);
    // The ring must leave the corners alone: 5 pixels each way for a cell of 32. QRect's right and
    // bottom are the last pixels inside, hence the corner - 1 in the offsets.
    const int corner = cell / 6;
    EXPECT_GT(Changed(ringed, plain, square), cell / 2);
    for (const QPoint at :
         {square.topLeft(), square.topRight() - QPoint(corner - 1, 0), square.bottomLeft() - QPoint(0, corner - 1),
          square.bottomRight() - QPoint(corner - 1, corner - 1)})
        EXPECT_EQ(Changed(ringed, plain, QRect(at, QSize(corner, corner))), 0);
    // The suggestion is shown but not played, so its destination is still empty on the board.
    EXPECT_EQ(view.board.Get(changed.begin()->first, changed.begin()->second), CELL_EMPTY);
}

INSTANTIATE_TEST_SUITE_P(Skins, BoardMarksTest,
                         ::testing::Values(SheetCase{0, 1}, SheetCase{1, 1}, SheetCase{2, 1}, SheetCase{3, 1},
                                           SheetCase{4, 1}, SheetCase{0, 2}, SheetCase{1, 2}, SheetCase{2, 2},
                                           SheetCase{3, 2}, SheetCase{4, 2}),
                         [](const ::testing::TestParamInfo<SheetCase>& test) {
                             return "Skin" + std::to_string(test.param.skin) + "Scale" +
                                    std::to_string(test.param.scale);
                         });

namespace {

TEST(BoardMarksQueueTest, UndoAndRedoDrawTheBoardAtOnceWithNothingLeftInTheQueue)
{
    QTemporaryDir folder;
    QWidget parent;
    CBoardView view;
    ASSERT_TRUE(view.Create(2, 2, &parent));
    // Player 2 is a computer, but the test sends no tick, so the human's move is the one to undo.
    view.settings.playerKinds = {0, 1, 1, 1};
    view.settings.showPath = 1;
    const std::string path = WriteCorners(folder);
    ASSERT_TRUE(view.LoadMap(path));
    const QImage start = view.BackBuffer();

    ASSERT_TRUE(view.OnCellClicked({1, 0}));
    ASSERT_TRUE(view.OnCellClicked({2, 1}));
    // Undo must find squares still waiting, or the empty queue after it would prove nothing.
    ASSERT_GT(view.QueueLength(), 0);
    ASSERT_TRUE(view.Undo());
    EXPECT_EQ(view.QueueLength(), 0);
    EXPECT_EQ(view.BackBuffer(), start);

    ASSERT_TRUE(view.Redo());
    EXPECT_EQ(view.QueueLength(), 0);
    // Gives a reference picture: a second view with the same settings takes over the board's cells
    // and draws them afresh, so anything left over from the move's animation in the first would
    // differ.
    CBoardView fresh;
    ASSERT_TRUE(fresh.Create(2, 2, &parent));
    fresh.settings = view.settings;
    ASSERT_TRUE(fresh.LoadMap(path));
    fresh.board.Assign(view.board);
    fresh.RedrawAll();
    EXPECT_EQ(view.BackBuffer(), fresh.BackBuffer());
}

}  // namespace
