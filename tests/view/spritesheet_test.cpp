/*
 * Checks how a sprite sheet is cut into cells, which cell stands for a kind and value, and what
 * drawing a cell copies. Request turns a square, kind and value into a pixel position and a sheet
 * cell, and Draw copies that cell through a painter and can mark the owner widget for repaint.
 * Most sheets are synthetic, so a wrong cell or an offset shows in the pixels; the skin tests load
 * the real pictures. Sheets that cannot be used must leave the former cells in place.
 */
#include "testsheet.h"
#include "view/spritesheet.h"

#include "engine/cgame.h"
#include "platform/images.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

constexpr int CELL = 32;

// The kind and value asked for, then the sheet cell expected.
struct SelectionCase {
    std::int32_t kind;
    std::int32_t value;
    std::int32_t column;
    std::int32_t row;
};

class SpriteSelectionTest : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(SpriteSelectionTest, PicksTheCellForKindAndValue)
{
    SpriteSheet sprites;
    // Cells wider than high, so that swapping width and height shows: square (3, 2) starts at (72,
    // 32).
    ASSERT_TRUE(sprites.TakeSheet(MakeTestSheet(24, 16), 5, 4));
    const DrawRequest request = sprites.Request({3, 2}, GetParam().kind, GetParam().value);
    EXPECT_EQ(request.x, 3 * 24);
    EXPECT_EQ(request.y, 2 * 16);
    EXPECT_EQ(request.column, GetParam().column);
    EXPECT_EQ(request.row, GetParam().row);
}

constexpr std::int32_t NEUTRAL_ROW = 4;  // the row below a skin's four player rows

// Values 1 to 4 pick the row value - 1 in the kind's column, so a hint for 4 is column 4, row 3.
// Value 0 gives column 1, row 0 whatever the kind, and -1 or 255 gives the first cell. Values from
// 5 up belong to no player and share the neutral row.
INSTANTIATE_TEST_SUITE_P(Rule, SpriteSelectionTest,
                         ::testing::Values(SelectionCase{KIND_SELECTED, 255, 0, 0}, SelectionCase{KIND_HINT, 255, 0, 0},
                                           SelectionCase{KIND_PIECE, -1, 0, 0}, SelectionCase{KIND_NO_SQUARE, -1, 0, 0},
                                           SelectionCase{KIND_SELECTED, 0, 1, 0},
                                           SelectionCase{KIND_NO_SQUARE, 0, 1, 0}, SelectionCase{KIND_PIECE, 1, 2, 0},
                                           SelectionCase{KIND_SELECTED, 2, 3, 1}, SelectionCase{KIND_HINT, 4, 4, 3},
                                           SelectionCase{KIND_EMPTY, 3, 1, 2},
                                           SelectionCase{KIND_PIECE, 5, 0, NEUTRAL_ROW},
                                           SelectionCase{KIND_HINT, 8, 0, NEUTRAL_ROW}));

// Remembers what it was asked to repaint.
class RepaintRecorder : public QWidget {
public:
    // The union of all repainted areas since it was last cleared.
    QRegion repainted;

protected:
    void paintEvent(QPaintEvent* event) override { repainted += event->region(); }
};

class SpriteDrawTest : public ::testing::Test {
protected:
    RepaintRecorder owner;
    SpriteSheet sprites;
    QPixmap picture = MakeTestSheet(CELL, CELL);
    QImage target = QImage(200, 200, QImage::Format_RGB32);

    void SetUp() override
    {
        owner.resize(200, 200);
        owner.show();
        // Showing the window causes paints of its own. They are waited for and then cleared, so
        // that what is recorded later comes from Draw alone.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
        QApplication::processEvents();
        owner.repainted = QRegion();
        sprites.SetOwner(&owner);
        ASSERT_TRUE(sprites.TakeSheet(picture, 5, 4));
        // No pixel of the test sheet is white, as its red is at most 19 * 11 = 209, so white means
        // untouched.
        target.fill(Qt::white);
    }

    // The painter lives only for this call, so the target can be read as soon as it returns.
    void Draw(const DrawRequest& request, bool invalidate)
    {
        QPainter painter(&target);
        sprites.Draw(painter, request, invalidate);
    }
};

TEST_F(SpriteDrawTest, CopiesExactlyOneCellAndMarksExactlyItForRepaint)
{
    // The request gives the row before the column: 3, 2 is row 3, column 2.
    Draw({40, 50, 3, 2}, true);
    // A repaint request is only queued; the paint event arrives when events are processed.
    QApplication::processEvents();

    EXPECT_EQ(Region(target, QRect(40, 50, CELL, CELL)), SheetCell(picture, 2, 3, CELL, CELL));
    // The neighbours to the left, right and below stay white: the cell covers x from 40 to 71 and
    // y from 50 to 81.
    EXPECT_EQ(target.pixel(39, 50), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(40 + CELL, 50 + CELL - 1), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(40, 50 + CELL), qRgb(255, 255, 255));
    EXPECT_EQ(owner.repainted, QRegion(40, 50, CELL, CELL));
}

TEST_F(SpriteDrawTest, WithoutInvalidateChangesOnlyTheTarget)
{
    Draw({0, 0, 1, 4}, false);
    QApplication::processEvents();

    EXPECT_EQ(Region(target, QRect(0, 0, CELL, CELL)), SheetCell(picture, 4, 1, CELL, CELL));
    EXPECT_TRUE(owner.repainted.isEmpty());
}

// Blending this half-transparent colour onto white would give about (132, 137, 142) instead of
// (10, 20, 30). The tolerance of 2 allows for rounding when alpha is premultiplied.
TEST_F(SpriteDrawTest, CopiesATranslucentSheetPlainlyWithoutBlendingIntoTheTarget)
{
    QImage translucent(5 * CELL, 4 * CELL, QImage::Format_ARGB32);
    translucent.fill(qRgba(10, 20, 30, 128));
    ASSERT_TRUE(sprites.TakeSheet(QPixmap::fromImage(translucent), 5, 4));
    Draw({0, 0, 0, 0}, false);
    const QRgb copied = target.pixel(5, 5);
    EXPECT_NEAR(qRed(copied), 10, 2);
    EXPECT_NEAR(qGreen(copied), 20, 2);
    EXPECT_NEAR(qBlue(copied), 30, 2);
}

TEST(SpriteSheetTest, CellSizesAreNeverZero)
{
    SpriteSheet sprites;
    EXPECT_GT(sprites.cellWidth, 0);
    EXPECT_GT(sprites.cellHeight, 0);

    EXPECT_FALSE(sprites.TakeSheet(QPixmap(), 5, 4));
    // The picture is 4 by 3 pixels, and 4 / 5 and 3 / 4 are both 0, so its cells would be empty.
    EXPECT_FALSE(sprites.TakeSheet(MakeTestSheet(1, 1, 4, 3), 5, 4));  // narrower than the grid
    EXPECT_FALSE(sprites.LoadSheet(99999, 5, 4));
    EXPECT_GT(sprites.cellWidth, 0);
    EXPECT_GT(sprites.cellHeight, 0);

    ASSERT_TRUE(sprites.TakeSheet(MakeTestSheet(24, 24), 5, 4));
    // With a usable sheet in place, a failed load keeps that sheet's cell size.
    EXPECT_FALSE(sprites.LoadSheet(99999, 5, 4));
    EXPECT_EQ(sprites.cellWidth, 24);
    EXPECT_EQ(sprites.cellHeight, 24);
}

TEST(SpriteSheetTest, APictureOffTheGridTruncatesItsCellsAndNeverDrawsTheLeftover)
{
    // 163 / 5 and 130 / 4 both give 32, with 3 and 2 pixels left over. Blue fills the 160 by 128
    // pixels of whole cells and red marks the rest, so the last corner of the last cell turns red
    // if cells are stretched or shifted.
    QImage odd(163, 130, QImage::Format_RGB32);
    odd.fill(Qt::red);
    QPainter(&odd).fillRect(0, 0, 160, 128, Qt::blue);

    SpriteSheet sprites;
    ASSERT_TRUE(sprites.TakeSheet(QPixmap::fromImage(odd), 5, 4));
    EXPECT_EQ(sprites.cellWidth, 32);
    EXPECT_EQ(sprites.cellHeight, 32);

    QImage target(CELL, CELL, QImage::Format_RGB32);
    QPainter painter(&target);
    sprites.Draw(painter, {0, 0, 3, 4}, false);
    painter.end();
    EXPECT_EQ(target.pixel(CELL - 1, CELL - 1), QColor(Qt::blue).rgb());
}

TEST(SpriteSheetTest, ASkinIndexOutsideTheSkinsKeepsTheSkinInUse)
{
    SpriteSheet sprites;
    const QPixmap picture = MakeTestSheet(24, 24);
    ASSERT_TRUE(sprites.TakeSheet(picture, 5, 4));
    // Set by hand because the sheet did not come from a skin; it lets the loop see whether a
    // refused index is stored.
    sprites.skinIndex = 3;

    for (int index : {-1, 6, 255}) {
        EXPECT_FALSE(sprites.LoadSkin(index));
        EXPECT_EQ(sprites.skinIndex, 3);
        EXPECT_EQ(sprites.cellWidth, 24);
    }
    QImage target(24, 24, QImage::Format_RGB32);
    QPainter painter(&target);
    // Drawing shows that the old picture is still in use, beyond its index and cell size.
    sprites.Draw(painter, {0, 0, 2, 1}, false);
    painter.end();
    EXPECT_EQ(Region(target, target.rect()), SheetCell(picture, 1, 2, 24, 24));
}

TEST(SpriteSheetTest, APieceOfNoPlayerIsTheFirstPlayersPieceInGreyOnItsSquare)
{
    // An empty square in one colour; the first player's piece is a red disc on it.
    QImage picture(5 * CELL, 4 * CELL, QImage::Format_RGB32);
    picture.fill(qRgb(120, 60, 200));
    QPainter draw(&picture);
    draw.setPen(Qt::NoPen);
    draw.setBrush(QColor(230, 30, 30));
    // The disc lies in column 2, row 0, centred at (16, 16) within its cell.
    draw.drawEllipse(QRect(2 * CELL + 8, 8, 16, 16));
    draw.end();

    SpriteSheet sprites;
    ASSERT_TRUE(sprites.TakeSheet(QPixmap::fromImage(picture), 5, 4));
    QImage target(CELL, CELL, QImage::Format_RGB32);
    QPainter painter(&target);
    // Value 7 belongs to no player, so the request names the neutral row, which the picture itself
    // does not have.
    sprites.Draw(painter, sprites.Request({0, 0}, KIND_PIECE, 7), false);
    painter.end();

    // The disc turns grey, (230 * 11 + 30 * 16 + 30 * 5) / 32 = 98, while (1, 1) lies outside it
    // and keeps the square's colour.
    const int grey = qGray(qRgb(230, 30, 30));
    EXPECT_EQ(target.pixel(16, 16), qRgb(grey, grey, grey));
    EXPECT_EQ(target.pixel(1, 1), qRgb(120, 60, 200));
}

TEST(SpriteSheetTest, ADoubleSizePictureKeepsLogicalCellsAndCopiesEveryDevicePixel)
{
    QPixmap doubleSize = MakeTestSheet(2 * CELL, 2 * CELL);
    doubleSize.setDevicePixelRatio(2);
    SpriteSheet sprites;
    ASSERT_TRUE(sprites.TakeSheet(doubleSize, 5, 4));
    EXPECT_EQ(sprites.cellWidth, CELL);
    EXPECT_EQ(sprites.Scale(), 2);

    // 128 device pixels a side at ratio 2 make 64 logical ones, so square (1, 0) covers device
    // pixels 64 to 127 across. The hint for 2 must fill it from the 64-pixel cell at column 4, row
    // 1, without scaling.
    QImage target(4 * CELL, 4 * CELL, QImage::Format_RGB32);
    target.setDevicePixelRatio(2);
    target.fill(Qt::white);
    QPainter painter(&target);
    sprites.Draw(painter, sprites.Request({1, 0}, KIND_HINT, 2), false);
    painter.end();

    EXPECT_EQ(Region(target, QRect(CELL, 0, CELL, CELL)), SheetCell(doubleSize, 4, 1, 2 * CELL, 2 * CELL));
}

struct SkinCase {
    int index;
    int imageId;
    int cellSize;
};

class SkinTest : public ::testing::TestWithParam<SkinCase> {};

TEST_P(SkinTest, LoadsTheSkinsPictureCutIntoFiveByFourCells)
{
    SpriteSheet sprites;
    EXPECT_TRUE(sprites.LoadSkin(GetParam().index));
    EXPECT_EQ(SpriteSheet::SkinBitmapIds[GetParam().index], GetParam().imageId);
    EXPECT_EQ(sprites.skinIndex, GetParam().index);
    EXPECT_EQ(sprites.cellWidth, GetParam().cellSize);
    EXPECT_EQ(sprites.cellHeight, GetParam().cellSize);
    // The picture must be exactly five by four cells, with nothing left over: cells of 8 pixels
    // need 40 by 32.
    EXPECT_EQ(LoadImageById(GetParam().imageId).size(), QSize(5, 4) * GetParam().cellSize);
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinTest,
                         ::testing::Values(SkinCase{0, 135, 32}, SkinCase{1, 136, 32}, SkinCase{2, 137, 32},
                                           SkinCase{3, 138, 24}, SkinCase{4, 139, 8}));

}  // namespace
