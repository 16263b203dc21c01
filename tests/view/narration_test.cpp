#include "testsheet.h"
#include "view/cboardview.h"
#include "view/speaker.h"

#include "platform/messagebox.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int CELL = 32;

// Player 1 at b1 can step to a1, a2, b2 and c2 or jump over the hurdles c1
// and e1 to d1 and f1; player 2 at f3, between two hurdles, can only step to
// f2 (with no diagonal jumps).
const char* const LINE = "Line\n6\n3\n2\n1\nstart\n.15.5.\n....5.\n...x52\n"
                         "target\n.2....\n......\n1..x..\n";
// Player 1 wins by stepping from b1 to a1.
const char* const FINISH = "Finish\n4\n2\n2\n1\nstart\n.1..\n...2\ntarget\n1..2\n....\n";
// Player 2 at d2 is walled in by squares that are no squares.
const char* const CORNER = "Corner\n4\n2\n2\n1\nstart\n1.xx\n..x2\ntarget\n2.xx\n..x1\n";

// What the board said, in order.
class Recorder : public Speaker {
public:
    void Say(const QString& text) override { said.push_back(text.toStdString()); }
    std::vector<std::string> said;
};

class NarrationTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QWidget parent;
    CBoardView view;
    Recorder heard;

    void SetUp() override
    {
        parent.resize(400, 300);
        parent.show();
        ASSERT_TRUE(view.Create(2, 2, &parent));
        view.SetSpeaker(&heard);
        view.setFocus();
        parent.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    }

    void TearDown() override { SetMessageBoxHook(nullptr); }

    void Load(const char* text, std::array<std::int32_t, 4> kinds)
    {
        view.settings.playerKinds = kinds;
        const QString path = folder.filePath(QStringLiteral("narration.map"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        ASSERT_TRUE(view.LoadMap(path.toStdString()));
        view.settings.diagonalMoves = 0;
        ASSERT_TRUE(view.sprites.TakeSheet(MakeTestSheet(CELL, CELL), 5, 4));
        view.ResizeToBoard();
        Said();
    }

    void Key(int key) { QTest::keyClick(&view, Qt::Key(key)); }

    // Shows the cursor and walks it to the square.
    void WalkTo(CellPos square)
    {
        if (!view.Cursor().shown)
            Key(Qt::Key_Right);
        while (view.Cursor().at.x != square.x)
            Key(view.Cursor().at.x < square.x ? Qt::Key_Right : Qt::Key_Left);
        while (view.Cursor().at.y != square.y)
            Key(view.Cursor().at.y < square.y ? Qt::Key_Down : Qt::Key_Up);
    }

    void Play(CellPos from, CellPos to)
    {
        WalkTo(from);
        Key(Qt::Key_Space);
        WalkTo(to);
        Key(Qt::Key_Return);
    }

    // What was said since the last call, once the events that said it are done.
    std::vector<std::string> Said()
    {
        QCoreApplication::processEvents();
        return std::exchange(heard.said, {});
    }
};

TEST_F(NarrationTest, ASelectionSaysWhereThePieceCanGoAndEscapeThatItIsDropped)
{
    Load(LINE, {0, 0, 0, 0});
    WalkTo({1, 0});
    EXPECT_EQ(Said(), std::vector<std::string>{});
    Key(Qt::Key_Space);
    EXPECT_EQ(Said(), std::vector<std::string>{"b1 выбрана; ходы: a2, c2, a1, b2, d1, f1"});
    Key(Qt::Key_Space);  // the same piece again: still selected
    EXPECT_EQ(Said(), std::vector<std::string>{"b1 выбрана; ходы: a2, c2, a1, b2, d1, f1"});
    Key(Qt::Key_Escape);
    EXPECT_EQ(Said(), std::vector<std::string>{"Выбор снят"});
    Key(Qt::Key_Escape);  // nothing left to drop
    EXPECT_EQ(Said(), std::vector<std::string>{});
    WalkTo({5, 2});  // the other player's piece
    Key(Qt::Key_Space);
    EXPECT_EQ(Said(), std::vector<std::string>{});
}

TEST_F(NarrationTest, APieceWithoutMovesSaysSo)
{
    Load(CORNER, {0, 0, 0, 0});
    ASSERT_TRUE(view.OnCellClicked({0, 0}) && view.OnCellClicked({1, 0}));
    WalkTo({3, 1});
    Said();
    Key(Qt::Key_Space);
    EXPECT_EQ(Said(), std::vector<std::string>{"d2 выбрана; ходов нет"});
}

struct MoveCase {
    const char* name;
    const char* map;
    std::array<std::int32_t, 4> kinds;
    CellPos from;
    CellPos to;
    int ticks;  // for the computers to answer
    std::vector<std::string> said;
};

void PrintTo(const MoveCase& c, std::ostream* os)
{
    *os << c.name;
}

class MoveNarrationTest : public NarrationTest, public ::testing::WithParamInterface<MoveCase> {};

// A computer's move is held until a human is to move or the game ends, so that
// the screen reader does not cut one message off with the next.
TEST_P(MoveNarrationTest, SaysWhoMovedWhereAndThenWhoseTurnItIs)
{
    const MoveCase& c = GetParam();
    SetMessageBoxHook([](std::string_view, std::string_view, MessageIcon) {});
    Load(c.map, c.kinds);
    Play(c.from, c.to);
    for (int i = 0; i < c.ticks; ++i) {
        view.OnTimer();
        QCoreApplication::processEvents();
    }
    std::vector<std::string> said = Said();
    ASSERT_FALSE(said.empty());
    said.erase(said.begin(), said.end() - 1);  // the selection before
    EXPECT_EQ(said, c.said);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MoveNarrationTest,
    ::testing::Values(
        MoveCase{"AStepBetweenHumans", LINE, {0, 0, 0, 0}, {1, 0}, {1, 1}, 0, {"Игрок 1: b1-b2. Ходит игрок 2"}},
        MoveCase{"AChainOfJumpsAndTheComputersReply",
                 LINE,
                 {0, 1, 0, 0},
                 {1, 0},
                 {5, 0},
                 1,
                 {"Игрок 1: b1-d1-f1. Игрок 2, компьютер: f3-f2. Ходит игрок 1"}},
        MoveCase{"AWin", FINISH, {0, 1, 0, 0}, {1, 0}, {0, 0}, 0, {"Игрок 1: b1-a1. Победил игрок 1"}},
        MoveCase{"AComputerLeftWithoutAMove",
                 CORNER,
                 {0, 1, 0, 0},
                 {0, 0},
                 {1, 0},
                 0,
                 {"Игрок 1: a1-b1. Игроку 2 некуда пойти, партия окончена"}}),
    [](const ::testing::TestParamInfo<MoveCase>& test) { return std::string(test.param.name); });

TEST_F(NarrationTest, AComputerReplyWaitsForTheNextComputer)
{
    // The human's move and the first computer's are held while the second computer thinks.
    Load(LINE, {0, 1, 0, 0});
    view.ApplyPlayerKinds({0, 1, 0, 0});
    Play({1, 0}, {1, 1});
    EXPECT_EQ(Said(), std::vector<std::string>{"b1 выбрана; ходы: a2, c2, a1, b2, d1, f1"});
    view.OnTimer();
    EXPECT_EQ(Said(), std::vector<std::string>{"Игрок 1: b1-b2. Игрок 2, компьютер: f3-f2. Ходит игрок 1"});
}

TEST_F(NarrationTest, TheHintSaysThePieceAndWhereItGoesWithTheCursorOnThePiece)
{
    Load(FINISH, {0, 1, 0, 0});
    Key(Qt::Key_End);  // the cursor shows away from the piece
    ASSERT_TRUE(view.ShowHint());
    EXPECT_EQ(view.Cursor().at, (CellPos{1, 0}));
    EXPECT_EQ(Said(), std::vector<std::string>{"Подсказка: фишка b1 на a1"});
}

TEST_F(NarrationTest, TheKeysTellTheTurnWithTheLastMoveAndReadTheBoard)
{
    Load(LINE, {0, 1, 0, 0});
    Key(CBoardView::SITUATION_KEY);
    EXPECT_EQ(Said(), std::vector<std::string>{"Ходит игрок 1. Ходов ещё не было"});
    Key(CBoardView::BOARD_KEY);
    EXPECT_EQ(Said(),
              std::vector<std::string>{"Игрок 1: фишки b1; пустые цели a3. Игрок 2: фишки f3; все цели заняты"});
    Play({1, 0}, {5, 0});
    view.OnTimer();
    Said();
    Key(CBoardView::SITUATION_KEY);
    EXPECT_EQ(Said(), std::vector<std::string>{"Ходит игрок 1. Последний ход: Игрок 2, компьютер: f3-f2"});
    Key(CBoardView::BOARD_KEY);
    EXPECT_EQ(Said(), std::vector<std::string>{"Игрок 1: фишки f1; пустые цели a3. Игрок 2: фишки f2; пустые цели b1"});
}

}  // namespace
