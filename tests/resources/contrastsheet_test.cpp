// The contrast skin's sheet: its layout, its players' colours, and shapes that
// differ in grey as well.
#include "resources/contrastpalette.h"
#include "resources/imageids.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

constexpr int CELL = 32;
enum Column { WALL, EMPTY, PIECE, SELECTED, HINT };
constexpr int ROWS = 4;
// Part of a piece cell in the player's own colour, and how close "own" is.
constexpr double COLOURED_SHARE = 0.12;
constexpr int COLOUR_SLACK = 6;
// Share of pixels by which two shapes in grey must differ.
constexpr double SHAPES_APART = 0.06;

QImage Sheet(int scale)
{
    const int id = ImageIds::SKINS[ImageIds::CONTRAST_SKIN];
    return QImage(QStringLiteral(":/images/%1%2.png").arg(id).arg(scale == 2 ? "@2x" : ""))
        .convertToFormat(QImage::Format_RGB32);
}

QImage Cell(const QImage& sheet, int scale, int column, int row)
{
    return sheet.copy(column * CELL * scale, row * CELL * scale, CELL * scale, CELL * scale);
}

double ColouredShare(const QImage& cell, ContrastPalette::Rgb colour)
{
    int count = 0;
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            const QRgb p = cell.pixel(x, y);
            count += std::abs(qRed(p) - colour.red) <= COLOUR_SLACK &&
                     std::abs(qGreen(p) - colour.green) <= COLOUR_SLACK &&
                     std::abs(qBlue(p) - colour.blue) <= COLOUR_SLACK;
        }
    }
    return double(count) / (cell.width() * cell.height());
}

// Pixels whose grey levels lie on either side of the middle in the two cells.
double GreyShapeDifference(const QImage& first, const QImage& second)
{
    constexpr int MIDDLE = 128;
    int count = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            count += (qGray(first.pixel(x, y)) < MIDDLE) != (qGray(second.pixel(x, y)) < MIDDLE);
    return double(count) / (first.width() * first.height());
}

}  // namespace

TEST(ContrastSheet, HoldsFiveKindsByFourPlayersInThePlayersColours)
{
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const QImage sheet = Sheet(scale);
        ASSERT_EQ(sheet.size(), QSize(5 * CELL, ROWS * CELL) * scale);
        for (int row = 0; row < ROWS; ++row) {
            SCOPED_TRACE(row);
            const ContrastPalette::Rgb colour = ContrastPalette::PLAYERS[std::size_t(row)];
            for (const int column : {PIECE, SELECTED, HINT})
                EXPECT_GT(ColouredShare(Cell(sheet, scale, column, row), colour), COLOURED_SHARE / 3) << column;
            EXPECT_GT(ColouredShare(Cell(sheet, scale, PIECE, row), colour), COLOURED_SHARE);
            EXPECT_EQ(ColouredShare(Cell(sheet, scale, EMPTY, row), colour), 0.0);
            EXPECT_EQ(Cell(sheet, scale, EMPTY, row), Cell(sheet, scale, EMPTY, 0));
            EXPECT_EQ(Cell(sheet, scale, WALL, row), Cell(sheet, scale, WALL, 0));
            for (int other = 0; other < row; ++other) {
                for (const int column : {PIECE, SELECTED, HINT})
                    EXPECT_GT(GreyShapeDifference(Cell(sheet, scale, column, row), Cell(sheet, scale, column, other)),
                              SHAPES_APART)
                        << "rows " << other << " and " << row << ", column " << column;
            }
        }
    }
}
