// The board's zoom and the high-contrast skin in the main window. The suite
// runs at pixel ratios 1 and 2 on a screen of 1600 by 1200 logical pixels.
#include "app/cmain.h"
#include "app/commandids.h"
#include "app/panestatusbar.h"
#include "app/settingsstore.h"
#include "app/zoomchoice.h"
#include "dialogs/cfielddlg.h"
#include "maptexts.h"
#include "modaldriver.h"
#include "platform/images.h"
#include "workfolder.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr QSize SCREEN(1600, 1200);
constexpr int CONTRAST = ImageIds::CONTRAST_SKIN;

struct Skin {
    int index;
    int cell;
};

constexpr std::array<Skin, 5> SKINS = {{{0, 32}, {1, 32}, {2, 32}, {3, 24}, {CONTRAST, 32}}};

// 20 by 15 squares: at 300 % of a 32-pixel skin wider than the screen.
std::string LargeMap()
{
    std::string text = "Large\n20\n15\n2\n1\nstart\n1" + std::string(19, '.') + "\n";
    for (int row = 1; row < 14; ++row)
        text += std::string(20, '.') + "\n";
    text += std::string(19, '.') + "2\ntarget\n" + std::string(19, '.') + "2\n";
    for (int row = 1; row < 14; ++row)
        text += std::string(20, '.') + "\n";
    return text + "1" + std::string(19, '.') + "\n";
}

// The device pixels of one logical rectangle of an image.
QImage Pixels(const QImage& image, const QRect& logical)
{
    const int ratio = qRound(image.devicePixelRatio());
    QImage part = image.copy(QRect(logical.topLeft() * ratio, logical.size() * ratio));
    part.setDevicePixelRatio(1);
    return part.convertToFormat(QImage::Format_RGB32);
}

// A sheet cell of a skin's picture at normal or double size, device pixels.
QImage PictureCell(int skin, bool doubleSize, int column, int row)
{
    QImage picture = (doubleSize ? LoadImageById2x(ImageIds::SKINS[std::size_t(skin)])
                                 : LoadImageById(ImageIds::SKINS[std::size_t(skin)]))
                         .toImage()
                         .convertToFormat(QImage::Format_RGB32);
    picture.setDevicePixelRatio(1);
    const QSize cell(picture.width() / 5, picture.height() / 4);
    return picture.copy(QRect(QPoint(column * cell.width(), row * cell.height()), cell));
}

double MeanDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

}  // namespace

class Zoom : public testing::Test {
protected:
    Zoom()
    {
        folder.Write("map/std.map", NARROW_MAP);
        window = std::make_unique<CMain>();
        window->show();
    }

    CBoardView& Board() const { return window->BoardView(); }
    int Ratio() const { return qRound(Board().devicePixelRatioF()); }
    bool Checked(int command) const { return window->Menu().IsChecked(command); }
    bool Enabled(int command) const { return window->Menu().Action(command)->isEnabled(); }
    int StatusHeight() const { return window->StatusBar().sizeHint().height(); }

    WorkFolder folder;
    std::unique_ptr<CMain> window;
};

TEST_F(Zoom, TheScreenIsTheOneTheSuiteIsMeantFor)
{
    EXPECT_EQ(window->screen()->availableGeometry().size(), SCREEN);
    EXPECT_GE(Ratio(), 1);
}

// The window of a fresh start is the game's own, with "100 %" marked and every size offered for a small board.
TEST_F(Zoom, AFreshStartShowsTheBoardAtItsOwnSize)
{
    EXPECT_EQ(Board().sprites.Zoom(), 100);
    EXPECT_EQ(Board().geometry(), QRect(2, 2, 160, 128));
    for (const ZoomChoice& zoom : ZOOMS) {
        EXPECT_EQ(Checked(zoom.command), zoom.percent == 100) << zoom.text;
        EXPECT_TRUE(Enabled(zoom.command)) << zoom.text;
    }
    EXPECT_FALSE(Checked(ID_SKIN_CONTRAST));
}

// Every skin at every size: the view, the client area and its minimum width
// grow by the factor, the menu bar and the status bar keep theirs; a whole
// device factor of one of the two pictures copies its pixels.
TEST_F(Zoom, TheWindowFitsEverySkinAtEverySizeAndWholeFactorsCopyPixels)
{
    window->move(40, 30);
    const int menuHeight = window->height() - window->ClientArea().height();
    for (const Skin& skin : SKINS) {
        for (const ZoomChoice& zoom : ZOOMS) {
            SCOPED_TRACE(testing::Message() << "skin " << skin.index << " at " << zoom.text);
            window->SelectSkin(skin.index);
            window->OnCommand(zoom.command);
            ASSERT_EQ(Board().sprites.Zoom(), zoom.percent);
            const int cell = skin.cell * zoom.percent / 100;
            const int w = 5 * cell;
            const int h = 4 * cell;
            const int minimum = 192 * zoom.percent / 100;
            EXPECT_EQ(Board().geometry(), QRect(2, 2, w, h));
            EXPECT_EQ(Board().SquareRect({4, 3}), QRect(4 * cell, 3 * cell, cell, cell));
            EXPECT_EQ(window->ClientArea().size(), QSize(std::max(w, minimum) + 4, h + StatusHeight() + 4));
            EXPECT_EQ(window->height() - window->ClientArea().height(), menuHeight);
            EXPECT_EQ(window->pos(), QPoint(40, 30));
            EXPECT_EQ(Board().BackBuffer().size(), QSize(w, h) * Ratio());
            EXPECT_TRUE(Checked(zoom.command));
            EXPECT_EQ(Checked(ID_SKIN_CONTRAST), skin.index == CONTRAST);

            // Player 1's piece at (0, 0), drawn plain.
            const QImage shown = Pixels(Board().BackBuffer(), Board().SquareRect({0, 0}));
            const int device = cell * Ratio();
            if (device % (2 * skin.cell) == 0 || device % skin.cell == 0) {
                const bool fromDouble = device % (2 * skin.cell) == 0;
                const QImage source = PictureCell(skin.index, fromDouble, 2, 0);
                EXPECT_EQ(shown, source.scaled(device, device, Qt::IgnoreAspectRatio, Qt::FastTransformation));
            } else {
                const QImage source = PictureCell(skin.index, true, 2, 0);
                EXPECT_LT(MeanDifference(
                              shown, source.scaled(device, device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
                          1.0);
            }
        }
    }
}

TEST_F(Zoom, ClicksLandOnTheSquareUnderThePointerAtEverySize)
{
    for (const ZoomChoice& zoom : ZOOMS) {
        SCOPED_TRACE(zoom.text);
        window->OnCommand(zoom.command);
        const int cell = 32 * zoom.percent / 100;
        // Player 1's piece at (0, 0), taken by its last pixel, then one square on: from there it is moved.
        QTest::mouseClick(&Board(), Qt::LeftButton, {}, QPoint(cell - 1, cell - 1));
        ASSERT_TRUE(Board().hasSelection);
        EXPECT_EQ(Board().selectedPos, (CellPos{0, 0}));
        QTest::mouseClick(&Board(), Qt::LeftButton, {}, QPoint(cell, 2 * cell - 1));
        EXPECT_EQ(Board().board.Get(1, 1), 1);
        EXPECT_EQ(Board().SquareAt(QPoint(2 * cell, 2 * cell - 1)), (CellPos{2, 1}));
        window->OnNewGame();
    }
}

TEST_F(Zoom, KeysStepThroughTheSizesAndBackToTheNormalOne)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const auto press = [&](const char* keys) {
        QTest::keySequence(window.get(), QKeySequence(QString::fromLatin1(keys)));
        return Board().sprites.Zoom();
    };
    EXPECT_EQ(press("Ctrl+="), 150);
    EXPECT_EQ(press("Ctrl+="), 200);
    EXPECT_EQ(press("Ctrl+="), 300);
    EXPECT_EQ(press("Ctrl+="), 300);
    EXPECT_EQ(press("Ctrl+-"), 200);
    EXPECT_EQ(press("Ctrl+0"), 100);
    EXPECT_EQ(press("Ctrl+-"), 100);
    EXPECT_TRUE(Checked(ID_ZOOM_FIRST));
}

// 300 % of the large board would be wider than the screen: not offered, and
// neither by its key; remembered, the largest size that fits takes its place.
TEST_F(Zoom, ASizeTooLargeForTheScreenIsOfferedDisabledAndARememberedOneFallsBack)
{
    window->OnCommand(ID_ZOOM_LAST);
    ASSERT_EQ(Board().sprites.Zoom(), 300);
    window = nullptr;

    folder.Write("map/std.map", LargeMap());
    window = std::make_unique<CMain>();
    window->show();
    EXPECT_EQ(Board().board.width, 20);
    EXPECT_EQ(Board().sprites.Zoom(), 200);
    EXPECT_TRUE(Checked(ID_ZOOM_FIRST + 2));
    EXPECT_FALSE(Enabled(ID_ZOOM_LAST));
    EXPECT_TRUE(Enabled(ID_ZOOM_FIRST + 2));
    EXPECT_TRUE(window->frameGeometry().width() <= SCREEN.width() &&
                window->frameGeometry().height() <= SCREEN.height());
    window->OnCommand(ID_ZOOM_IN);
    EXPECT_EQ(Board().sprites.Zoom(), 200);
    window->OnCommand(ID_ZOOM_LAST);
    EXPECT_EQ(Board().sprites.Zoom(), 200);
}

// The Field dialog's preview keeps its own miniature skin at its own size.
TEST_F(Zoom, TheFieldPreviewKeepsItsMiniatureSkinUnscaled)
{
    window->OnCommand(ID_ZOOM_LAST);
    int previewCell = 0;
    int previewZoom = 0;
    WhenModalOpens([&](QDialog& dialog) {
        const auto& field = static_cast<CFieldDlg&>(dialog);
        previewCell = field.preview.sprites.cellWidth;
        previewZoom = field.preview.sprites.Zoom();
        dialog.reject();
    });
    window->OnCommand(ID_FIELD_SETTINGS);
    EXPECT_EQ(previewCell, 8);
    EXPECT_EQ(previewZoom, 100);
    EXPECT_EQ(Board().sprites.cellWidth, 96);
}

TEST_F(Zoom, TheSizeAndTheContrastSkinAreThereAtTheNextStart)
{
    window->OnCommand(ID_SKIN_CONTRAST);
    window->OnCommand(ID_ZOOM_FIRST + 2);
    window = std::make_unique<CMain>();
    window->show();
    EXPECT_EQ(Board().sprites.Zoom(), 200);
    EXPECT_EQ(Board().sprites.skinIndex, CONTRAST);
    EXPECT_TRUE(Checked(ID_ZOOM_FIRST + 2));
    EXPECT_TRUE(Checked(ID_SKIN_CONTRAST));
    EXPECT_FALSE(Checked(ID_SKIN_FIRST + 1));
    EXPECT_EQ(Board().geometry(), QRect(2, 2, 320, 256));
    window->OnCommand(ID_SKIN_FIRST);
    EXPECT_FALSE(Checked(ID_SKIN_CONTRAST));
    EXPECT_TRUE(Checked(ID_SKIN_FIRST));
}

// The high-contrast skin in play, at the normal size, where the view copies its picture's cells.
class ContrastSkin : public Zoom {
protected:
    ContrastSkin()
    {
        Board().settings.playerKinds = {0, 0, 0, 0};
        Board().ApplyPlayerKinds({0, 0, 0, 0});
        window->OnCommand(ID_SKIN_CONTRAST);
    }

    QImage Shown(CellPos square) const { return Pixels(Board().BackBuffer(), Board().SquareRect(square)); }
    QImage Cell(int column, int row) const { return PictureCell(CONTRAST, Ratio() == 2, column, row); }
    QPoint Centre(CellPos square) const { return Board().SquareRect(square).center(); }
};

TEST_F(ContrastSkin, DrawsEveryLookOfTheBoard)
{
    enum { WALL, EMPTY, PIECE, SELECTED, HINT };
    EXPECT_EQ(Shown({1, 0}), Cell(EMPTY, 0));
    EXPECT_EQ(Shown({0, 0}), Cell(PIECE, 0));
    EXPECT_EQ(Shown({4, 3}), Cell(PIECE, 1));

    QTest::mouseClick(&Board(), Qt::LeftButton, {}, Centre({0, 0}));
    EXPECT_EQ(Shown({0, 0}), Cell(SELECTED, 0));
    EXPECT_EQ(Shown({1, 1}), Cell(HINT, 0));
    EXPECT_EQ(Shown({2, 2}), Cell(EMPTY, 0));

    // With the path shown, the move passes its squares on the way; the marks then come on top of the pictures.
    window->OnCommand(ID_TOGGLE_PATH);
    window->OnCommand(ID_TOGGLE_LAST_MOVE);
    window->OnCommand(ID_TOGGLE_TARGETS);
    QTest::mouseClick(&Board(), Qt::LeftButton, {}, Centre({1, 1}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Board().QueueLength() == 0; }, 5000));
    EXPECT_EQ(Board().board.Get(1, 1), 1);
    const QImage moved = Shown({1, 1});
    EXPECT_GT(MeanDifference(moved, Cell(PIECE, 0)), 1.0);  // framed as the last move
    EXPECT_NE(Shown({0, 0}), Cell(EMPTY, 0));               // player 2's open target, flagged; also the move's start
    EXPECT_EQ(Shown({2, 2}), Cell(EMPTY, 0));

    // A suggested move rings its destination.
    ASSERT_TRUE(Board().SuggestMove());
    bool ringed = false;
    for (int y = 0; y < Board().board.height; ++y)
        for (int x = 0; x < Board().board.width; ++x)
            ringed = ringed || (Board().board.Get(x, y) == 0 && Shown({x, y}) != Cell(EMPTY, 0) && !(x == 0 && y == 0));
    EXPECT_TRUE(ringed);
}

// Only the sizes of the menu and the skins of the menu are taken from the file; the preview's skin is none of them.
TEST(ZoomSettings, OnlySizesAndSkinsTheMenuOffersAreRead)
{
    struct Case {
        const char* zoom;
        const char* skin;
        int readZoom;
        int readSkin;
    };
    for (const Case& c : {Case{"300", "5", 300, CONTRAST}, Case{"150", "3", 150, 3}, Case{"125", "4", 100, 1},
                          Case{"0", "6", 100, 1}, Case{"big", "-1", 100, 1}}) {
        // A folder each: the settings of a file rewritten within the same second may come from Qt's cache.
        const WorkFolder folder;
        ASSERT_TRUE(QDir().mkpath(folder.SettingsPath() + "/tessera"));
        QFile settings(folder.SettingsPath() + "/tessera/tessera.conf");
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        settings.write(QStringLiteral("[board]\nzoom=%1\nskin=%2\n").arg(c.zoom, c.skin).toUtf8());
        settings.close();
        const RememberedSettings read = SettingsStore().Load();
        EXPECT_EQ(read.zoom, c.readZoom) << c.zoom;
        EXPECT_EQ(read.skin, c.readSkin) << c.skin;
    }
}
