#include "app/cmain.h"
#include "app/commandids.h"
#include "duelopening.h"
#include "maptexts.h"
#include "platform/messagebox.h"
#include "platform/resultsfile.h"
#include "workfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int WAIT_MS = 5000;

// The small duel with the simple computer as player 1 and a human as player
// 2, no move made yet: opened, the computer makes one move and then waits for the human.
constexpr std::string_view COMPUTER_FIRST = "tessera-game 1\ndiagonal: yes\nseats: simple human\nseed: none\nmap:\n"
                                            "| Small duel\n| 6\n| 5\n| 2\n| 3\n"
                                            "| start\n| 11x...\n| 1.....\n| ......\n| .....2\n| ...x22\n"
                                            "| target\n| 22x...\n| 2.....\n| ......\n| .....1\n| ...x11\n"
                                            "moves:\nend\n";

QString LockOf(const QString& kept)
{
    return kept + ".lock";
}

// The data folder's kept games and their locks, by name.
std::string KeptFiles()
{
    return QDir(QFileInfo(CMain::UnfinishedPath()).path())
        .entryList({"unfinished*"}, QDir::Files, QDir::Name)
        .join(' ')
        .toStdString();
}

}  // namespace

// Main windows on the small duel in a fresh folder, two human players; message
// boxes are counted, not shown.
class KeptGames : public testing::Test {
protected:
    KeptGames() { folder.Write("map/std.map", DUEL_MAP); }
    ~KeptGames() override { SetMessageBoxHook(nullptr); }

    std::unique_ptr<CMain> Open()
    {
        auto opened = std::make_unique<CMain>();
        opened->show();
        opened->BoardView().ApplyPlayerKinds({0, 0, 0, 0});
        SetMessageBoxHook([this](std::string_view text, std::string_view, MessageIcon) {
            messages.push_back(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        });
        return opened;
    }
    static void Play(CMain& window, int count)
    {
        for (int i = 0; i < count; ++i) {
            window.BoardView().OnCellClicked(OPENING[i].from);
            window.BoardView().OnCellClicked(OPENING[i].to);
        }
    }
    // Closes the window as its close box does, and waits until it is gone.
    static void Close(std::unique_ptr<CMain>& window)
    {
        QPointer<CMain> closing = window.release();
        closing->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }, WAIT_MS));
    }
    QString FilePath(const QString& name) const { return QDir(folder.Path()).filePath(name); }
    static QString SecondPath() { return QFileInfo(CMain::UnfinishedPath()).dir().filePath("unfinished-2.tessera"); }
    static std::vector<std::string> ResultLines()
    {
        std::vector<std::string> lines;
        const std::string content = ResultsFile().Content();
        for (std::size_t at = 0, end = 0; (end = content.find('\n', at)) != std::string::npos; at = end + 1)
            lines.push_back(content.substr(at, end - at));
        return lines;
    }

    WorkFolder folder;
    std::vector<QString> messages;
};

TEST_F(KeptGames, TwoWindowsOnOneFolderKeepTheirOwnGamesAndEachIsResumedAndCountedOnce)
{
    auto first = Open();
    auto second = Open();
    Play(*first, 1);
    Play(*second, 3);
    // Each game is kept as it goes, under a name of its own.
    EXPECT_EQ(ReadBytes(CMain::UnfinishedPath()).toStdString(), first->BoardView().RecordText());
    EXPECT_EQ(ReadBytes(SecondPath()).toStdString(), second->BoardView().RecordText());
    const std::string firstGame = first->BoardView().RecordText();
    const std::string secondGame = second->BoardView().RecordText();
    Close(second);
    Close(first);  // closed last, it must not overwrite nor remove the other's
    EXPECT_EQ(ReadBytes(CMain::UnfinishedPath()).toStdString(), firstGame);
    EXPECT_EQ(ReadBytes(SecondPath()).toStdString(), secondGame);
    EXPECT_EQ(KeptFiles(), "unfinished-2.tessera unfinished.tessera");
    // The file clock ticks coarsely: two writes a few milliseconds apart may carry one time.
    QFile older(SecondPath());
    ASSERT_TRUE(older.open(QIODevice::ReadWrite));
    ASSERT_TRUE(older.setFileTime(QFileInfo(CMain::UnfinishedPath()).lastModified().addSecs(-60),
                                  QFileDevice::FileModificationTime));
    older.close();

    // The newest goes on first; a window never resumes a game another window has.
    auto resumedFirst = Open();
    ASSERT_TRUE(resumedFirst->ResumeUnfinished());
    EXPECT_EQ(resumedFirst->BoardView().RecordText(), firstGame);
    auto resumedSecond = Open();
    ASSERT_TRUE(resumedSecond->ResumeUnfinished());
    EXPECT_EQ(resumedSecond->BoardView().RecordText(), secondGame);
    auto third = Open();
    EXPECT_FALSE(third->ResumeUnfinished());
    EXPECT_EQ(third->BoardView().history.Played(), 0U);

    // Each game given up is counted once, and only its own kept game goes.
    resumedSecond->OnCommand(ID_NEW_GAME);
    EXPECT_EQ(KeptFiles(), "unfinished-2.tessera.lock unfinished.tessera unfinished.tessera.lock");
    resumedFirst->OnCommand(ID_NEW_GAME);
    Close(third);
    Close(resumedSecond);
    Close(resumedFirst);
    const std::vector<std::string> lines = ResultLines();
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_NE(lines[0].find("\tgiven-up\t3\t"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\tgiven-up\t1\t"), std::string::npos) << lines[1];
    EXPECT_EQ(KeptFiles(), "");
    EXPECT_TRUE(messages.empty());
}

TEST_F(KeptGames, AFileNamedAtStartOrARefusedRecordNeverRemovesTheKeptGame)
{
    auto window = Open();
    Play(*window, 2);
    const QString record = FilePath("elsewhere.tessera");
    ASSERT_TRUE(window->SaveRecord(record));
    Play(*window, 3);
    Close(window);
    const QByteArray kept = ReadBytes(CMain::UnfinishedPath());
    ASSERT_FALSE(kept.isEmpty());
    folder.Write("other.map", NARROW_MAP);
    folder.Write("broken.tessera", "tessera-game 1\nmap: nowhere\n");

    // Each start on a file, and quitting without a move, leaves the kept game alone.
    const std::vector<std::function<bool(CMain&)>> starts = {
        [this](CMain& w) { return w.StartOnMap(FilePath("other.map")); },
        [this](CMain& w) { return !w.StartOnMap(FilePath("broken.tessera")); },
        [this](CMain& w) { return !w.OpenRecord(FilePath("broken.tessera")); },
        [this](CMain& w) { return !w.OpenRecord(FilePath("missing.tessera")); },
    };
    for (std::size_t i = 0; i < starts.size(); ++i) {
        window = Open();
        EXPECT_TRUE(starts[i](*window)) << i;
        Close(window);
        EXPECT_EQ(ReadBytes(CMain::UnfinishedPath()), kept) << i;
    }
    EXPECT_EQ(messages.size(), 3U);
    EXPECT_EQ(KeptFiles(), "unfinished.tessera");

    // A good record goes on under a name of its own, now and at quit.
    window = Open();
    ASSERT_TRUE(window->OpenRecord(record));
    EXPECT_EQ(ReadBytes(SecondPath()).toStdString(), window->BoardView().RecordText());
    Close(window);
    EXPECT_EQ(ReadBytes(CMain::UnfinishedPath()), kept);
    EXPECT_EQ(ReadBytes(SecondPath()), ReadBytes(record));
    EXPECT_TRUE(ResultLines().empty());
}

TEST_F(KeptGames, ARecordThatHadEndedWhenOpenedAddsNoResultNowNorAtQuit)
{
    // Player 1 wins the first board with one step; on the second, its step walls player 2 in.
    const std::vector<std::pair<std::string_view, std::string>> ended = {
        {"Quick\n3\n2\n2\n1\nstart\n1..\n..2\ntarget\n.1.\n2..\n", "\twon 1\t1\t"},
        {"Walled\n3\n2\n2\n1\nstart\n1.x\nxx2\ntarget\n..1\nxx2\n", "\tstuck 2\t1\t"},
    };
    for (const auto& [map, line] : ended) {
        folder.Write("ended.map", map);
        auto window = Open();
        ASSERT_TRUE(window->StartOnMap(FilePath("ended.map")));
        window->BoardView().OnCellClicked({0, 0});
        window->BoardView().OnCellClicked({1, 0});
        const QString record = FilePath("ended.tessera");
        ASSERT_TRUE(window->SaveRecord(record));
        window->OnCommand(ID_NEW_GAME);
        Close(window);
        std::vector<std::string> lines = ResultLines();
        ASSERT_EQ(lines.size(), 1U) << line;
        EXPECT_NE(lines[0].find(line), std::string::npos) << lines[0];

        window = Open();
        ASSERT_TRUE(window->OpenRecord(record));
        EXPECT_EQ(ResultLines(), lines) << line;
        Close(window);
        EXPECT_EQ(ResultLines(), lines) << line;
        ASSERT_TRUE(ResultsFile().Clear());
    }
    EXPECT_EQ(messages.size(), 1U);  // the win as it was made, not again from the record
}

// Were the window killed while the winner's message shows, the game won must
// not come back to be won and counted again.
TEST_F(KeptGames, AWinIsKeptNoMoreFromItsMessageOn)
{
    folder.Write("race.map", "Race\n5\n2\n2\n1\nstart\n1....\n....2\ntarget\n..1..\n2....\n");
    auto window = Open();
    ASSERT_TRUE(window->StartOnMap(FilePath("race.map")));
    window->BoardView().OnCellClicked({0, 0});
    window->BoardView().OnCellClicked({1, 0});
    window->BoardView().OnCellClicked({4, 1});
    window->BoardView().OnCellClicked({3, 1});
    ASSERT_TRUE(QFile::exists(CMain::UnfinishedPath()));
    bool keptAtMessage = true;
    SetMessageBoxHook([&](std::string_view, std::string_view, MessageIcon) {
        keptAtMessage = QFile::exists(CMain::UnfinishedPath());
    });
    window->BoardView().OnCellClicked({1, 0});
    window->BoardView().OnCellClicked({2, 0});
    ASSERT_EQ(window->BoardView().active, 0);
    EXPECT_FALSE(keptAtMessage);
    EXPECT_EQ(ResultLines().size(), 1U);
}

// The game as the player starts it, in a folder of the test's own, with a
// display of its own.
class GameProcess {
public:
    GameProcess(const WorkFolder& folder, const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_DATA_HOME", folder.DataPath());
        environment.insert("XDG_CONFIG_HOME", folder.SettingsPath());
        // The window says when it is there.
        environment.insert("QT_LOGGING_RULES", "tessera.app.debug=true");
        game.setProcessEnvironment(environment);
        game.setWorkingDirectory(folder.Path());
        game.start(QStringLiteral(TESSERA_GAME), arguments);
        game.waitForStarted(WAIT_MS);
    }
    ~GameProcess()
    {
        if (game.state() != QProcess::NotRunning) {
            game.kill();
            game.waitForFinished(WAIT_MS);
        }
    }

    bool WaitForWindow()
    {
        return QTest::qWaitFor(
            [&] {
                game.waitForReadyRead(10);
                log += game.readAllStandardError();
                return log.contains("settings recalled");
            },
            WAIT_MS);
    }
    void Signal(int number) const { ::kill(pid_t(game.processId()), number); }
    // The exit code, or -1 when the process was ended by a signal or did not end.
    int Finish()
    {
        if (!game.waitForFinished(WAIT_MS) || game.exitStatus() != QProcess::NormalExit)
            return -1;
        return game.exitCode();
    }

private:
    QProcess game;
    QByteArray log;
};

struct QuitSignal {
    const char* name;
    int number;
};

void PrintTo(const QuitSignal& quit, std::ostream* out)
{
    *out << quit.name;
}

class KeptBySignal : public KeptGames, public testing::WithParamInterface<QuitSignal> {};

// The computer's move is kept as it is made; the signal then closes the window
// as a quit does, with its exit code, and the window lets its game go.
TEST_P(KeptBySignal, ClosesTheWindowAsAQuitAndTheGameResumesWithItsMoves)
{
    folder.Write("start.tessera", COMPUTER_FIRST);
    GameProcess game(folder, {"start.tessera"});
    ASSERT_TRUE(QTest::qWaitFor([] { return ReadBytes(CMain::UnfinishedPath()).contains("\n1: "); }, WAIT_MS));
    game.Signal(GetParam().number);
    EXPECT_EQ(game.Finish(), 0);
    EXPECT_EQ(KeptFiles(), "unfinished.tessera");

    auto window = Open();
    ASSERT_TRUE(window->ResumeUnfinished());
    EXPECT_EQ(window->BoardView().history.Played(), 1U);
    EXPECT_EQ(window->BoardView().currentNumber, 2);
    EXPECT_EQ(window->BoardView().players[0].isComputer, 1);
    EXPECT_TRUE(ResultLines().empty());  // kept, not given up
}

INSTANTIATE_TEST_SUITE_P(Signals, KeptBySignal,
                         testing::Values(QuitSignal{"TERM", SIGTERM}, QuitSignal{"HUP", SIGHUP},
                                         QuitSignal{"INT", SIGINT}),
                         [](const testing::TestParamInfo<QuitSignal>& param) { return std::string(param.param.name); });

TEST_F(KeptGames, AKilledWindowLeavesItsGameUpToTheLastMoveForTheNextStart)
{
    // Two simple computers play on by themselves.
    std::string record(COMPUTER_FIRST);
    record.replace(record.find("simple human"), 12, "simple simple");
    folder.Write("start.tessera", record);
    GameProcess game(folder, {"start.tessera"});
    ASSERT_TRUE(
        QTest::qWaitFor([] { return ReadBytes(CMain::UnfinishedPath()).count("computer drawn") >= 3; }, WAIT_MS));
    game.Signal(SIGKILL);
    EXPECT_EQ(game.Finish(), -1);
    const QByteArray kept = ReadBytes(CMain::UnfinishedPath());
    const auto played = std::size_t(kept.count("computer drawn"));
    EXPECT_GE(played, 3U) << kept.toStdString();
    EXPECT_TRUE(QFile::exists(LockOf(CMain::UnfinishedPath())));  // the killed window's, now stale

    auto window = Open();
    ASSERT_TRUE(window->ResumeUnfinished());
    EXPECT_EQ(window->BoardView().history.Played(), played);
    EXPECT_EQ(window->BoardView().RecordText(), kept.toStdString());
}

// A box open at start, for a record the game refuses, gives way to the signal;
// the game another window kept stays as it was.
TEST_F(KeptGames, ASignalWhileABoxIsOpenEndsTheGameAndLeavesTheKeptGame)
{
    auto window = Open();
    Play(*window, 2);
    Close(window);
    const QByteArray kept = ReadBytes(CMain::UnfinishedPath());
    folder.Write("broken.tessera", "tessera-game 1\nmap: nowhere\n");
    GameProcess game(folder, {"broken.tessera"});
    ASSERT_TRUE(game.WaitForWindow());
    QTest::qWait(200);
    game.Signal(SIGTERM);
    EXPECT_EQ(game.Finish(), 0);
    EXPECT_EQ(ReadBytes(CMain::UnfinishedPath()), kept);
    EXPECT_EQ(KeptFiles(), "unfinished.tessera");
}
