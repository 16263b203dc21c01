/*
 * Drives the statistics dialog from a real main window: games are played with mouse clicks, or
 * result lines are put straight into the results file, and then the dialog's figures, choices,
 * chart and accessible names are read. Dialogs here are modal and block the call that opens them,
 * so a test first registers a handler with WhenModalOpens and only then triggers the dialog.
 * Look() wraps that pattern and returns what the dialog showed on opening. The results file under
 * the work folder is what links one window to the next.
 */
#include "app/cmain.h"
#include "app/commandids.h"
#include "dialogs/cplayersdlg.h"
#include "dialogs/cstatisticsdlg.h"
#include "dialogs/resultchartview.h"
#include "modaldriver.h"
#include "platform/resultsfile.h"
#include "resources/contrastpalette.h"
#include "resources/imageids.h"
#include "session/resultchart.h"
#include "session/resultline.h"
#include "view/spokenlabel.h"
#include "workfolder.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int WAIT_MS = 5000;
// Clicks aim at the middle of a square: column 1, row 0 becomes the point 48, 16.
constexpr int CELL = 32;  // pixels of a square in the skin a window starts with

// A human and the computer, one piece each: the human wins with its second
// step, before the computer's piece is anywhere near.
constexpr std::string_view RACE_MAP = "Race\n5\n2\n2\n1\nstart\n1....\n....2\ntarget\n..1..\n2....\n";

// What the dialog shows, read as a user would, then closed.
struct Shown {
    QStringList figures;
    QString map;
    QString setup;
    QString skipped;
};

}  // namespace

class Statistics : public testing::Test {
protected:
    Statistics()
    {
        // Written before the window is made, so that the window starts on this map.
        folder.Write("map/std.map", RACE_MAP);
        Open();
    }

    void Open()
    {
        window = std::make_unique<CMain>();
        window->show();
    }
    // Closes the window as quitting does.
    void Quit()
    {
        // close() goes through the window's close event, where a game can be kept or given up.
        // Destroying the window alone would not run that handling.
        window->close();
        window.reset();
    }
    void Click(int x, int y) const
    {
        QTest::mouseClick(&window->BoardView(), Qt::LeftButton, {}, QPoint(x * CELL + CELL / 2, y * CELL + CELL / 2));
    }
    // The human's first step, and the computer's reply.
    void StepAndWait() const
    {
        Click(0, 0);
        Click(1, 0);
        // qWaitFor keeps the event loop running so the computer can move, and gives up after five
        // seconds. Once the turn is back at player 1, the next click is the human's again.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->BoardView().currentNumber == 1; }, WAIT_MS));
    }
    // The win is kept the moment it is made, while its message is still up.
    void WinTheRace() const
    {
        StepAndWait();
        // Registered before the clicks, because the winning click does not return until the
        // message box is closed. The text looked for is player 1 winning after 3 moves: human,
        // computer, human.
        WhenModalOpens([this](QDialog& box) {
            EXPECT_NE(Results().Content().find("\twon 1\t3\t"), std::string::npos);
            box.accept();
        });
        // The first step left the piece on column 1, so it is picked up there and set down on its
        // target.
        Click(1, 0);
        Click(2, 0);
    }
    // Opens the dialog, reads it, runs the optional extra step and closes it. The reading comes
    // first, so changes made by that step are not in the result; a test that needs them must read
    // the dialog inside its step. The local variables may be captured by reference because
    // OnCommand returns only after the dialog has closed. A failed ASSERT in the step leaves just
    // the step, and the dialog is still accepted.
    Shown Look(const std::function<void(QDialog&)>& more = {}) const
    {
        Shown shown;
        WhenModalOpens([&](QDialog& d) {
            // The cast to a reference throws if some other dialog has opened, so a wrong window
            // cannot be read as the statistics.
            auto& dialog = dynamic_cast<CStatisticsDlg&>(d);
            shown = {dialog.Figures(), ControlById<QComboBox>(d, CStatisticsDlg::IDC_MAP)->currentText(),
                     ControlById<QComboBox>(d, CStatisticsDlg::IDC_SETUP)->currentText(),
                     ControlById<QLabel>(d, CStatisticsDlg::IDC_SKIPPED)->text()};
            if (more)
                more(d);
            d.accept();
        });
        window->OnCommand(ID_STATISTICS);
        return shown;
    }
    ResultsFile Results() const { return ResultsFile(folder.DataPath() + "/tessera/results"); }

    WorkFolder folder;
    std::unique_ptr<CMain> window;
};

TEST_F(Statistics, AHumanWinAgainstTheComputerShowsUpAndIsThereAtTheNextStart)
{
    EXPECT_EQ(Look().figures, QStringList{"Результатов пока нет"});
    WinTheRace();
    ASSERT_EQ(window->BoardView().active, 0);
    // The least-moves figure counts the steps of both sides, hence 3 although the human made only
    // two.
    const QStringList won = {
        "Сыграно партий: 1",
        "Доиграно: 1",
        "Брошено: 0",
        "Побед игрока 1 (человек): 1",
        "Побед игрока 2 (простой): 0",
        "Побед людей над простым компьютером: 1 из 1",
        "Побед людей подряд сейчас: 1",
        "Самая длинная серия побед людей: 1",
        "Победа человека за меньше всего ходов: 3",
        "Самая быстрая победа человека: 0:00",
    };
    Shown shown = Look();
    EXPECT_EQ(shown.figures, won);
    EXPECT_EQ(shown.map, "Race");
    EXPECT_EQ(shown.setup, "1 человек, 2 простой");
    EXPECT_EQ(shown.skipped, "");
    // A new game after a finished one gives nothing up, nor does quitting without a move.
    window->OnCommand(ID_NEW_GAME);
    // The same figures must come back in a new window, which can know them only from what was kept
    // on disk.
    Quit();
    Open();
    EXPECT_EQ(Look().figures, won);
}

TEST_F(Statistics, AGameLeftWithMovesMadeCountsAsGivenUp)
{
    StepAndWait();
    window->OnCommand(ID_NEW_GAME);  // given up
    window->OnCommand(ID_NEW_GAME);  // no move made: nothing
    StepAndWait();
    // Makes seat 2 human in the players dialog. It is registered before the command, since the
    // command blocks while that dialog is open.
    WhenModalOpens([](QDialog& d) {
        QTest::mouseClick(ControlById<QAbstractButton>(d, CPlayersDlg::IDC_HUMAN[1]), Qt::LeftButton);
        QTest::mouseClick(ControlById<QAbstractButton>(d, IDOK), Qt::LeftButton);
    });
    window->OnCommand(ID_PLAYERS);  // given up as one human against the computer
    // Changing the players leaves the pieces where they stood, so the human's piece is picked up
    // on column 1 and steps back to column 0.
    Click(1, 0);
    Click(0, 0);  // the first move of two humans: quitting keeps that game to go on with, not given up
    Quit();
    EXPECT_TRUE(QFile::exists(folder.DataPath() + "/tessera/unfinished.tessera"));
    Open();
    Look([](QDialog& d) {
        auto* setups = ControlById<QComboBox>(d, CStatisticsDlg::IDC_SETUP);
        // The kept game has no result yet, so its pair of humans must not be offered as a set-up.
        EXPECT_EQ(setups->findText("1 человек, 2 человек"), -1);
        const int simple = setups->findText("1 человек, 2 простой");
        ASSERT_GE(simple, 0);
        setups->setCurrentIndex(simple);
        // Two games were left with moves made, one by a new game and one by the change of players;
        // the new game without a move adds nothing.
        EXPECT_EQ(dynamic_cast<CStatisticsDlg&>(d).Figures().mid(0, 3),
                  (QStringList{"Сыграно партий: 2", "Доиграно: 0", "Брошено: 2"}));
    });
}

TEST_F(Statistics, ADamagedFileOpensWithTheLinesThatRead)
{
    ResultLine line;
    line.when = "2026-12-25T16:53:19Z";
    line.digest = "0123456789abcdef";
    line.seats = {ResultLine::Seat::STRONG, ResultLine::Seat::HUMAN};
    line.end = ResultLine::End::WON;
    line.player = 2;
    line.moves = 41;
    // 125 seconds, shown below as 2:05.
    line.milliseconds = 125000;
    line.mapName = "Elsewhere";
    ASSERT_TRUE(Results().Append("\x01\x02 not a result"));
    ASSERT_TRUE(Results().Append(FormatResultLine(line)));
    // The content so far is read back and written again with half a line at the end. Together with
    // the garbage line that makes the 2 unread lines expected below, while the good line between
    // them still counts.
    folder.Write("data/tessera/results", Results().Content() + "2026-12-25T16:5");  // cut off by a crash
    const Shown shown = Look([](QDialog& d) {
        const auto* chart = ControlById<ResultChartView>(d, CStatisticsDlg::IDC_CHART);
        EXPECT_FALSE(chart->Picture().items.empty());
        EXPECT_FALSE(chart->accessibleDescription().isEmpty());
    });
    EXPECT_EQ(shown.skipped, "Не прочитано строк файла: 2");
    // The window itself is on the map Race, so the choices are seen to come from the results and
    // not from the current game.
    EXPECT_EQ(shown.map, "Elsewhere");
    EXPECT_EQ(shown.setup, "1 сильный, 2 человек");
    EXPECT_TRUE(shown.figures.contains("Побед игрока 2 (человек): 1"));
    EXPECT_TRUE(shown.figures.contains("Побед людей над сильным компьютером: 1 из 1"));
    EXPECT_TRUE(shown.figures.contains("Самая быстрая победа человека: 2:05"));
}

TEST_F(Statistics, ResetClearsTheResultsOnlyOnceConfirmed)
{
    WinTheRace();
    // Builds a step for Look() that presses the reset button and answers the question it raises.
    // The handler for the question is set first, because the press blocks until the box is
    // answered. The answer is found by its standard button and so does not depend on a caption.
    const auto reset = [](QMessageBox::StandardButton answer) {
        return [answer](QDialog& d) {
            WhenModalOpens([answer](QDialog& box) {
                QTest::mouseClick(dynamic_cast<QMessageBox&>(box).button(answer), Qt::LeftButton);
            });
            QTest::mouseClick(ControlById<QAbstractButton>(d, CStatisticsDlg::IDC_RESET), Qt::LeftButton);
        };
    };
    Look(reset(QMessageBox::No));
    EXPECT_FALSE(Results().Content().empty());
    QStringList after;
    Look([&](QDialog& d) {
        reset(QMessageBox::Yes)(d);
        // Read while the dialog is still open, to see that it refreshes at once after the reset
        // and does not need opening again.
        after = dynamic_cast<CStatisticsDlg&>(d).Figures();
        EXPECT_FALSE(ControlById<QAbstractButton>(d, CStatisticsDlg::IDC_RESET)->isEnabled());
    });
    EXPECT_EQ(after, QStringList{"Результатов пока нет"});
    EXPECT_EQ(Results().Content(), "");
}

// Each seat's bar in a chart: the box drawn on its grey track.
std::vector<std::uint32_t> SeatBarColours(const ChartPicture& picture)
{
    constexpr std::uint32_t TRACK = 0xDDDDDD;
    std::vector<std::uint32_t> colours;
    // Looks at neighbouring pairs: a grey box followed by an item at the same height gives that
    // item's colour, and a track followed by something on another row gives nothing. Starting at 1
    // keeps i - 1 valid, and an empty picture skips the loop.
    for (std::size_t i = 1; i < picture.items.size(); ++i) {
        const ChartItem& track = picture.items[i - 1];
        if (track.kind == ChartItem::Kind::BOX && track.colour == TRACK && picture.items[i].y == track.y)
            colours.push_back(picture.items[i].colour);
    }
    return colours;
}

// Drops the alpha byte, so an opaque 0xFFDDDDDD becomes 0xDDDDDD and compares equal to the chart's
// plain colour numbers.
std::uint32_t Rgb(const QColor& colour)
{
    return colour.rgb() & 0xFFFFFF;
}

TEST_F(Statistics, TheChartShowsEachSeatInItsPiecesColourOfTheSkinInUse)
{
    // The fields are separated by tabs and include the time, the map's digest, the seats, the
    // outcome, the moves, the milliseconds and the map's name. Four seats are used so that one
    // line yields a bar for each of the four players.
    ASSERT_TRUE(Results().Append(
        "2026-12-25T16:53:19Z\t0123456789abcdef\tdiagonal\thuman,human,human,human\twon 3\t35\t12345\tFour"));
    std::vector<std::uint32_t> contrast;
    // Packs the channels as the chart does, red highest: 1, 2, 3 gives 0x010203.
    for (const ContrastPalette::Rgb colour : ContrastPalette::PLAYERS)
        contrast.push_back(std::uint32_t(colour.red) << 16 | std::uint32_t(colour.green) << 8 | colour.blue);
    struct Case {
        int command;
        int skin;
    };
    const Case cases[] = {{ID_SKIN_FIRST, 0},
                          {ID_SKIN_FIRST + 2, 2},
                          {ID_SKIN_FIRST + 3, 3},
                          {ID_SKIN_CONTRAST, ImageIds::CONTRAST_SKIN},
                          {ID_SKIN_FIRST + 1, 1}};
    for (const Case& c : cases) {
        window->OnCommand(c.command);
        const SpriteSheet& sprites = window->BoardView().sprites;
        ASSERT_EQ(sprites.skinIndex, c.skin);
        std::vector<std::uint32_t> expected;
        // There are three sources of colour: the contrast skin has its own palette, the default
        // skin uses the chart's fixed seat colours, and the others take the colour of the pieces
        // in the loaded sprites.
        if (c.skin == ImageIds::CONTRAST_SKIN)
            expected = contrast;
        else if (c.skin == ImageIds::DEFAULT_SKIN)
            expected.assign(CHART_SEAT_COLOURS.begin(), CHART_SEAT_COLOURS.end());
        else
            for (int player = 1; player <= 4; ++player)
                expected.push_back(Rgb(sprites.PieceColour(player)));
        std::vector<std::uint32_t> shown;
        Look([&](QDialog& d) {
            shown = SeatBarColours(ControlById<ResultChartView>(d, CStatisticsDlg::IDC_CHART)->Picture());
        });
        EXPECT_EQ(shown, expected) << "skin " << c.skin;
        std::vector<std::uint32_t> apart = shown;
        // std::unique compares only neighbours, so the copy is sorted first. If it then removes
        // nothing, no two seats share a colour.
        std::sort(apart.begin(), apart.end());
        EXPECT_EQ(std::unique(apart.begin(), apart.end()), apart.end()) << "skin " << c.skin;
    }
}

// Two maps, the second played last; the first with two set-ups, the second of them played last.
const char* const TWO_MAPS[] = {
    "2026-12-25T16:53:19Z\t0123456789abcdef\tdiagonal\thuman,strong\twon 2\t35\t12345\tDuel",
    "2026-12-26T16:53:19Z\t0123456789abcdef\tdiagonal\thuman,human\twon 1\t35\t12345\tDuel",
    "2026-12-27T16:53:19Z\tfedcba9876543210\tdiagonal\thuman,human\twon 1\t35\t12345\tOther",
};

// The text a screen reader reads for a closed list: the label it is named by.
QString LabelOf(QWidget* box)
{
    const auto labels = QAccessible::queryAccessibleInterface(box)->relations(QAccessible::Label);
    // With no label, or more than one, the empty string makes the comparison in the test fail
    // instead of reading a wrong entry.
    return labels.size() == 1 ? labels.front().first->text(QAccessible::Name) : QString();
}

TEST_F(Statistics, AScreenReaderReadsEachChoiceAfterItsLabel)
{
    // Without results there is nothing to choose, and the label is read alone.
    Look([](QDialog& d) {
        EXPECT_EQ(LabelOf(ControlById<QComboBox>(d, CStatisticsDlg::IDC_MAP)), "Карта:");
        EXPECT_EQ(LabelOf(ControlById<QComboBox>(d, CStatisticsDlg::IDC_SETUP)), "Игроки:");
    });
    for (const char* line : TWO_MAPS)
        ASSERT_TRUE(Results().Append(line));
    Look([](QDialog& d) {
        auto* map = ControlById<QComboBox>(d, CStatisticsDlg::IDC_MAP);
        auto* setup = ControlById<QComboBox>(d, CStatisticsDlg::IDC_SETUP);
        // The map played last, and the set-up played last on it, are selected on opening.
        EXPECT_EQ(LabelOf(map), "Карта: Other");
        EXPECT_EQ(LabelOf(setup), "Игроки: 1 человек, 2 человек");
        // A closed list changed by the arrows is said as its label reads.
        const SpokenLabel* spoken = nullptr;
        for (const QLabel* label : d.findChildren<QLabel*>())
            if (const auto* notice = dynamic_cast<const SpokenLabel*>(label))
                spoken = notice;
        ASSERT_NE(spoken, nullptr);
        // One step up from Other reaches Duel, which shows the order of the list as well as the
        // changed label.
        QTest::keyClick(map, Qt::Key_Up);
        EXPECT_EQ(LabelOf(map), "Карта: Duel");
        EXPECT_EQ(spoken->text(), "Карта: Duel");
        QTest::keyClick(setup, Qt::Key_End);
        EXPECT_EQ(LabelOf(setup), "Игроки: Все вместе");
        EXPECT_EQ(spoken->text(), "Игроки: Все вместе");
        // The spoken label holds just the latest change, here the set-up, while the map's own
        // label must keep its value.
        EXPECT_EQ(LabelOf(map), "Карта: Duel");
    });
}

TEST_F(Statistics, TheDialogIsUsedByKeysAndNamesItsControls)
{
    WinTheRace();
    Look([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Статистика");
        // The control numbers as text, in the order Tab visits them; a control added to the dialog
        // or moved in it changes this list.
        EXPECT_EQ(TabOrder(d), (std::vector<QString>{"1100", "1101", "1102", "1104", "1"}));
        for (int id : {CStatisticsDlg::IDC_MAP, CStatisticsDlg::IDC_SETUP}) {
            QAccessibleInterface* box = QAccessible::queryAccessibleInterface(ControlById<QWidget>(d, id));
            ASSERT_NE(box, nullptr);
            EXPECT_FALSE(box->text(QAccessible::Name).isEmpty()) << id;
        }
        EXPECT_TRUE(ControlById<QPushButton>(d, IDOK)->isDefault());
    });
    // Escape closes it too.
    bool open = false;
    WhenModalOpens([&](QDialog& d) {
        open = d.isVisible();
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    window->OnCommand(ID_STATISTICS);
    EXPECT_TRUE(open);
}
