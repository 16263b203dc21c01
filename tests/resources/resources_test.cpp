// Checks the compiled-in pictures for what the board view and the dialogs rely on.
#include "resources/imageids.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

// Width and height are in pixels at normal density; the double density file must have twice both.
struct Picture {
    int id;
    int width;
    int height;
};

using ImageIds::DIGITS;

// The first five entries are sheets of five by four cells, so their sizes must agree with the
// cells in SKINS below: 24 gives 120 x 96, and 8 gives 40 x 32.
constexpr std::array<Picture, 13> PICTURES = {{
    {ImageIds::SKINS[0], 160, 128},
    {ImageIds::SKINS[1], 160, 128},
    {ImageIds::SKINS[2], 160, 128},
    {ImageIds::SKINS[3], 120, 96},
    {ImageIds::SKINS[4], 40, 32},
    {ImageIds::ABOUT_BOARD, 128, 128},
    {ImageIds::TITLE, 80, 26},
    {ImageIds::EMBLEM, 22, 15},
    {DIGITS[0], 15, 25},
    {DIGITS[1], 23, 22},
    {DIGITS[2], 16, 21},
    {DIGITS[3], 19, 23},
    {ImageIds::PLACEHOLDER, 1, 1},
}};

struct Skin {
    int id;
    int cell;
};

constexpr std::array<Skin, 5> SKINS = {{{ImageIds::SKINS[0], 32},
                                        {ImageIds::SKINS[1], 32},
                                        {ImageIds::SKINS[2], 32},
                                        {ImageIds::SKINS[3], 24},
                                        {ImageIds::SKINS[4], 8}}};
constexpr int COLUMNS = 5;
constexpr int ROWS = 4;
// The order is that of the columns in a sheet, because the values are multiplied by the cell size
// to find a cell.
enum Column { WALL, EMPTY, PIECE, SELECTED, HINT };

// Mean channel differences, 0 to 255: below ALIKE two cells show the same
// picture, above APART a player would tell them apart at a glance.
constexpr double ALIKE = 8.0;
constexpr double APART = 14.0;
// A different scale from the two above: the straight-line distance between mean colours, which can
// reach about 441, from black to white.
constexpr double COLOURS_APART = 60.0;
// A seam between two copies of a wall may be this much rougher than the texture itself.
constexpr double SEAM_ROUGHNESS = 2.0;
// Added to the limit so that a perfectly flat wall, with no roughness of its own, still has some
// room: roughness 0 allows 3 across the edge, and roughness 2 allows 7.
constexpr double SEAM_SLACK = 3.0;

QString resource(int id, int scale)
{
    return QStringLiteral(":/images/%1%2.png").arg(id).arg(scale == 2 ? "@2x" : "");
}

QImage load(int id, int scale)
{
    return QImage(resource(id, scale)).convertToFormat(QImage::Format_ARGB32);
}

// Averages the three colour channels and ignores alpha, so a change of 30 in red alone counts as
// 10.
double channelDifference(QRgb a, QRgb b)
{
    return (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b))) / 3.0;
}

// Mean difference of two equally sized regions of an image.
double difference(const QImage& image, const QRect& first, const QRect& second)
{
    // Both regions must lie inside the image and the first must not be empty: its size sets the
    // loops and the divisor.
    double sum = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x)
            sum += channelDifference(image.pixel(first.topLeft() + QPoint(x, y)),
                                     image.pixel(second.topLeft() + QPoint(x, y)));
    }
    return sum / (first.width() * first.height());
}

QRect cellRect(int cell, int column, int row)
{
    return QRect(column * cell, row * cell, cell, cell);
}

// The middle of a cell, where a piece sits.
QRect middle(const QRect& cell)
{
    // The thirds are whole numbers, so a cell of 32 loses 10 on each side and keeps 12 x 12, and a
    // cell of 8 keeps 4 x 4.
    return cell.adjusted(cell.width() / 3, cell.height() / 3, -cell.width() / 3, -cell.height() / 3);
}

std::array<double, 3> meanColour(const QImage& image, const QRect& area)
{
    std::array<double, 3> sum = {0, 0, 0};
    // bottom() and right() of a QRect are the last row and column inside it, hence <= here.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            sum[0] += qRed(p);
            sum[1] += qGreen(p);
            sum[2] += qBlue(p);
        }
    }
    for (double& channel : sum)
        channel /= area.width() * area.height();
    return sum;
}

double colourDistance(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// Mean difference between neighbouring pixel lines of a cell, and across the
// cell's own edge as if two copies were laid side by side.
struct Seam {
    // The mean over the neighbouring pairs within the cell; across holds the single pair made of
    // its last and first lines.
    double inside;
    double across;
};

Seam horizontalSeam(const QImage& image, const QRect& cell)
{
    Seam seam{0, 0};
    for (int x = 0; x < cell.width(); ++x) {
        // Wraps the last column round to the first, as when a second copy stands to the right; in
        // a cell of 32, column 31 is compared with column 0.
        const int next = (x + 1) % cell.width();
        double line = 0;
        for (int y = 0; y < cell.height(); ++y)
            line += channelDifference(image.pixel(cell.left() + x, cell.top() + y),
                                      image.pixel(cell.left() + next, cell.top() + y));
        (next == 0 ? seam.across : seam.inside) += line / cell.height();
    }
    // A cell of 32 columns has 31 inner pairs but one wrapped pair, so across is already a mean.
    // The cell must be at least two pixels wide.
    seam.inside /= cell.width() - 1;
    return seam;
}

// Swaps x and y, so that horizontalSeam run on the result measures the joint between a cell and
// its copy below.
QImage transposed(const QImage& image)
{
    return image.transformed(QTransform(0, 1, 1, 0, 0, 0));
}

TEST(ResourceTest, EveryPictureHasItsSizeAndTwiceThatAtDoubleDensity)
{
    for (const Picture& picture : PICTURES) {
        for (const int scale : {1, 2}) {
            SCOPED_TRACE(resource(picture.id, scale).toStdString());
            const QPixmap pixmap(resource(picture.id, scale));
            ASSERT_FALSE(pixmap.isNull());
            // QPixmap's size() counts real pixels, not pixels divided by the density, so the
            // doubled size is what is expected.
            EXPECT_EQ(pixmap.size(), QSize(picture.width, picture.height) * scale);
        }
    }
    const QPixmap icon(resource(ImageIds::WINDOW_ICON, 1));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.width(), icon.height());
}

TEST(ResourceTest, SkinSheetsAreFiveKindsByFourPlayers)
{
    for (const Skin& skin : SKINS) {
        for (const int scale : {1, 2}) {
            SCOPED_TRACE(resource(skin.id, scale).toStdString());
            const QImage sheet = load(skin.id, scale);
            const int cell = skin.cell * scale;
            // Stops before any cell is read, since a smaller sheet would put the cells below
            // outside the image.
            ASSERT_EQ(sheet.size(), QSize(COLUMNS * cell, ROWS * cell));
            const auto at = [&](int column, int row) { return cellRect(cell, column, row); };
            for (int row = 0; row < ROWS; ++row) {
                SCOPED_TRACE(row);
                // Walls and empty cells belong to no player, so every row must repeat those of row
                // 0.
                EXPECT_LT(difference(sheet, at(WALL, row), at(WALL, 0)), ALIKE);
                EXPECT_LT(difference(sheet, at(EMPTY, row), at(EMPTY, 0)), ALIKE);
                // Just the middles are compared, because the ground around a piece would water
                // down the mean.
                EXPECT_GT(difference(sheet, middle(at(PIECE, row)), middle(at(EMPTY, row))), APART);
                // Selection and hint are measured over the whole cell, where a mark that covers
                // part of it gives a lower mean; hence half the limit, 7 instead of 14.
                EXPECT_GT(difference(sheet, at(SELECTED, row), at(PIECE, row)), APART / 2);
                EXPECT_GT(difference(sheet, at(HINT, row), at(EMPTY, row)), APART / 2);
                EXPECT_GT(difference(sheet, middle(at(HINT, row)), middle(at(PIECE, row))), APART);
                // Looking just at earlier rows visits each pair of players once, six pairs for
                // four rows.
                for (int other = 0; other < row; ++other) {
                    EXPECT_GT(colourDistance(meanColour(sheet, middle(at(PIECE, row))),
                                             meanColour(sheet, middle(at(PIECE, other)))),
                              COLOURS_APART)
                        << "pieces of rows " << other << " and " << row;
                }
            }
        }
    }
}

TEST(ResourceTest, WallsJoinWithoutSeams)
{
    for (const Skin& skin : SKINS) {
        for (const int scale : {1, 2}) {
            SCOPED_TRACE(resource(skin.id, scale).toStdString());
            const QImage sheet = load(skin.id, scale);
            // Row 0 stands for the other rows, which the sheet test holds close to it. This cell
            // lies in the top left corner, so the same rectangle also finds it in the transposed
            // sheet.
            const QRect wall = cellRect(skin.cell * scale, WALL, 0);
            for (const Seam& seam : {horizontalSeam(sheet, wall), horizontalSeam(transposed(sheet), wall)})
                EXPECT_LE(seam.across, seam.inside * SEAM_ROUGHNESS + SEAM_SLACK);
        }
    }
}

TEST(ResourceTest, PlayerDigitsAreRedOnLightGreyInSixteenColours)
{
    for (const int id : DIGITS) {
        for (const int scale : {1, 2}) {
            SCOPED_TRACE(resource(id, scale).toStdString());
            const QImage digit = load(id, scale);
            QSet<QRgb> colours;
            bool inked = false;
            for (int y = 0; y < digit.height(); ++y) {
                for (int x = 0; x < digit.width(); ++x) {
                    const QRgb p = digit.pixel(x, y);
                    // A QRgb includes alpha, so the same colour at two opacities counts as two of
                    // the sixteen.
                    colours.insert(p);
                    inked = inked || (qRed(p) > 150 && qGreen(p) < 60 && qBlue(p) < 60);
                }
            }
            EXPECT_LE(colours.size(), 16);
            EXPECT_TRUE(inked);
            // The corner pixel stands for the ground, so a digit must not reach into it.
            const QRgb ground = digit.pixel(0, 0);
            EXPECT_GT(qGray(ground), 200);
            // Keeps the ground from being tinted towards red or yellow; grey has equal channels
            // and gives 0.
            EXPECT_LT(qRed(ground) - qBlue(ground), 12);
        }
    }
}

TEST(ResourceTest, TitleIsRedOnATransparentGround)
{
    for (const int scale : {1, 2}) {
        const QImage title = load(ImageIds::TITLE, scale);
        EXPECT_EQ(qAlpha(title.pixel(0, 0)), 0);
        // At 80 x 26 the middle is 28 x 10 pixels. The mean takes in whatever lies between the
        // letters too, so it asks for a lead of red over green and not for a pure red.
        const std::array<double, 3> ink = meanColour(title, middle(title.rect()));
        EXPECT_GT(ink[0], ink[1] + 40);
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    // QPixmap needs a QGuiApplication, so it is created before the tests run and lives until they
    // end; this is why the tests have their own main.
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
