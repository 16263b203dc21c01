// The picture check passes the rounding another processor gives and fails
// every change a player could see or a build would notice.
#include "picturecheck.h"

#include "resources/imageids.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

constexpr int SKIN = ImageIds::SKINS[0];
constexpr int OTHER_SKIN = ImageIds::SKINS[1];
constexpr int TITLE = ImageIds::TITLE;
constexpr int CELL = 32;  // the skin's cell at normal density
// The values are column numbers in a sheet and start at 1 because column 0 holds the walls.
enum Column { EMPTY = 1, PIECE = 2 };

// Unpremultiplied ARGB lets the helpers below write a channel value and have it stored exactly as
// given.
QImage committed(int id)
{
    return QImage(QStringLiteral(":/images/%1.png").arg(id)).convertToFormat(QImage::Format_ARGB32);
}

// A picture's file as the generator names it.
QString pictureFile(int id)
{
    return QStringLiteral("images/%1.png").arg(id);
}

QRect cell(int column, int row)
{
    return QRect(column * CELL, row * CELL, CELL, CELL);
}

// Moves one channel of `count` pixels spread over the picture by `levels`.
QImage nudged(QImage image, int count, int levels)
{
    // Index i of count lands on pixel i * pixels / count, so the positions are distinct while
    // count is no more than pixels. For 13 of 20480, i = 1 gives 1575, which is x 135, y 9 in a
    // sheet 160 wide. The product is taken in long long so that it can't overflow an int.
    const int pixels = image.width() * image.height();
    for (int i = 0; i < count; ++i) {
        const int at = static_cast<int>(static_cast<long long>(i) * pixels / count);
        const QPoint p(at % image.width(), at / image.width());
        const QRgb c = image.pixel(p);
        // Steps down where stepping up would pass 255, so the channel moves by exactly the asked
        // amount: 254 with 3 levels becomes 251. Clamping would make the change smaller than the
        // case claims.
        const int red = qRed(c) + levels <= 255 ? qRed(c) + levels : qRed(c) - levels;
        image.setPixel(p, qRgba(red, qGreen(c), qBlue(c), qAlpha(c)));
    }
    return image;
}

// Channels already at 255 stay as they are, so pure white pixels don't count as changed.
QImage brighter(QImage image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            image.setPixel(x, y,
                           qRgba(std::min(qRed(c) + 1, 255), std::min(qGreen(c) + 1, 255), std::min(qBlue(c) + 1, 255),
                                 qAlpha(c)));
        }
    }
    return image;
}

// Red and blue swapped in one cell.
QImage recoloured(QImage image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            image.setPixel(x, y, qRgba(qBlue(c), qGreen(c), qRed(c), qAlpha(c)));
        }
    }
    return image;
}

QImage pasted(QImage image, const QImage& part, QPoint at)
{
    QPainter painter(&image);
    // Source mode replaces the pixels under the part, alpha included; the default mode would blend
    // the part over what is there.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(at, part);
    return image;
}

// The name becomes part of the test's name, so it must be unique and hold just letters, digits and
// underscores.
struct Alteration {
    const char* name;
    int id;
    std::function<QImage(const QImage&)> alter;
    bool passes;
};

class PictureAlterations : public testing::TestWithParam<Alteration> {};

TEST_P(PictureAlterations, PassOnlyRounding)
{
    const QImage original = committed(GetParam().id);
    // Two null images have equal sizes and no pixels to differ, so compare would pass them;
    // without this check a lost resource could look like a match.
    ASSERT_FALSE(original.isNull());
    const QString fault = PictureCheck::compare(original, GetParam().alter(original));
    EXPECT_EQ(fault.isEmpty(), GetParam().passes) << fault.toStdString();
}

// The cases sit on both sides of each limit. For the sheet of 20480 pixels, a hundredth is 204,
// moved by 2 levels: exactly at both limits, so it passes. A fiftieth is 409, too many even at one
// level, and a single pixel moved by 3 fails on the level alone. When the tolerance in
// PictureCheck changes, these cases must change with it.
INSTANTIATE_TEST_SUITE_P(
    Committed, PictureAlterations,
    testing::Values(
        Alteration{"Unchanged", SKIN, [](const QImage& p) { return p; }, true},
        Alteration{"OneLevelInThirteenPixels", SKIN, [](const QImage& p) { return nudged(p, 13, 1); }, true},
        Alteration{"OneLevelInAFewPixelsOfTheTitle", TITLE, [](const QImage& p) { return nudged(p, 4, 1); }, true},
        Alteration{"TwoLevelsInOnePixelOfAHundred", SKIN,
                   [](const QImage& p) { return nudged(p, p.width() * p.height() / 100, 2); }, true},
        Alteration{"ThreeLevelsInOnePixel", SKIN, [](const QImage& p) { return nudged(p, 1, 3); }, false},
        Alteration{"OneLevelInTwoPixelsOfAHundred", SKIN,
                   [](const QImage& p) { return nudged(p, p.width() * p.height() / 50, 1); }, false},
        Alteration{"WholeSheetOneLevelBrighter", SKIN, brighter, false},
        Alteration{"OnePieceRecoloured", SKIN, [](const QImage& p) { return recoloured(p, cell(PIECE, 0)); }, false},
        Alteration{
            "OnePieceMovedOnePixel", SKIN,
            [](const QImage& p) { return pasted(p, p.copy(cell(PIECE, 1)), cell(PIECE, 1).topLeft() + QPoint(1, 0)); },
            false},
        Alteration{"OnePieceMissing", SKIN,
                   [](const QImage& p) { return pasted(p, p.copy(cell(EMPTY, 2)), cell(PIECE, 2).topLeft()); }, false},
        Alteration{"OnePixelNarrower", SKIN, [](const QImage& p) { return p.copy(0, 0, p.width() - 1, p.height()); },
                   false},
        Alteration{"TitleOnAnOpaqueGround", TITLE,
                   [](const QImage& p) {
                       QImage ground(p.size(), QImage::Format_ARGB32);
                       ground.fill(Qt::lightGray);
                       // Default blending lets the grey show through where the title is
                       // transparent, so the alpha there differs from the original's. The
                       // temporary painter ends with this statement, before the image is returned.
                       QPainter(&ground).drawImage(0, 0, p);
                       return ground;
                   },
                   false}),
    [](const auto& test) { return std::string(test.param.name); });

// Two folders laid out as the generator writes them.
class PictureFolders : public testing::Test {
protected:
    void SetUp() override
    {
        // Both roots start out identical, and each test then changes the fresh one. The folders
        // have to exist first, since saving a file doesn't create them.
        for (const QTemporaryDir* root : {&committedRoot, &freshRoot}) {
            QDir(root->path()).mkpath(QStringLiteral("images"));
            QDir(root->path()).mkpath(QStringLiteral("icons"));
            save(*root, pictureFile(SKIN), committed(SKIN));
            save(*root, pictureFile(TITLE), committed(TITLE));
            write(*root, QStringLiteral("icons/tessera.svg"), "<svg/>\n");
        }
    }

    // ASSERT macros need a function that returns void, and a failure leaves just this helper; the
    // calling test goes on.
    static void save(const QTemporaryDir& root, const QString& name, const QImage& image)
    {
        ASSERT_TRUE(image.save(QDir(root.path()).filePath(name)));
    }

    static void write(const QTemporaryDir& root, const QString& name, const QByteArray& text)
    {
        // WriteOnly truncates, so a second write to the same name replaces the text. The file is
        // closed, and so flushed, when it goes out of scope, before faults() reads it.
        QFile file(QDir(root.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QStringList faults() const
    {
        return PictureCheck::compareFolders(committedRoot.path(), freshRoot.path(),
                                            {QStringLiteral("images"), QStringLiteral("icons")});
    }

    // Each test has its own pair of folders, removed with their contents when the fixture is
    // destroyed.
    QTemporaryDir committedRoot;
    QTemporaryDir freshRoot;
};

TEST_F(PictureFolders, PassWithTheSameFilesUpToRounding)
{
    // PNG is lossless, so the 13 nudged pixels come back from disk exactly one level off.
    save(freshRoot, pictureFile(SKIN), nudged(committed(SKIN), 13, 1));
    EXPECT_EQ(faults(), QStringList());
}

TEST_F(PictureFolders, NameEveryMissingExtraOrChangedFile)
{
    QFile::remove(QDir(freshRoot.path()).filePath(pictureFile(TITLE)));
    // The content doesn't matter here: a name found on one side is reported without opening the
    // file.
    save(freshRoot, pictureFile(OTHER_SKIN), committed(SKIN));
    save(freshRoot, pictureFile(SKIN), recoloured(committed(SKIN), cell(PIECE, 3)));
    write(freshRoot, QStringLiteral("icons/tessera.svg"), "<svg />\n");
    // The order is part of what is checked: missing, extra, then changed files by name, where
    // "icons/" sorts before "images/".
    const QStringList found = faults();
    // Must stop the test on a wrong count, since the lines below index up to 3.
    ASSERT_EQ(found.size(), 4) << found.join('\n').toStdString();
    EXPECT_TRUE(found[0].startsWith(pictureFile(TITLE) + QStringLiteral(": committed")));
    EXPECT_TRUE(found[1].startsWith(pictureFile(OTHER_SKIN) + QStringLiteral(": made by the generator")));
    EXPECT_TRUE(found[2].startsWith(QStringLiteral("icons/tessera.svg: its text differs")));
    EXPECT_TRUE(found[3].startsWith(pictureFile(SKIN) + QStringLiteral(": ")));
}

}  // namespace
