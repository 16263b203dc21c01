/*
 * Checks that the board can be played from the keyboard: the cursor appears, walks and stops at
 * the edges, and Space, Return and Enter do what a click does. BoardKeysTest sends keys to a view
 * with a made-up test sheet and compares cursor, game state and pictures; CursorLookTest loads the
 * skins' own pictures and measures where the cursor changes pixels. The cursor is painted on the
 * widget and not into the back buffer, so tests of its look take the screen, while tests of the
 * game compare back buffers. While the cursor is hidden, the first key only shows it, which WalkTo
 * allows for.
 */
#include "maptexts.h"
#include "testsheet.h"
#include "view/cboardview.h"

#include "platform/images.h"

#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int CELL = 32;

// Writes the text as keys.map and returns its path. Opening for writing empties the file first, so
// repeated calls in one test reuse the same path.
std::string WriteMap(const QTemporaryDir& folder, std::string_view text)
{
    const QString path = folder.filePath(QStringLiteral("keys.map"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), qint64(text.size()));
    return path.toStdString();
}

// A board view on the duel map (6 by 5; player 1 at a1, b1, a2; c1 is no square).
class BoardKeysTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QWidget parent;
    CBoardView view;

    void SetUp() override
    {
        parent.resize(400, 300);
        parent.show();
        ASSERT_TRUE(view.Create(2, 2, &parent));
        Load(view, {0, 0, 0, 0});
    }

    // Starts a game of the duel map on the given view with cells of CELL pixels. The player kinds
    // go in before LoadMap, which begins the game; the sheet follows, and ResizeToBoard comes last
    // because the widget's size depends on the cell size. A failed assertion returns only from
    // Load, but gtest still skips the test body when that happens during SetUp.
    void Load(CBoardView& board, std::array<std::int32_t, 4> kinds)
    {
        board.settings.playerKinds = kinds;
        ASSERT_TRUE(board.LoadMap(WriteMap(folder, DUEL_MAP)));
        ASSERT_TRUE(board.sprites.TakeSheet(MakeTestSheet(CELL, CELL), 5, 4));
        board.ResizeToBoard();
    }

    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&view, Qt::Key(key), modifiers);
    }

    // Shows the cursor and walks it to the square.
    void WalkTo(CellPos square)
    {
        // The key that shows the cursor does not move it, so the loops start from wherever it
        // appeared.
        if (!view.Cursor().shown)
            Key(Qt::Key_Right);
        // Columns first, then rows, one key per step. The square must be on the board: at an edge
        // the key changes nothing, so x = 6 on this board of 6 columns would never be reached.
        while (view.Cursor().at.x < square.x)
            Key(Qt::Key_Right);
        while (view.Cursor().at.x > square.x)
            Key(Qt::Key_Left);
        while (view.Cursor().at.y < square.y)
            Key(Qt::Key_Down);
        while (view.Cursor().at.y > square.y)
            Key(Qt::Key_Up);
        ASSERT_EQ(view.Cursor().at, square);
    }

    // What the widget paints, cursor included. The fixed format matters because QImage equality
    // also compares formats.
    QImage Screen() { return view.grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

TEST_F(BoardKeysTest, TheCursorStaysHiddenUntilAKeyThenShowsOnThePieceToMove)
{
    const QImage before = Screen();
    EXPECT_FALSE(view.Cursor().shown);
    EXPECT_EQ(before, view.BackBuffer().convertToFormat(QImage::Format_RGB32));

    Key(Qt::Key_Down);  // shows the cursor, moves nothing
    EXPECT_TRUE(view.Cursor().shown);
    EXPECT_EQ(view.Cursor().at, (CellPos{0, 0}));
    const QImage after = Screen();
    EXPECT_NE(Region(after, view.SquareRect({0, 0})), Region(before, view.SquareRect({0, 0})));
    // Columns 1 to 5 over all rows, then column 0 below its first square: with (0, 0) these two
    // strips cover the 6 by 5 board.
    EXPECT_EQ(Region(after, QRect(CELL, 0, 5 * CELL, 5 * CELL)), Region(before, QRect(CELL, 0, 5 * CELL, 5 * CELL)));
    EXPECT_EQ(Region(after, QRect(0, CELL, CELL, 4 * CELL)), Region(before, QRect(0, CELL, CELL, 4 * CELL)));
}

TEST_F(BoardKeysTest, TheFirstKeyOnPlayerTwosTurnShowsItOnPlayerTwosFirstPiece)
{
    ASSERT_TRUE(view.OnCellClicked({0, 0}));
    ASSERT_TRUE(view.OnCellClicked({1, 1}));
    ASSERT_EQ(view.currentNumber, 2);
    Key(Qt::Key_Return);
    EXPECT_TRUE(view.Cursor().shown);
    EXPECT_EQ(view.Cursor().at, (CellPos{5, 3}));
    EXPECT_EQ(view.hasSelection, 0);  // the key that shows the cursor does nothing else
}

struct StepCase {
    const char* name;
    CellPos from;
    int key;
    CellPos to;
};

class CursorStepTest : public BoardKeysTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(CursorStepTest, MovesAsTheKeySaysAndStopsAtTheEdges)
{
    WalkTo(GetParam().from);
    Key(GetParam().key);
    EXPECT_EQ(view.Cursor().at, GetParam().to);
    EXPECT_TRUE(view.Cursor().shown);
}

// Columns run from 0 to 5 and rows from 0 to 4, so End from (1, 2) gives (5, 2) and PageDown from
// (4, 1) gives (4, 4). (2, 0) and (3, 4) are no squares of the map, yet the cursor may stand on
// them, so it can cross gaps.
INSTANTIATE_TEST_SUITE_P(Keys, CursorStepTest,
                         ::testing::Values(StepCase{"RightOntoNoSquare", {1, 0}, Qt::Key_Right, {2, 0}},
                                           StepCase{"LeftAtTheLeftEdge", {0, 2}, Qt::Key_Left, {0, 2}},
                                           StepCase{"UpAtTheTop", {3, 0}, Qt::Key_Up, {3, 0}},
                                           StepCase{"DownOntoNoSquare", {3, 3}, Qt::Key_Down, {3, 4}},
                                           StepCase{"DownAtTheBottom", {3, 4}, Qt::Key_Down, {3, 4}},
                                           StepCase{"RightAtTheRightEdge", {5, 1}, Qt::Key_Right, {5, 1}},
                                           StepCase{"Up", {4, 3}, Qt::Key_Up, {4, 2}},
                                           StepCase{"Left", {4, 3}, Qt::Key_Left, {3, 3}},
                                           StepCase{"HomeToTheRowsStart", {4, 3}, Qt::Key_Home, {0, 3}},
                                           StepCase{"EndToTheRowsEnd", {1, 2}, Qt::Key_End, {5, 2}},
                                           StepCase{"PageUpToTheColumnsTop", {2, 3}, Qt::Key_PageUp, {2, 0}},
                                           StepCase{"PageDownToTheColumnsBottom", {4, 1}, Qt::Key_PageDown, {4, 4}}),
                         [](const ::testing::TestParamInfo<StepCase>& test) { return std::string(test.param.name); });

// The same moves made with the keys on one view and with the mouse on another
// leave the same game and the same pictures, animation included.
TEST_F(BoardKeysTest, SpaceAndReturnActExactlyAsAClick)
{
    QWidget otherParent;
    otherParent.resize(400, 300);
    otherParent.show();
    CBoardView clicked;
    ASSERT_TRUE(clicked.Create(2, 2, &otherParent));
    view.settings.showPath = 1;
    clicked.settings.showPath = 1;
    Load(view, {0, 0, 0, 0});
    Load(clicked, {0, 0, 0, 0});
    struct Step {
        CellPos square;
        int key;
    };
    // Selects a1, tries the unreachable d4, selects b1 instead, jumps it over
    // a2's neighbour, then player 2 selects and steps.
    for (const Step step : {Step{{0, 0}, Qt::Key_Space}, Step{{3, 3}, Qt::Key_Return}, Step{{1, 0}, Qt::Key_Enter},
                            Step{{1, 1}, Qt::Key_Space}, Step{{2, 2}, Qt::Key_Return}, Step{{5, 3}, Qt::Key_Space},
                            Step{{4, 3}, Qt::Key_Return}}) {
        SCOPED_TRACE(testing::Message() << "square (" << step.square.x << ", " << step.square.y << ")");
        WalkTo(step.square);
        Key(step.key);
        const int cell = clicked.sprites.cellWidth;
        // The centre of the square: with cells of 32, (3, 3) is clicked at (112, 112).
        QTest::mouseClick(&clicked, Qt::LeftButton, {},
                          QPoint(step.square.x * cell + cell / 2, step.square.y * cell + cell / 2));
        EXPECT_EQ(view.board.cells, clicked.board.cells);
        EXPECT_EQ(view.hasSelection, clicked.hasSelection);
        EXPECT_EQ(view.currentNumber, clicked.currentNumber);
        EXPECT_EQ(view.QueueLength(), clicked.QueueLength());
        // Back buffers and not screens, because only the keyed view shows a cursor.
        EXPECT_EQ(view.BackBuffer(), clicked.BackBuffer());
        // Both views are ticked side by side, so a difference in delays shows up and not just one
        // in the final picture.
        for (int tick = 0; tick < 3; ++tick) {
            view.OnTimer();
            clicked.OnTimer();
            EXPECT_EQ(view.BackBuffer(), clicked.BackBuffer());
        }
    }
    EXPECT_EQ(view.history.LastPlayed()->to, (CellPos{4, 3}));
}

TEST_F(BoardKeysTest, EscapeDropsTheSelectionAndIsPassedOnWithoutOne)
{
    const QImage plain = view.BackBuffer();
    WalkTo({1, 0});
    Key(Qt::Key_Space);
    ASSERT_EQ(view.hasSelection, 1);
    // Makes sure the selection shows, or the comparison after Escape would pass without any
    // redraw.
    ASSERT_NE(view.BackBuffer(), plain);

    Key(Qt::Key_Escape);
    EXPECT_EQ(view.hasSelection, 0);
    EXPECT_EQ(view.BackBuffer(), plain);

    // Sent by hand because keyClick gives no access to the event. An ignored key goes on to the
    // parent, a plain QWidget that ignores it too, so it comes back unaccepted.
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &again);
    EXPECT_FALSE(again.isAccepted());
}

TEST_F(BoardKeysTest, KeysWithCtrlOrAltAreLeftToTheWindow)
{
    WalkTo({1, 1});
    for (const Qt::KeyboardModifier modifier : {Qt::ControlModifier, Qt::AltModifier}) {
        for (const int key : {Qt::Key_Right, Qt::Key_Space, Qt::Key_Home}) {
            QKeyEvent press(QEvent::KeyPress, key, modifier);
            QCoreApplication::sendEvent(&view, &press);
            EXPECT_FALSE(press.isAccepted()) << key;
        }
    }
    EXPECT_EQ(view.Cursor().at, (CellPos{1, 1}));
    EXPECT_EQ(view.hasSelection, 0);
}

TEST_F(BoardKeysTest, AClickMovesTheCursorAndLeavesItHiddenIfItWas)
{
    // Three pixels inside the square: 4 * 32 + 3 = 131 and 2 * 32 + 3 = 67 fall in column 4, row
    // 2.
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(4 * CELL + 3, 2 * CELL + 3));
    EXPECT_EQ(view.Cursor().at, (CellPos{4, 2}));
    EXPECT_FALSE(view.Cursor().shown);
    EXPECT_EQ(Screen(), view.BackBuffer().convertToFormat(QImage::Format_RGB32));

    Key(Qt::Key_Left);  // shows it on player 1's first piece
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(CELL + 3, 3));
    EXPECT_EQ(view.Cursor().at, (CellPos{1, 0}));
    EXPECT_TRUE(view.Cursor().shown);
    EXPECT_EQ(view.selectedPos, (CellPos{1, 0}));
}

TEST_F(BoardKeysTest, AComputersMoveLeavesTheCursorWhereItWas)
{
    // Player 2 is a computer in this game and makes its move in the OnTimer call below.
    Load(view, {0, 1, 0, 0});
    WalkTo({0, 0});
    Key(Qt::Key_Space);
    WalkTo({1, 1});
    Key(Qt::Key_Return);
    ASSERT_EQ(view.currentNumber, 2);
    const std::vector<std::uint8_t> before = view.board.cells;
    view.OnTimer();
    ASSERT_NE(view.board.cells, before);
    EXPECT_EQ(view.currentNumber, 1);
    EXPECT_EQ(view.Cursor().at, (CellPos{1, 1}));
    EXPECT_TRUE(view.Cursor().shown);
}

// The cursor over each mark in every skin, the contrast one too, and at both
// scales: brackets that plainly change the four corners, the middle left to
// the piece and the ring.
struct SkinCase {
    int skin;
    int scale;
};

// Sets up a board that carries the marks together: a last move from (0, 1) to (0, 2), target flags
// and a suggested move for player 2. The skin's picture is taken after the map has loaded, and
// cell is the width in logical pixels, whatever the scale.
class CursorLookTest : public ::testing::TestWithParam<SkinCase> {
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
        view.settings.showLastMove = 1;
        view.settings.showTargets = 1;
        ASSERT_TRUE(view.LoadMap(WriteMap(folder, DUEL_MAP)));
        const int id = SpriteSheet::SkinBitmapIds[std::size_t(GetParam().skin)];
        ASSERT_TRUE(view.sprites.TakeSheet(GetParam().scale == 2 ? LoadImageById2x(id) : LoadImageById(id), 5, 4));
        view.ResizeToBoard();
        cell = view.sprites.cellWidth;
        ASSERT_TRUE(view.OnCellClicked({0, 1}));
        ASSERT_TRUE(view.OnCellClicked({0, 2}));
        ASSERT_TRUE(view.SuggestMove());
    }

    // What the screen shows, at the scale of the skin.
    QImage Screen()
    {
        // The image has scale times as many pixels each way as the widget, and the pixel ratio
        // makes render fill them: a widget of 192 by 160 at scale 2 gives 384 by 320.
        const int scale = GetParam().scale;
        QImage shot(view.size() * scale, QImage::Format_RGB32);
        shot.setDevicePixelRatio(scale);
        view.render(&shot);
        return shot;
    }
};

// Pixels that differ plainly, by more than rounding on another machine would.
int Changed(const QImage& a, const QImage& b)
{
    // Compared with the sum over red, green and blue: 20 more in each channel gives 60 and does
    // not count, 21 gives 63 and does.
    constexpr int PLAINLY = 60;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            count += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) >
                     PLAINLY;
        }
    }
    return count;
}

TEST_P(CursorLookTest, MarksTheCornersOverEveryMarkAndLeavesTheMiddle)
{
    const int scale = GetParam().scale;
    std::vector<CellPos> squares = {{0, 2}, {0, 0}, {1, 1}, {3, 1}};  // last move, target, plain, empty
    // The marks are kept row by row, so index i is column i % width, row i / width. One square
    // should carry the hint, which brings the list to five.
    for (int i = 0; i < view.board.width * view.board.height; ++i)
        if (view.marks.squares[std::size_t(i)].hint != 0)
            squares.push_back({i % view.board.width, i / view.board.width});
    ASSERT_EQ(squares.size(), 5u);
    const QImage without = Screen();
    QTest::keyClick(&view, Qt::Key_Right);
    for (const CellPos square : squares) {
        SCOPED_TRACE(testing::Message() << "square (" << square.x << ", " << square.y << ")");
        while (view.Cursor().at.x != square.x)
            QTest::keyClick(&view, view.Cursor().at.x < square.x ? Qt::Key_Right : Qt::Key_Left);
        while (view.Cursor().at.y != square.y)
            QTest::keyClick(&view, view.Cursor().at.y < square.y ? Qt::Key_Down : Qt::Key_Up);
        const QImage with = Screen();
        const QRect rect = view.SquareRect(square);
        const QImage before = Region(without, rect);
        const QImage after = Region(with, rect);
        const int device = cell * scale;
        // A quarter of the square in device pixels: a cell of 32 at scale 2 makes 64, with boxes
        // of 16 at 0 and 48, each needing at least 16 changed pixels.
        const int corner = device / 4;
        for (const QPoint at : {QPoint(0, 0), QPoint(device - corner, 0), QPoint(0, device - corner),
                                QPoint(device - corner, device - corner)}) {
            const QRect box(at, QSize(corner, corner));
            EXPECT_GE(Changed(after.copy(box), before.copy(box)), corner) << "corner at " << at.x() << ", " << at.y();
        }
        // For 64 device pixels this is the 16 by 16 box from 24 to 39, which must match exactly.
        const QRect middle(3 * device / 8, 3 * device / 8, device / 4, device / 4);
        EXPECT_EQ(after.copy(middle), before.copy(middle));
        // Nothing outside its square.
        QImage rest = with;
        // Both are copies; setPixel detaches them, so `without` stays intact for the next square.
        QImage restBefore = without;
        // Blanks the cursor's square in both pictures, so that all other pixels can be compared at
        // once. setPixel counts device pixels, hence the logical corner times scale.
        for (QImage* image : {&rest, &restBefore}) {
            image->setDevicePixelRatio(1);
            for (int y = 0; y < device; ++y)
                for (int x = 0; x < device; ++x)
                    image->setPixel(rect.x() * scale + x, rect.y() * scale + y, 0);
        }
        EXPECT_EQ(rest, restBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Skins, CursorLookTest,
                         ::testing::Values(SkinCase{0, 1}, SkinCase{1, 1}, SkinCase{2, 1}, SkinCase{3, 1},
                                           SkinCase{4, 1}, SkinCase{5, 1}, SkinCase{0, 2}, SkinCase{1, 2},
                                           SkinCase{2, 2}, SkinCase{3, 2}, SkinCase{4, 2}, SkinCase{5, 2}),
                         [](const ::testing::TestParamInfo<SkinCase>& test) {
                             return "Skin" + std::to_string(test.param.skin) + "Scale" +
                                    std::to_string(test.param.scale);
                         });

}  // namespace
