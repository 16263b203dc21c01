/*
 * Plays short games in a real main window and checks the sentences its board hands to a Speaker,
 * and the wording its move list offers to screen readers. Recorder stands in for the speech output
 * and collects the sentences; Said() hands them over and empties the collection. A test therefore
 * calls Said() once to drop earlier announcements, acts, and calls it again to get only what the
 * action caused.
 */
#include "app/cmain.h"
#include "app/commandids.h"
#include "app/movehistorylist.h"
#include "maptexts.h"
#include "session/gamerecord.h"
#include "view/speaker.h"
#include "workfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class Recorder : public Speaker {
public:
    void Say(const QString& text) override { said.push_back(text.toStdString()); }
    std::vector<std::string> said;
};

}  // namespace

// The main window on the small duel, a human against the simple computer,
// what its board says heard by a recorder.
class WindowSpeech : public testing::Test {
protected:
    // The map and the data folder must be in place before Open() builds the first window. The old
    // XDG_DATA_HOME is kept so that the destructor can put it back for later tests in the same
    // process.
    WindowSpeech() : previousDataHome(qgetenv("XDG_DATA_HOME"))
    {
        folder.Write("map/std.map", DUEL_MAP);
        qputenv("XDG_DATA_HOME", QFile::encodeName(QDir(folder.Path()).filePath("data")));
        window = Open();
    }

    ~WindowSpeech() override { qputenv("XDG_DATA_HOME", previousDataHome); }

    std::unique_ptr<CMain> Open()
    {
        auto opened = std::make_unique<CMain>();
        opened->show();
        // Kind 0 is the human and 1 the simple computer, so seat 2 is played by the program. The
        // recorder is attached afterwards and misses whatever was said before.
        opened->BoardView().ApplyPlayerKinds({0, 1, 0, 0});
        opened->BoardView().SetSpeaker(&heard);
        return opened;
    }

    CBoardView& Board() const { return window->BoardView(); }

    // Player 1 steps from a2 to a3 and the computer answers.
    void PlayARound()
    {
        // Cells are column and row counted from zero: {0, 1} is a2 and {0, 2} is a3. The first
        // click picks the piece up, the second moves it.
        ASSERT_TRUE(Board().OnCellClicked({0, 1}) && Board().OnCellClicked({0, 2}));
        // The timer handler is called by hand, so the computer's turn runs without waiting for
        // real time.
        while (Board().currentNumber != 1)
            Board().OnTimer();
        ASSERT_EQ(Board().history.Played(), 2u);
    }

    std::vector<std::string> Said()
    {
        // Pending events are handled first, so that announcements still queued are counted with
        // the action that caused them.
        QCoreApplication::processEvents();
        return std::exchange(heard.said, {});
    }

    WorkFolder folder;
    QByteArray previousDataHome;
    // Declared before the window and so destroyed after it: the board holds a plain pointer to
    // this recorder.
    Recorder heard;
    std::unique_ptr<CMain> window;
};

TEST_F(WindowSpeech, ARoundIsSaidOnceTheHumanIsToMove)
{
    Said();
    PlayARound();
    const std::vector<std::string> said = Said();
    ASSERT_EQ(said.size(), 1u);
    // The computer's choice is not fixed by the test, so the expected squares are read from the
    // history.
    const MoveRecord& reply = Board().history.Moves()[1];
    EXPECT_EQ(said[0], "Игрок 1: a2-a3. Игрок 2, компьютер: " + SquareName(reply.from) + "-" + SquareName(reply.to) +
                           ". Ходит игрок 1");
}

TEST_F(WindowSpeech, TheGamesEventsAreSaidInASentence)
{
    struct Case {
        const char* what;
        std::function<void()> act;
        std::string said;
    };
    const QString record = QDir(folder.Path()).filePath("round.tessera");
    // Actions with several steps call Said() before the last one, so only that step's sentence is
    // compared. They reach the window through this at the time they run, which is why the last one
    // may replace it.
    const std::vector<Case> cases = {
        {"undo", [this] { window->OnCommand(ID_UNDO); }, "Ход отменён. Ходит игрок 1"},
        {"redo",
         [this] {
             window->OnCommand(ID_UNDO);
             Said();
             window->OnCommand(ID_REDO);
         },
         "Ход повторён. Ходит игрок 1"},
        {"a new game", [this] { window->OnCommand(ID_NEW_GAME); }, "Новая игра на поле «Small duel». Ходит игрок 1"},
        {"a record opened",
         [this, &record] {
             ASSERT_TRUE(window->SaveRecord(record));
             window->OnCommand(ID_NEW_GAME);
             Said();
             ASSERT_TRUE(window->OpenRecord(record));
         },
         "Открыта партия на поле «Small duel», сыграно ходов: 2. Ходит игрок 1"},
        {"a game resumed",
         [this] {
             ASSERT_TRUE(window->KeepUnfinished());
             // The new window is complete before the assignment destroys the old one, so for a
             // moment both exist and share the recorder.
             window = Open();
             Said();
             ASSERT_TRUE(window->ResumeUnfinished());
         },
         "Продолжена прерванная партия на поле «Small duel», сыграно ходов: 2. Ходит игрок 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from its own new game with one round played, which is where the 2
        // moves in the expected sentences come from.
        window->OnCommand(ID_NEW_GAME);
        PlayARound();
        Said();
        c.act();
        EXPECT_EQ(Said(), std::vector<std::string>{c.said});
    }
}

TEST_F(WindowSpeech, TheListOfMovesReadsEachLineInWords)
{
    window->OnCommand(ID_TOGGLE_HISTORY);
    PlayARound();
    const MoveHistoryList& list = window->HistoryList();
    ASSERT_EQ(list.count(), 2);
    const MoveRecord& reply = Board().history.Moves()[1];
    // The accessible text is a separate item role, so the spoken wording can differ from the
    // visible text checked at the end.
    EXPECT_EQ(list.item(0)->data(Qt::AccessibleTextRole).toString().toStdString(), "Ход 1, игрок 1: a2-a3");
    EXPECT_EQ(list.item(1)->data(Qt::AccessibleTextRole).toString().toStdString(),
              "Ход 2, игрок 2, компьютер: " + SquareName(reply.from) + "-" + SquareName(reply.to));
    EXPECT_EQ(list.item(0)->text().toStdString(), "1. 1: a2-a3");  // what the list shows stays
}
