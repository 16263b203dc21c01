#include "editor/canvasaccessible.h"
#include "editor/mapcanvas.h"
#include "editor/mapeditwindow.h"
#include "maptexts.h"
#include "modaldriver.h"
#include "platform/textfile.h"
#include "platform/usermaps.h"
#include "testmaps.h"
#include "view/speaker.h"
#include "workfolder.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int WAIT_MS = 5000;

}  // namespace

// The editor on a work folder, a duel map file in its map folder; what it
// tries is kept.
class MapEditor : public testing::Test {
protected:
    static void SetUpTestSuite() { QAccessible::installFactory(&CanvasAccessible::Factory); }
    static void TearDownTestSuite() { QAccessible::removeFactory(&CanvasAccessible::Factory); }

    MapEditor() : window(new MapEditWindow([this](const GameMap& map) { tried = map; }))
    {
        folder.Write("map/duel.map", DUEL_MAP);
        window->show();
    }

    ~MapEditor() override
    {
        window->Changes().setClean();
        delete window;
    }

    MapCanvas& Canvas() const { return window->Canvas(); }
    QPoint Centre(CellPos square) const { return Canvas().SquareRect(square).center(); }
    void Click(CellPos square) const { QTest::mouseClick(&Canvas(), Qt::LeftButton, {}, Centre(square)); }
    void Key(int key, Qt::KeyboardModifiers modifiers = {}) const
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }
    template <typename Control>
    Control* Get(const char* name) const
    {
        return window->findChild<Control*>(QString::fromLatin1(name));
    }

    WorkFolder folder;
    MapEditWindow* window;
    std::optional<GameMap> tried;
};

// A new window holds a new map of empty squares, which the loader refuses
// until its pieces are placed, so it cannot be tried.
TEST_F(MapEditor, StartsOnANewMapThatTheChecksRefuse)
{
    EXPECT_EQ(window->Map().Width(), 8);
    EXPECT_EQ(window->Map().Height(), 8);
    EXPECT_EQ(window->Map().playerCount, 2);
    EXPECT_EQ(window->Map().piecesPerPlayer, 9);
    ASSERT_FALSE(window->CheckLines().isEmpty());
    EXPECT_TRUE(window->CheckLines().front().startsWith(QStringLiteral("Игра не примет это поле: player 1 has 0")));
    EXPECT_FALSE(window->CanTry());
    EXPECT_FALSE(Get<QPushButton>(MapEditWindow::TRY_BUTTON)->isEnabled());
    window->Try();
    EXPECT_FALSE(tried.has_value());
}

// A drag with the mouse paints every square it crosses and is undone as one
// change; a click is a change of its own.
TEST_F(MapEditor, PaintsWithTheMouseAndUndoesAStrokeWhole)
{
    ASSERT_TRUE(window->Open(folder.Path() + "/map/duel.map"));
    window->SelectBrush({MapBrush::NO_SQUARE});
    QTest::mousePress(&Canvas(), Qt::LeftButton, {}, Centre({2, 2}));
    for (std::int32_t x = 3; x <= 4; ++x) {
        QMouseEvent move(QEvent::MouseMove, Centre({x, 2}), Canvas().mapToGlobal(Centre({x, 2})), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Canvas(), &move);
    }
    QTest::mouseRelease(&Canvas(), Qt::LeftButton, {}, Centre({4, 2}));
    window->SelectBrush({MapBrush::STONE});
    Click({0, 2});
    EXPECT_EQ(Rows(window->Map().start)[2], "5.xxx.");
    EXPECT_EQ(Rows(window->Map().target)[2], "5.xxx.");
    EXPECT_EQ(window->Changes().count(), 2);
    window->Changes().undo();
    EXPECT_EQ(Rows(window->Map().start)[2], "..xxx.");
    window->Changes().undo();
    EXPECT_EQ(Rows(window->Map().start)[2], "......");
    EXPECT_TRUE(window->Changes().isClean());
    window->Changes().redo();
    EXPECT_EQ(Rows(Canvas().Map().start)[2], "..xxx.");
}

// The board's keys: the first key shows the cursor, arrows move it, digits
// choose a player's start and Ctrl with a digit its target, Space paints, and
// the cells are named as a screen reader reads them.
TEST_F(MapEditor, PaintsByKeysUnderTheCursorAndNamesTheCells)
{
    window->StartNew("Keys", 4, 3, 2, 1);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, WAIT_MS));
    Canvas().setFocus();
    Key(Qt::Key_Right);
    EXPECT_TRUE(Canvas().Cursor().shown);
    EXPECT_EQ(Canvas().Cursor().at, (CellPos{0, 0}));
    Key(Qt::Key_1);
    Key(Qt::Key_Space);
    Key(Qt::Key_End);
    Key(Qt::Key_PageDown);
    Key(Qt::Key_2);
    Key(Qt::Key_Return);
    Key(Qt::Key_1, Qt::ControlModifier);
    Key(Qt::Key_Space);
    Key(Qt::Key_Home);
    Key(Qt::Key_PageUp);
    Key(Qt::Key_Down);
    Key(Qt::Key_2, Qt::ControlModifier);
    Key(Qt::Key_Space);
    EXPECT_EQ(Rows(window->Map().start), (std::vector<std::string>{"1...", "....", "...2"}));
    EXPECT_EQ(Rows(window->Map().target), (std::vector<std::string>{"....", "2...", "...1"}));
    EXPECT_TRUE(window->CanTry());

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&Canvas());
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Рисуемое поле «Keys»"));
    EXPECT_EQ(table->tableInterface()->rowCount(), 3);
    EXPECT_EQ(table->tableInterface()->columnCount(), 4);
    EXPECT_EQ(table->tableInterface()->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("a1: старт игрока 1"));
    EXPECT_EQ(table->tableInterface()->cellAt(2, 3)->text(QAccessible::Name),
              QStringLiteral("d3: старт игрока 2, цель игрока 1"));
    EXPECT_EQ(table->tableInterface()->cellAt(1, 1)->text(QAccessible::Name), QStringLiteral("b2: пустая клетка"));
    EXPECT_EQ(table->focusChild(), table->tableInterface()->cellAt(1, 0));
}

// A screen reader drops a renamed cell, so a square painted by keys and a
// tool chosen by its key are said.
TEST_F(MapEditor, SaysTheSquarePaintedByKeysAndTheToolChosen)
{
    struct Recorder : Speaker {
        QStringList heard;
        void Say(const QString& text) override { heard << text; }
    } recorder;
    window->SetSpeaker(&recorder);
    window->StartNew("Keys", 4, 3, 2, 1);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, WAIT_MS));
    Canvas().setFocus();
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    Key(Qt::Key_K);
    Key(Qt::Key_Space);
    Key(Qt::Key_Down);
    Key(Qt::Key_2);
    Key(Qt::Key_Return);
    EXPECT_EQ(recorder.heard, (QStringList{QStringLiteral("Камень"), QStringLiteral("b1: камень"),
                                           QStringLiteral("Старт игрока 2"), QStringLiteral("b2: старт игрока 2")}));
}

// Ended by a signal, with nobody to answer whether to keep the changes, the
// editor closes without asking and keeps the map as a draft of the player's own.
TEST_F(MapEditor, EndingUnattendedKeepsTheChangesAsADraft)
{
    QPointer<MapEditWindow> editor = new MapEditWindow([](const GameMap&) {});
    editor->StartNew("Draft", 4, 3, 2, 1);
    editor->Resize(5, 3);
    ASSERT_FALSE(editor->Changes().isClean());
    const std::string text = editor->Map().Text();
    const QString draft = editor->DraftPath();
    EXPECT_TRUE(draft.startsWith(UserMaps::Folder()));
    editor->CloseUnattended();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(ReadBytes(draft).toStdString(), text);
}

// One player's corner and a half turn make a fair map, which the checks pass
// and a try hands over as it is drawn, named as the name box says.
TEST_F(MapEditor, AHalfTurnMakesAFairMapThatIsTriedUnsaved)
{
    window->StartNew("Half", 5, 4, 2, 2);
    window->SelectBrush({MapBrush::START, 1});
    Click({0, 0});
    Click({1, 0});
    window->SelectBrush({MapBrush::TARGET, 1});
    Click({4, 3});
    Click({3, 3});
    window->Mirror(MapSymmetry::HALF_TURN);
    EXPECT_EQ(Rows(window->Map().start), (std::vector<std::string>{"11...", ".....", ".....", "...22"}));
    EXPECT_EQ(Rows(window->Map().target), (std::vector<std::string>{"22...", ".....", ".....", "...11"}));
    EXPECT_EQ(window->CheckLines(), (QStringList{"Игрок 1: шагов до целей — 6.", "Игрок 2: шагов до целей — 6.",
                                                 "Всем игрокам идти поровну.", "Поле годится для игры."}));
    auto* name = Get<QLineEdit>(MapEditWindow::NAME_BOX);
    name->setText(QStringLiteral("Пол-оборота"));
    QTest::mouseClick(Get<QPushButton>(MapEditWindow::TRY_BUTTON), Qt::LeftButton);
    ASSERT_TRUE(tried.has_value());
    EXPECT_TRUE(*tried == window->Map());
    EXPECT_EQ(tried->name, "\xcf\xee\xeb-\xee\xe1\xee\xf0\xee\xf2\xe0");
    EXPECT_TRUE(window->FilePath().isEmpty());
    EXPECT_TRUE(UserMaps::Names().isEmpty());
}

// A piece walled in is a fault of the checks, though the loader takes the
// map; the players' counts follow the boxes beside the canvas.
TEST_F(MapEditor, ShowsWhatTheLoaderCannotKnowAndTheCountsFollowTheBoxes)
{
    window->StartNew("Walled", 4, 3, 2, 1);
    const std::vector<std::pair<MapBrush, CellPos>> strokes = {
        {{MapBrush::START, 1}, {0, 0}},  {{MapBrush::TARGET, 2}, {0, 0}}, {{MapBrush::NO_SQUARE}, {1, 0}},
        {{MapBrush::NO_SQUARE}, {0, 1}}, {{MapBrush::NO_SQUARE}, {1, 1}}, {{MapBrush::START, 2}, {3, 2}},
        {{MapBrush::TARGET, 1}, {3, 2}}};
    for (const auto& [brush, square] : strokes) {
        window->SelectBrush(brush);
        Click(square);
    }
    EXPECT_TRUE(window->CanTry());
    EXPECT_EQ(window->CheckLines().mid(0, 2), (QStringList{"Фишка игрока 1 на a1 не доходит ни до одной своей цели.",
                                                           "Фишка игрока 2 на d3 не доходит ни до одной своей цели."}));
    EXPECT_EQ(window->CheckLines().back(), QStringLiteral("Ошибок: 2."));
    Get<QSpinBox>(MapEditWindow::PLAYERS_BOX)->setValue(3);
    EXPECT_EQ(window->Map().playerCount, 3);
    EXPECT_FALSE(window->CanTry());
    window->SelectBrush({MapBrush::TARGET, 3});
    window->Changes().undo();
    EXPECT_EQ(window->Map().playerCount, 2);
    EXPECT_EQ(Get<QSpinBox>(MapEditWindow::PLAYERS_BOX)->value(), 2);
    EXPECT_EQ(window->Brush(), MapBrush{MapBrush::EMPTY});
}

// Resizing keeps what fits, zoom scales the canvas as the board's, and a
// saved map is the loader's own text in the player's maps folder.
TEST_F(MapEditor, ResizesZoomsAndSavesTheLoadersText)
{
    ASSERT_TRUE(window->Open(folder.Path() + "/map/duel.map"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, WAIT_MS));
    const QSize normal = Canvas().size();
    window->SetZoom(200);
    EXPECT_EQ(Canvas().size(), normal * 2);
    Key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(Canvas().size(), normal * 3 / 2);
    Key(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(Canvas().size(), normal);
    window->Resize(7, 5);
    EXPECT_EQ(Rows(window->Map().start)[0], "11x....");
    EXPECT_EQ(Canvas().size(), QSize(normal.width() * 7 / 6, normal.height()));
    window->Changes().undo();
    EXPECT_EQ(window->Map().Width(), 6);
    const QString path = UserMaps::Folder() + "/duel copy.map";
    ASSERT_TRUE(window->SaveAs(path));
    EXPECT_TRUE(window->Changes().isClean());
    EXPECT_EQ(window->FilePath(), path);
    EXPECT_EQ(UserMaps::Names(), QStringList{"duel copy.map"});
    GameMap read;
    ASSERT_EQ(read.Read(QFile::encodeName(path).toStdString()), "");
    EXPECT_TRUE(read == window->Map());
    EXPECT_EQ(ReadBytes(path).toStdString(), window->Map().Text());
}

// A file the loader refuses is not opened: the box says why and the map drawn stays.
TEST_F(MapEditor, RefusesAMapFileTheLoaderRefuses)
{
    folder.Write("map/bad.map", BAD_MAP);
    const GameMap before = window->Map();
    QString said;
    WhenModalOpens([&said](QDialog& box) {
        said = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
        box.reject();
    });
    EXPECT_FALSE(window->Open(folder.Path() + "/map/bad.map"));
    EXPECT_TRUE(said.contains(QStringLiteral("line 4 gives 5 players"))) << said.toStdString();
    EXPECT_TRUE(window->Map() == before);
}

// "Новое…" asks for the map through its dialog; a window with changes asks
// before it closes, and Cancel keeps it open.
TEST_F(MapEditor, ANewMapComesFromItsDialogAndChangesAreNotDroppedUnasked)
{
    QAction* fresh = nullptr;
    for (QAction* action : window->findChildren<QAction*>())
        if (action->text() == QStringLiteral("Новое…"))
            fresh = action;
    ASSERT_NE(fresh, nullptr);
    WhenModalOpens([](QDialog& dialog) {
        const QList<QSpinBox*> boxes = dialog.findChildren<QSpinBox*>();
        ASSERT_EQ(boxes.size(), 4);
        boxes[0]->setValue(20);
        boxes[1]->setValue(15);
        boxes[2]->setValue(4);
        boxes[3]->setValue(10);
        dialog.findChild<QLineEdit*>()->setText(QStringLiteral("Большое"));
        dialog.accept();
    });
    fresh->trigger();
    EXPECT_EQ(window->Map().Width(), 20);
    EXPECT_EQ(window->Map().Height(), 15);
    EXPECT_EQ(window->Map().playerCount, 4);
    EXPECT_EQ(window->Map().piecesPerPlayer, 10);
    EXPECT_EQ(window->Map().name, "\xc1\xee\xeb\xfc\xf8\xee\xe5");
    EXPECT_TRUE(window->Changes().isClean());

    window->SelectBrush({MapBrush::START, 4});
    Click({0, 0});
    bool asked = false;
    WhenModalOpens([&asked](QDialog& box) {
        asked = true;
        box.reject();
    });
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(asked);
    EXPECT_TRUE(window->isVisible());
}
