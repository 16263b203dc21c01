/*
 * Saves, opens and resumes games through the main window and checks that a game survives the trip
 * or that a refusal leaves the game in play alone. The fixture gives each test its own folder and
 * data home, opens windows on a small duel and collects the texts of message boxes in a list, so a
 * test can count them. Games are compared as Position across windows and as GameSnapshot within
 * one. A window is closed either by CloseWindow, as a player closes it, or by resetting its
 * pointer, and a new one from Open takes its place. The last tests use awkward files and games at
 * the size limit.
 */
#include "app/cmain.h"
#include "app/commandids.h"
#include "app/panestatusbar.h"
#include "duelopening.h"
#include "gamesnapshot.h"
#include "heldtopermissions.h"
#include "maptexts.h"
#include "modaldriver.h"
#include "platform/messagebox.h"
#include "session/gamerecord.h"
#include "workfolder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// An upper limit for waits that end as soon as their condition holds.
constexpr int WAIT_MS = 5000;

// What a game shows a player, comparable across windows.
struct Position {
    std::vector<std::uint8_t> cells;
    // The number of the player to move, counted from 1, unlike the index into `kinds`, which
    // starts at 0.
    std::int8_t toMove = 0;
    // Becomes 0 when the game is over.
    std::int32_t active = 0;
    // 0 for a human and 1 for the computer; places beyond the map's number of players stay 0.
    std::array<std::int32_t, 4> kinds{};
    // Moves in play; those taken back and waiting for redo are not counted.
    std::size_t played = 0;
    // Depends on the window's own option as well as on the game, so two windows compare equal only
    // with that option set alike.
    BoardMarks marks;
    // Compares all members, so a field added later is part of the comparison without further work,
    // provided PositionOf fills it.
    friend bool operator==(const Position&, const Position&) = default;
};

// The kinds start as zeros and are filled for the players of this map only, so a two-player game
// compares the same whatever the remaining places of the board's player array hold.
Position PositionOf(const CBoardView& game)
{
    Position position{game.board.cells, game.currentNumber, game.active, {}, game.history.Played(), game.marks};
    for (std::int32_t j = 0; j < game.playerTotal; ++j)
        position.kinds[std::size_t(j)] = game.players[j].isComputer;
    return position;
}

}  // namespace

// Main windows on the small duel, two human players, the kept game and the
// settings in a fresh folder; message boxes are counted, not shown.
class RecordWindow : public testing::Test {
protected:
    // The folder is declared first, so the value kept here is the one in force once the folder
    // exists. The data home is then pointed into the folder before a window opens, so that kept
    // games and settings land there. The last toggle turns on the marks of the last move, which
    // gives the comparisons of `marks` something to compare.
    RecordWindow() : previousDataHome(qgetenv("XDG_DATA_HOME"))
    {
        folder.Write("map/std.map", DUEL_MAP);
        qputenv("XDG_DATA_HOME", QFile::encodeName(QDir(folder.Path()).filePath("data")));
        window = Open();
        window->BoardView().ApplyPlayerKinds({0, 0, 0, 0});
        window->OnCommand(ID_TOGGLE_LAST_MOVE);
    }

    ~RecordWindow() override
    {
        // The hook holds a pointer to this fixture and writes to `messages`, which is destroyed
        // before `window`. It has to go before either of them does.
        SetMessageBoxHook(nullptr);
        qputenv("XDG_DATA_HOME", previousDataHome);
    }

    std::unique_ptr<CMain> Open()
    {
        auto opened = std::make_unique<CMain>();
        opened->show();
        // Replaces the box for the whole process, so a refusal returns at once instead of waiting
        // for a click. Opening a second window sets an equal hook and keeps the messages collected
        // so far.
        SetMessageBoxHook([this](std::string_view text, std::string_view, MessageIcon) {
            messages.push_back(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        });
        return opened;
    }

    CBoardView& Board() const { return window->BoardView(); }
    QString FilePath(const QString& name) const { return QDir(folder.Path()).filePath(name); }

    // Plays from the first move of OPENING at each call, two clicks a move, and does not continue
    // from where the last call ended.
    void Play(int count) const
    {
        for (int i = 0; i < count; ++i) {
            Board().OnCellClicked(OPENING[i].from);
            Board().OnCellClicked(OPENING[i].to);
        }
    }

    // Closes the window as its close box does, and waits until it is gone.
    void CloseWindow()
    {
        // The window deletes itself once closed, so the unique pointer gives it up first;
        // otherwise it would be deleted twice. The QPointer turns null at the deletion, which the
        // wait looks for while running events. Afterwards `window` is null, and Board() must not
        // be used until Open has made another.
        QPointer<CMain> closing = window.release();
        closing->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }, WAIT_MS));
    }

    // Runs the open or save command, choosing `path` in the file dialog.
    void ChooseInDialog(int command, const QString& path, QString* shownFolder = nullptr)
    {
        // Registered before the command is sent, because the command does not return while its
        // dialog is open. The path is copied into the handler, while `shownFolder` is a pointer
        // and must stay valid until the command returns.
        WhenModalOpens([path, shownFolder](QDialog& d) {
            auto& dialog = static_cast<QFileDialog&>(d);
            // Read before the file is selected, as selecting a path moves the dialog to that
            // path's folder.
            if (shownFolder != nullptr)
                *shownFolder = dialog.directory().absolutePath();
            EXPECT_EQ(dialog.nameFilters(), QStringList{"Партии Тессеры (*.tessera)"});
            dialog.selectFile(path);
            d.accept();
        });
        window->OnCommand(command);
    }

    // Members are destroyed in reverse order, so the window goes before the folder it works in.
    WorkFolder folder;
    QByteArray previousDataHome;
    std::unique_ptr<CMain> window;
    std::vector<QString> messages;
};

TEST_F(RecordWindow, ASavedGameOpensInAnotherWindowWithItsHistoryAndTheFolderIsRemembered)
{
    Play(3);
    // Leaves two moves in play and one to redo, so the record has to carry the moves taken back as
    // well as the position.
    window->OnCommand(ID_UNDO);
    const Position saved = PositionOf(Board());
    const QString path = FilePath("kept.tessera");
    ChooseInDialog(ID_SAVE_GAME, path);
    ASSERT_TRUE(messages.empty()) << messages.front().toStdString();
    EXPECT_TRUE(ReadBytes(path).startsWith("tessera-game 1\n"));

    window.reset();
    WorkFolder fresh;
    // A different map in the new folder: the small duel seen later can only have come from the
    // record.
    fresh.Write("map/std.map", NARROW_MAP);
    window = Open();
    window->OnCommand(ID_TOGGLE_LAST_MOVE);  // the marks are the window's, not the record's
    QString shownFolder;
    ChooseInDialog(ID_OPEN_GAME, path, &shownFolder);
    ASSERT_TRUE(messages.empty()) << messages.front().toStdString();
    EXPECT_EQ(shownFolder, QDir::homePath());  // the fresh settings know no folder yet
    EXPECT_EQ(PositionOf(Board()), saved);
    EXPECT_EQ(window->StatusBar().PaneText(CMain::PANE_MAP), QStringLiteral("Small duel"));
    EXPECT_EQ(window->StatusBar().PaneText(CMain::PANE_TURN), QStringLiteral("Ходит игрок 1 "));
    EXPECT_EQ(Board().width(), 6 * 32);
    EXPECT_TRUE(window->Menu().Action(ID_UNDO)->isEnabled());
    // Undoing the second of two moves leaves the first, so player 1's piece still stands on a3.
    // The history came along and not just the position.
    window->OnCommand(ID_UNDO);
    EXPECT_EQ(Board().history.Played(), 1U);
    EXPECT_EQ(Board().board.Get(0, 2), 1);

    // The next dialog starts where the record was.
    WhenModalOpens([&](QDialog& d) {
        shownFolder = static_cast<QFileDialog&>(d).directory().absolutePath();
        d.reject();
    });
    window->OnCommand(ID_OPEN_GAME);
    EXPECT_EQ(shownFolder, QFileInfo(path).absolutePath());
}

// Return in the list of the name's completions chooses the file and closes the
// dialog from that list's own window; the game's window takes the keys back.
TEST_F(RecordWindow, AFileChosenFromTheNamesCompletionsGivesTheKeysBackToTheBoard)
{
    Play(1);
    const QString path = FilePath("kept.tessera");
    ChooseInDialog(ID_SAVE_GAME, path);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), WAIT_MS));
    ASSERT_TRUE(Board().hasFocus());
    // Set inside the dialog's handler and asserted after the command, so that a completion list
    // that never appeared is told apart from a wrong focus.
    bool completed = false;
    WhenModalOpens([&](QDialog& d) {
        // The name that Qt's own file dialog gives its name field; a native dialog would have no
        // such child.
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setFocus();
        QCompleter* completer = name->completer();
        // The folder is read in the background: typed again until its files are there to complete.
        completed = QTest::qWaitFor(
            [&] {
                // Cleared at each try, otherwise a second round would type "keke", which matches
                // no file here.
                name->clear();
                QTest::keyClicks(name, QStringLiteral("ke"));
                return completer->popup()->isVisible();
            },
            WAIT_MS);
        // Without completions the dialog still has to be closed, or the command below would not
        // return.
        if (!completed) {
            d.reject();
            return;
        }
        QAbstractItemView* choices = completer->popup();
        choices->setCurrentIndex(choices->model()->index(0, 0));
        QTest::keyClick(choices, Qt::Key_Return);
        // Where choosing the completion has only filled in the name, a second Return accepts the
        // dialog.
        if (d.isVisible())
            QTest::keyClick(name, Qt::Key_Return);
    });
    window->OnCommand(ID_OPEN_GAME);
    ASSERT_TRUE(completed);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get(), WAIT_MS));
    EXPECT_TRUE(Board().hasFocus());
    EXPECT_EQ(Board().history.Played(), 1U);
}

TEST_F(RecordWindow, AFailedSaveSaysWhyAndLeavesNoFile)
{
    Play(1);
    // The folder "missing" does not exist and saving does not create it, which is what makes the
    // save fail.
    const QString path = FilePath("missing/kept.tessera");
    EXPECT_FALSE(window->SaveRecord(path));
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_TRUE(messages.front().contains(QDir::toNativeSeparators(path))) << messages.front().toStdString();
    EXPECT_FALSE(QFile::exists(path));
    // Over a file that exists, the old content stays until the new one is whole.
    const QString kept = FilePath("kept.tessera");
    ASSERT_TRUE(window->SaveRecord(kept));
    Play(2);
    ASSERT_TRUE(window->SaveRecord(kept));
    // The wildcard would also match a leftover beside the record, such as a temporary file with a
    // longer name; exactly one file may remain.
    EXPECT_EQ(QDir(folder.Path()).entryList({"kept.tessera*"}, QDir::Files), QStringList{"kept.tessera"});
}

// A broken record, made from a valid one of the game in play.
struct BrokenRecord {
    const char* name;
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    // It gets a valid record and returns the damaged text.
    std::string (*make)(const std::string& valid);
};

// The test framework finds this by the argument's type and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const BrokenRecord& record, std::ostream* out)
{
    *out << record.name;
}

// Adds the parameter to the fixture; each case gets a fixture, a folder and a window of its own.
class BrokenRecordWindow : public RecordWindow, public testing::WithParamInterface<BrokenRecord> {};

// Every refusal shows one message naming the file and leaves the game in play,
// its history and the window as they were.
TEST_P(BrokenRecordWindow, IsRefusedWithAMessageAndTheGameInPlayStaysAsItWas)
{
    // One move in play and one taken back, so the test also notices a refusal that clears the
    // moves waiting for redo.
    Play(2);
    window->OnCommand(ID_UNDO);
    const std::string valid = Board().RecordText();
    // The illegal-move case replaces this text; were it absent, the position found would be npos
    // and the replacement would throw.
    ASSERT_NE(valid.find("a2-a3"), std::string::npos) << valid;
    const GameSnapshot before = GameSnapshot::Take(Board());
    const std::size_t played = Board().history.Played();
    const QSize size = window->size();
    const QString path = FilePath("broken.tessera");
    folder.Write("broken.tessera", GetParam().make(valid));
    EXPECT_FALSE(window->OpenRecord(path));
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_TRUE(messages.front().contains(QDir::toNativeSeparators(path))) << messages.front().toStdString();
    EXPECT_EQ(GameSnapshot::Take(Board()), before);
    EXPECT_EQ(Board().history.Played(), played);
    EXPECT_TRUE(Board().CanRedo());
    EXPECT_EQ(window->size(), size);
    EXPECT_EQ(window->StatusBar().PaneText(CMain::PANE_MAP), QStringLiteral("Small duel"));
}

// "tessera-game 1" is 14 characters long, so the later version changes just the number and keeps
// the rest from the line end on. The illegal move swaps five characters for five. The binary tail
// gives its length of 4 because it contains a zero byte, at which a plain C string would end. The
// huge case adds 20 << 20 = 20971520 bytes, well over the limit of 8388608. The last lambda makes
// the case's name the end of the test's name.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenRecordWindow,
    testing::Values(
        BrokenRecord{"Empty", [](const std::string&) { return std::string(); }},
        BrokenRecord{"AMap", [](const std::string&) { return std::string(DUEL_MAP); }},
        BrokenRecord{"LaterVersion", [](const std::string& valid) { return "tessera-game 2" + valid.substr(14); }},
        BrokenRecord{"Truncated", [](const std::string& valid) { return valid.substr(0, valid.size() / 2); }},
        BrokenRecord{
            "IllegalMove",
            [](const std::string& valid) { return std::string(valid).replace(valid.find("a2-a3"), 5, "a2-f5"); }},
        BrokenRecord{"Binary", [](const std::string& valid) { return valid + std::string("\xff\xfe\0\x01", 4); }},
        BrokenRecord{"Huge", [](const std::string& valid) { return valid + std::string(std::size_t(20) << 20, '#'); }}),
    [](const testing::TestParamInfo<BrokenRecord>& param) { return std::string(param.param.name); });

TEST_F(RecordWindow, AnUnfinishedGameComesBackAtTheNextStartAsItWas)
{
    EXPECT_FALSE(window->ResumeUnfinished());  // nothing kept: the usual start
    Play(3);
    window->OnCommand(ID_UNDO);
    // Three moves, two undone and one redone leave two in play with one still to redo, a state
    // that a bare list of played moves would not bring back.
    window->OnCommand(ID_UNDO);
    window->OnCommand(ID_REDO);
    const Position left = PositionOf(Board());
    CloseWindow();
    ASSERT_TRUE(QFile::exists(CMain::UnfinishedPath()));

    window = Open();
    ASSERT_TRUE(window->ResumeUnfinished());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(PositionOf(Board()), left);
    EXPECT_TRUE(window->Menu().IsChecked(ID_TOGGLE_LAST_MOVE));
    // The undo shows that the resumed game has a history and not only a position.
    window->OnCommand(ID_UNDO);
    EXPECT_EQ(Board().history.Played(), 1U);

    // A new game removes the kept one; closing with no move keeps none.
    window->OnCommand(ID_NEW_GAME);
    EXPECT_FALSE(QFile::exists(CMain::UnfinishedPath()));
    CloseWindow();
    EXPECT_FALSE(QFile::exists(CMain::UnfinishedPath()));
}

TEST_F(RecordWindow, TheSessionEndingKeepsTheGameAndAFinishedGameRemovesIt)
{
    Play(1);
    // Emits the application's closing signal without ending it. The direct connection runs the
    // call before this line returns, so the kept file can be looked for at once.
    QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection);
    ASSERT_TRUE(QFile::exists(CMain::UnfinishedPath()));
    // Player 1 wins this board with one step; the win box is counted.
    folder.Write("quick.map", "Quick\n3\n2\n2\n1\nstart\n1..\n..2\ntarget\n.1.\n2..\n");
    ASSERT_TRUE(window->StartOnMap(FilePath("quick.map")));
    // Starting on another map does not remove the kept game by itself. It goes when the game on
    // that map is finished, two clicks later.
    EXPECT_TRUE(QFile::exists(CMain::UnfinishedPath()));
    Board().OnCellClicked({0, 0});
    Board().OnCellClicked({1, 0});
    // Player 1 has stepped from {0, 0} to the target at {1, 0} and the game is over. Closing the
    // window after that must not write the finished game as an unfinished one.
    ASSERT_EQ(Board().active, 0);
    EXPECT_FALSE(QFile::exists(CMain::UnfinishedPath()));
    CloseWindow();
    EXPECT_FALSE(QFile::exists(CMain::UnfinishedPath()));
}

TEST_F(RecordWindow, AKeptGameThatDoesNotReadIsSetAsideAndTheStartIsTheUsualOne)
{
    // The first window goes before the file is written, so the broken content is what the next
    // window finds.
    window.reset();
    // No game has been kept in this folder yet, so the directory of the kept game may have to be
    // made first.
    QDir().mkpath(QFileInfo(CMain::UnfinishedPath()).path());
    const QByteArray broken = "tessera-game 1\nmap: nowhere\n";
    QFile file(CMain::UnfinishedPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(broken);
    file.close();

    window = Open();
    Board().ApplyPlayerKinds({0, 0, 0, 0});
    // Set directly on the board; this window is new and the fixture's set-up does not reach it.
    Board().settings.showLastMove = 1;
    EXPECT_FALSE(window->ResumeUnfinished());
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(QFile::exists(CMain::UnfinishedPath()));
    // The file is moved with its content unchanged, and no message is shown, so the start looks
    // like one with nothing kept.
    EXPECT_EQ(ReadBytes(CMain::SetAsidePath()), broken);
    EXPECT_EQ(Board().board.cells, Board().startLayout.cells);
    EXPECT_EQ(Board().currentNumber, 1);
    EXPECT_EQ(Board().history.Played(), 0U);
    EXPECT_EQ(window->StatusBar().PaneText(CMain::PANE_MAP), QStringLiteral("Small duel"));
}

TEST_F(RecordWindow, OpeningARecordStopsTheStrongComputerThinking)
{
    const QString path = FilePath("kept.tessera");
    Play(1);
    ASSERT_TRUE(window->SaveRecord(path));
    window->OnCommand(ID_NEW_GAME);
    // The level is chosen before the players become computers. The human's move a2-a3 below then
    // hands the turn to player 2, who starts to think.
    window->OnCommand(ID_LEVEL_STRONG);
    Board().ApplyPlayerKinds({0, 1, 1, 1});
    Board().OnCellClicked({0, 1});
    Board().OnCellClicked({0, 2});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Board().Thinking(); }, WAIT_MS));
    ASSERT_TRUE(window->OpenRecord(path));
    // Checked without a wait: thinking must have stopped by the time OpenRecord returns, or a late
    // move could be played into the opened game. The count of 1 is that of the record.
    EXPECT_FALSE(Board().Thinking());
    EXPECT_EQ(Board().history.Played(), 1U);
}

TEST_F(RecordWindow, AMapNamedAtStartIsPlayedAndABadOneLeavesTheUsualStart)
{
    folder.Write("elsewhere.map", NARROW_MAP);
    ASSERT_TRUE(window->StartOnMap(FilePath("elsewhere.map")));
    EXPECT_EQ(window->StatusBar().PaneText(CMain::PANE_MAP), QStringLiteral("Narrow"));
    EXPECT_EQ(Board().board.width, 5);
    EXPECT_TRUE(messages.empty());
    folder.Write("bad.map", BAD_MAP);
    EXPECT_FALSE(window->StartOnMap(FilePath("bad.map")));
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_TRUE(messages.front().contains("bad.map"));
    // The bad map leaves the map in play, which is by now the narrow one and not the small duel
    // the window started with.
    EXPECT_EQ(window->StatusBar().PaneText(CMain::PANE_MAP), QStringLiteral("Narrow"));
}

TEST_F(RecordWindow, AResumedGameGetsTheComputerReplyTheUninterruptedGameGot)
{
    // Waits for the second move of the game and returns its two squares, so replies from different
    // windows can be compared.
    const auto reply = [this] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return Board().history.Played() == 2; }, WAIT_MS));
        return std::pair(Board().history.Moves().back().from, Board().history.Moves().back().to);
    };
    Board().ApplyPlayerKinds({0, 1, 1, 1});
    Play(1);
    const auto uninterrupted = reply();
    const std::vector<std::uint8_t> after = Board().board.cells;

    // The new window is complete before the assignment destroys the old one, so for a moment both
    // exist.
    window = Open();  // a fresh window's tie-breaks stand where the first one's did
    Board().ApplyPlayerKinds({0, 1, 1, 1});
    Play(1);
    CloseWindow();  // before the computer's tick
    window = Open();
    // Moves this window's random sequence away from the start. The same reply can then come only
    // from the state kept with the game, not from two fresh windows being alike.
    Board().random.Skip(1000);  // this window's own tie-breaks stand elsewhere
    ASSERT_TRUE(window->ResumeUnfinished());
    EXPECT_EQ(reply(), uninterrupted);
    EXPECT_EQ(Board().board.cells, after);
}

// The self-play tool's output from --resume, its exit code last.
QString ResumeInTool(const QString& record)
{
    // The exit code is appended to the output, so one comparison of strings covers both, and a
    // successful run ends in "0".
    QProcess tool;
    tool.start(QStringLiteral(TESSERA_SELFPLAY), {"--resume", record});
    tool.waitForFinished(WAIT_MS);
    return QString::fromUtf8(tool.readAllStandardOutput()) + QString::number(tool.exitCode());
}

TEST_F(RecordWindow, ARecordOfTheSelfPlayToolOpensHereAndSavedAgainGoesOnInTheToolAlike)
{
    const QString played = FilePath("tool.tessera");
    QProcess tool;
    // A fixed seed and a limit of six moves give a short, repeatable game, strong against simple,
    // on the map that this fixture has written.
    tool.start(QStringLiteral(TESSERA_SELFPLAY), {"--seed", "3", "--max-moves", "6", "--levels", "strong,simple",
                                                  "--record", played, FilePath("map/std.map")});
    ASSERT_TRUE(tool.waitForFinished(WAIT_MS));
    ASSERT_EQ(tool.exitCode(), 0);
    ASSERT_TRUE(window->OpenRecord(played)) << messages.front().toStdString();
    EXPECT_EQ(Board().history.Played(), 6U);
    EXPECT_EQ(Board().players[0].isComputer, 1);
    EXPECT_EQ(Board().players[0].level, LEVEL_STRONG);
    EXPECT_EQ(Board().players[1].level, LEVEL_SIMPLE);
    EXPECT_TRUE(window->Menu().IsChecked(ID_LEVEL_STRONG));
    const QString saved = FilePath("saved.tessera");
    ASSERT_TRUE(window->SaveRecord(saved));
    // The tool continues its own record and then the one saved by the window. Equal output shows
    // that opening and saving here lost nothing the tool needs to play on, such as the levels or
    // the random state.
    const QString tail = ResumeInTool(played);
    EXPECT_TRUE(tail.endsWith("0")) << tail.toStdString();
    EXPECT_EQ(ResumeInTool(saved), tail);
}

namespace {

// Opening a pipe for reading waits for a writer. Should the window ever wait
// on one, a writer comes after a while and lets it go, and Finish says so.
class PipeRescue {
public:
    // Reached only when something hangs: otherwise Finish wakes the thread long before.
    static constexpr std::chrono::seconds PATIENCE{10};

    // The thread starts in the initialiser and uses the mutex, the condition and both flags at
    // once. They must be constructed by then, which holds because `rescuer` is declared last.
    explicit PipeRescue(const std::string& pipe)
        : rescuer([this, pipe] {
              std::unique_lock<std::mutex> lock(mutex);
              // The condition is tested before waiting and after each wake, so a Finish that comes
              // before the thread has begun to wait is not missed, and a stray wake does not end
              // the wait. True means finished in time, with nothing to rescue.
              if (wake.wait_for(lock, PATIENCE, [this] { return finished; }))
                  return;
              rescued = true;
              // On Linux a pipe opened for both reading and writing opens without waiting for
              // another side. It counts as the writer that a blocked reader is waiting for, and
              // closing it lets that reader see the end of the data.
              const int writer = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
              if (writer >= 0)
                  ::close(writer);
          })
    {
    }
    // A thread still joinable when destroyed would end the process, so leaving the scope early, as
    // a failed assertion does, also has to stop and join it.
    ~PipeRescue() { Finish(); }
    // Not copyable, since the running thread holds the address of this very object.
    PipeRescue(const PipeRescue&) = delete;
    PipeRescue& operator=(const PipeRescue&) = delete;

    // True when the window had to be let go.
    bool Finish()
    {
        {
            // The lock is released before the join below: the thread needs the mutex to leave its
            // wait, and joining while holding it would block both for good.
            const std::lock_guard<std::mutex> lock(mutex);
            finished = true;
        }
        wake.notify_all();
        // After the first call the thread is joined, so the second one, from the destructor, skips
        // this and returns the same answer.
        if (rescuer.joinable())
            rescuer.join();
        // Needs no lock, as the thread that writes it has ended.
        return rescued;
    }

private:
    std::mutex mutex;
    std::condition_variable wake;
    bool finished = false;
    bool rescued = false;
    std::thread rescuer;
};

}  // namespace

// Only a regular file is read as a record or a map, and nothing is waited on:
// each refusal is one message naming the file and why, and the game in play stays.
TEST_F(RecordWindow, ARecordOrAMapThatIsNoRegularFileIsRefusedAtOnceSayingWhy)
{
    Play(1);
    const GameSnapshot before = GameSnapshot::Take(Board());
    const QString kinds = FilePath("kinds");
    ASSERT_TRUE(QDir().mkpath(kinds));
    const auto path = [&](const char* name) { return QDir(kinds).filePath(QString::fromLatin1(name)); };
    // mkfifo and open take the path as bytes in the file system's encoding, not as a QString.
    const std::string pipe = QFile::encodeName(path("pipe")).toStdString();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Link targets are relative to the folder of the link, so the two links point at each other
    // and following either never ends at a file. The third points at a name that does not exist.
    ASSERT_TRUE(QFile::link(QStringLiteral("loop-b"), path("loop-a")));
    ASSERT_TRUE(QFile::link(QStringLiteral("loop-a"), path("loop-b")));
    ASSERT_TRUE(QFile::link(QStringLiteral("gone"), path("dangling")));
    folder.Write("kinds/locked", DUEL_MAP);
    // An empty set of permissions: not even the owner may read the file.
    ASSERT_TRUE(QFile::setPermissions(path("locked"), {}));

    struct Case {
        QString path;
        QString why;
    };
    const Case cases[] = {
        {kinds, QStringLiteral("это папка")},
        {path("pipe"), QStringLiteral("это не обычный файл, а канал или устройство")},
        {QStringLiteral("/dev/null"), QStringLiteral("это не обычный файл, а канал или устройство")},
        {path("loop-a"), QStringLiteral("символические ссылки на этом пути замкнуты в кольцо")},
        {path("dangling"), QStringLiteral("это символическая ссылка на файл, которого нет")},
        {path("locked"), QStringLiteral("нет разрешения на чтение")},
    };
    // Works for as long as it exists, so it stays in scope around the loop. Root may read a file
    // whatever its permissions, and where that cannot be set aside the locked file is skipped
    // while the other cases still run.
    const HeldToPermissions held;
    if (!held.Held())
        std::printf("root that cannot set its capabilities aside reads every file: no permission is not shown\n");
    for (const Case& c : cases) {
        if (!held.Held() && c.path == path("locked"))
            continue;
        const QString shown = QDir::toNativeSeparators(c.path);
        // The expected texts for the same file opened as a record and as a map: the first line
        // differs, the reason in the second is the same.
        const QString said[] = {QStringLiteral("Не удалось открыть партию %1:\n%2").arg(shown, c.why),
                                QStringLiteral("Не удалось загрузить поле %1:\n%2").arg(shown, c.why)};
        // Six files, each tried as a record and as a map, make twelve refusals, or ten where the
        // locked file is skipped.
        for (const bool record : {true, false}) {
            SCOPED_TRACE(said[record ? 0 : 1].toStdString());
            messages.clear();
            // Started before the call that might block and finished right after it, so each
            // attempt has its own ten seconds and a hang is reported for the file that caused it.
            PipeRescue rescue(pipe);
            EXPECT_FALSE(record ? window->OpenRecord(c.path) : window->StartOnMap(c.path));
            EXPECT_FALSE(rescue.Finish()) << "waited on the file until a writer came";
            ASSERT_EQ(messages.size(), 1U);
            EXPECT_EQ(messages.front().toStdString(), said[record ? 0 : 1].toStdString());
            EXPECT_EQ(GameSnapshot::Take(Board()), before);
        }
    }
}

// A record is refused by the size of its file before any of it is read, and
// the refusal gives that size.
TEST_F(RecordWindow, ARecordLargerThanARecordMayBeIsRefusedByItsOwnSize)
{
    const QString path = FilePath("huge.tessera");
    QFile huge(path);
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // Sets the length without writing content: 9000000 bytes is above the limit of 8388608, which
    // is 8 * 1024 * 1024.
    ASSERT_TRUE(huge.resize(9'000'000));
    huge.close();
    EXPECT_FALSE(window->OpenRecord(path));
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages.front().toStdString(),
              QStringLiteral("Не удалось открыть партию %1:\nthe file is 9000000 bytes long; a game record is at most "
                             "8388608 bytes")
                  .arg(QDir::toNativeSeparators(path))
                  .toStdString());
}

// A game whose record would be larger than a record may be is not written, as
// it would not read; the file that was there stays.
TEST_F(RecordWindow, AGameTooLongForARecordIsNotSavedAndSaysSo)
{
    // Two pieces stepping to and fro, played in the engine to just below the
    // limit: the window opens the record, and two moves more take it over.
    CGame game;
    // Both players human, and the record carries that over, so that in the window the clicks below
    // move either side's piece.
    game.settings.playerKinds = {0, 0, 0, 0};
    folder.Write("pair.map", "Pair\n3\n2\n2\n1\nstart\n1..\n..2\ntarget\n..2\n1x.\n");
    ASSERT_TRUE(game.LoadMap(QFile::encodeName(FilePath("pair.map")).toStdString())) << game.loadError;
    // For each player the square where the piece starts and the one it steps to. Player 1 stays in
    // the top row and player 2 in the bottom row, while their targets are in the opposite rows, so
    // neither wins and the game can go on for as long as needed.
    const CellPos squares[2][2] = {{{0, 0}, {1, 0}}, {{2, 1}, {1, 1}}};
    std::size_t played = 0;
    const auto play = [&](std::size_t moves) {
        for (std::size_t end = played + moves; played < end; ++played) {
            // The players alternate, and each one's direction changes every second move. Moves 0
            // and 1 step out, moves 2 and 3 step back: move 2 has player 0 and turn 1, from {1, 0}
            // to {0, 0}. MovePiece takes the destination first and the origin second.
            const std::size_t player = played % 2;
            const std::size_t turn = (played / 2) % 2;
            ASSERT_TRUE(game.currentPlayer->MovePiece(squares[player][1 - turn], squares[player][turn])) << played;
        }
    };
    // Past move 100000 every move line is as long as the next.
    play(100'000);
    const std::size_t before = WriteGameRecord(game).size();
    play(1);
    std::string record = WriteGameRecord(game);
    // The growth from a single move, measured rather than assumed.
    const std::size_t perMove = record.size() - before;
    // Stops one move short of the last that fits. With 1000 bytes left and 30 a move, 1000 / 30 -
    // 1 = 32 moves leave 40 bytes: room for one more move but not for two. The two assertions
    // below confirm it.
    play((GAME_RECORD_MAX_BYTES - record.size()) / perMove - 1);
    record = WriteGameRecord(game);
    ASSERT_LE(record.size(), GAME_RECORD_MAX_BYTES);
    ASSERT_GT(record.size() + 2 * perMove, GAME_RECORD_MAX_BYTES);
    const QString path = FilePath("long.tessera");
    folder.Write("long.tessera", record);
    ASSERT_TRUE(window->OpenRecord(path)) << messages.front().toStdString();

    // Plays on by clicks, at most two moves, and stops as soon as the record is over the limit.
    // `played` goes on counting because both the player and the direction come from it.
    for (int m = 0; m < 2 && Board().RecordText().size() <= GAME_RECORD_MAX_BYTES; ++m) {
        const std::size_t player = played % 2;
        const std::size_t turn = (played / 2) % 2;
        Board().OnCellClicked(squares[player][turn]);
        Board().OnCellClicked(squares[player][1 - turn]);
        ++played;
    }
    const std::size_t size = Board().RecordText().size();
    ASSERT_GT(size, GAME_RECORD_MAX_BYTES);
    // The game kept as it goes is told of once, at the move that took it over.
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_TRUE(messages.front().startsWith(QStringLiteral("Не удалось сохранить незаконченную партию")))
        << messages.front().toStdString();
    // A save asked for by name is refused with a message of its own, which makes the second in the
    // list.
    EXPECT_FALSE(window->SaveRecord(path));
    ASSERT_EQ(messages.size(), 2U);
    EXPECT_EQ(messages.back().toStdString(),
              QStringLiteral("Не удалось сохранить партию %1:\nthe game's record would be %2 bytes long; a game record "
                             "is at most 8388608 bytes")
                  .arg(QDir::toNativeSeparators(path))
                  .arg(size)
                  .toStdString());
    // The path still holds, byte for byte, the record the window opened.
    EXPECT_EQ(ReadBytes(path).toStdString(), record);
}
