#include "app/cmain.h"
#include "app/commandids.h"
#include "app/settingsstore.h"
#include "duelopening.h"
#include "fullfolder.h"
#include "maptexts.h"
#include "platform/messagebox.h"
#include "platform/resultsfile.h"
#include "workfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/time.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int WAIT_MS = 5000;

// A page of a tmpfs, and results lines that fill one to the last byte.
constexpr std::size_t PAGE = 4096;
const QByteArray OLD_RESULTS = QByteArray(PAGE - 1, 'r') + '\n';

std::string Native(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// A file last written an hour ago, with its folder.
void WriteLongAgo(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("x");
    file.close();
    const std::time_t hourAgo = std::time(nullptr) - 3600;
    const struct timeval times[2] = {{hourAgo, 0}, {hourAgo, 0}};
    ::utimes(QFile::encodeName(path).constData(), times);
}

}  // namespace

// A main window on the small duel, two human players, its data and settings
// folders in a work folder of their own; message boxes are counted, not shown.
class WriteFailureWindow : public testing::Test {
protected:
    WriteFailureWindow()
    {
        folder.Write("map/std.map", DUEL_MAP);
        QDir().mkpath(folder.DataPath());
        QDir().mkpath(folder.SettingsPath());
    }

    ~WriteFailureWindow() override { SetMessageBoxHook(nullptr); }

    void Open()
    {
        window = std::make_unique<CMain>();
        window->show();
        SetMessageBoxHook([this](std::string_view text, std::string_view, MessageIcon) {
            messages.push_back(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        });
        window->BoardView().ApplyPlayerKinds({0, 0, 0, 0});
    }

    // The next moves of the opening, or its first ones in a new game.
    void Play(int count)
    {
        if (window->BoardView().history.Played() == 0)
            next = 0;
        for (const int end = next + count; next < end; ++next) {
            window->BoardView().OnCellClicked(OPENING[next].from);
            window->BoardView().OnCellClicked(OPENING[next].to);
        }
    }

    // Closes the window as Ctrl+Q does, and waits until it is gone.
    void CloseWindow()
    {
        QPointer<CMain> closing = window.release();
        closing->OnCommand(ID_APP_EXIT);
        ASSERT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }, WAIT_MS));
    }

    // The one message there is, naming the file and the reason.
    void ExpectToldOnce(const QString& path, const std::string& reason) const
    {
        ASSERT_EQ(messages.size(), 1U);
        EXPECT_TRUE(messages.front().contains(QDir::toNativeSeparators(path))) << messages.front().toStdString();
        EXPECT_TRUE(messages.front().contains(QString::fromStdString(reason))) << messages.front().toStdString();
    }

    WorkFolder folder;
    std::unique_ptr<CMain> window;
    std::vector<QString> messages;
    int next = 0;  // of the opening
};

class FullDataFolder : public WriteFailureWindow, public testing::WithParamInterface<FullFolder::Way> {
protected:
    FullDataFolder() : full(Native(folder.DataPath()), GetParam()) {}

    void SetUp() override
    {
        if (!full.Unavailable().empty())
            GTEST_SKIP() << full.Unavailable();
        Open();
    }

    FullFolder full;
};

// Saving over a record the player has: the record stays whole, every save
// the player asks for says why it failed, and the game goes on.
TEST_P(FullDataFolder, ASaveOverARecordLeavesItWholeAndSaysWhy)
{
    const QString path = QDir(folder.DataPath()).filePath("kept.tessera");
    Play(1);
    ASSERT_TRUE(window->SaveRecord(path));
    const QByteArray old = ReadBytes(path);
    Play(2);
    full.Fill();
    EXPECT_FALSE(window->SaveRecord(path));
    ExpectToldOnce(path, full.Reason());
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList({"kept.tessera*"}, QDir::Files), QStringList{"kept.tessera"});
    EXPECT_EQ(window->BoardView().history.Played(), 3U);
}

// The kept game of the last quit stays whole when the new one cannot be
// written, and the player hears of it once, however often it is tried.
TEST_P(FullDataFolder, TheKeptGameStaysWholeAndTheFailureIsToldOnce)
{
    Play(1);
    ASSERT_TRUE(window->KeepUnfinished());
    const QByteArray old = ReadBytes(CMain::UnfinishedPath());
    ASSERT_FALSE(old.isEmpty());
    full.Fill();
    Play(2);  // each move tries to keep the game
    EXPECT_FALSE(window->KeepUnfinished());
    EXPECT_FALSE(window->KeepUnfinished());
    ExpectToldOnce(CMain::UnfinishedPath(), full.Reason());
    // Ctrl+Q tries once more, and gives up the game in the results file beside it.
    CloseWindow();
    EXPECT_EQ(messages.size(), 1U);
    EXPECT_EQ(ReadBytes(CMain::UnfinishedPath()), old);
}

TEST_P(FullDataFolder, AResultThatCannotBeAddedLeavesTheResultsFileWholeAndIsToldOnce)
{
    const ResultsFile results;
    QDir().mkpath(QFileInfo(results.Path()).path());
    QFile file(results.Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(OLD_RESULTS);
    file.close();
    Play(1);
    // The kept game goes with the new game; gone first, it frees no room for the results.
    ASSERT_TRUE(QFile::remove(CMain::UnfinishedPath()));
    full.Fill();
    window->OnCommand(ID_NEW_GAME);  // gives up the game in play
    // The next game's moves cannot be kept either, for the same reason, in the same folder.
    Play(1);
    window->OnCommand(ID_NEW_GAME);
    ExpectToldOnce(results.Path(), full.Reason());
    EXPECT_EQ(ReadBytes(results.Path()), OLD_RESULTS);
}

INSTANTIATE_TEST_SUITE_P(Ways, FullDataFolder,
                         testing::Values(FullFolder::Way::FullFileSystem, FullFolder::Way::SizeLimit),
                         [](const testing::TestParamInfo<FullFolder::Way>& way) { return NameOf(way.param); });

class FullSettingsFolder : public WriteFailureWindow, public testing::WithParamInterface<FullFolder::Way> {
protected:
    FullSettingsFolder() : full(Native(folder.SettingsPath()), GetParam()) {}

    FullFolder full;
};

// A change of the options that cannot be saved leaves the settings as they
// were saved last and says so once. The disk keeps room for the lock file of
// the settings but not for the settings.
TEST_P(FullSettingsFolder, ASettingThatCannotBeSavedLeavesTheFileWholeAndIsToldOnce)
{
    if (!full.Unavailable().empty())
        GTEST_SKIP() << full.Unavailable();
    Open();
    window->OnCommand(ID_TOGGLE_PATH);
    const QString path = folder.SettingsPath() + "/tessera/tessera.conf";
    const QByteArray old = ReadBytes(path);
    ASSERT_TRUE(old.contains("path=true")) << old.toStdString();
    full.Fill(PAGE);
    window->OnCommand(ID_TOGGLE_HINTS);
    window->OnCommand(ID_TOGGLE_HINTS);
    window->OnCommand(ID_TOGGLE_LAST_MOVE);
    ExpectToldOnce(path, full.Reason());
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::NoDotAndDotDot).filter("tessera.conf"),
              QStringList{"tessera.conf"});
}

INSTANTIATE_TEST_SUITE_P(Ways, FullSettingsFolder,
                         testing::Values(FullFolder::Way::FullFileSystem, FullFolder::Way::SizeLimit),
                         [](const testing::TestParamInfo<FullFolder::Way>& way) { return NameOf(way.param); });

// A data folder the game cannot write in.
struct Unusable {
    const char* name;
    const char* dataHome;  // below the work folder's data folder
    void (*make)(const QString& data, std::string& skip);
    int reason;  // errno
};

void PrintTo(const Unusable& unusable, std::ostream* out)
{
    *out << unusable.name;
}

class UnusableDataFolder : public WriteFailureWindow, public testing::WithParamInterface<Unusable> {};

// Said once at start, with what will not be kept; a game played, kept at the
// quit and given up in the results says nothing more.
TEST_P(UnusableDataFolder, IsToldOnceAtStartAndNeverAgain)
{
    std::string skip;
    GetParam().make(folder.DataPath(), skip);
    if (!skip.empty())
        GTEST_SKIP() << skip;
    qputenv("XDG_DATA_HOME", QFile::encodeName(QDir(folder.DataPath()).filePath(GetParam().dataHome)));
    Open();
    window->CheckDataFolder();
    const QString data = QFileInfo(CMain::UnfinishedPath()).path();
    ExpectToldOnce(data, std::strerror(GetParam().reason));
    EXPECT_TRUE(messages.front().contains("Незаконченная партия и результаты партий сохраняться не будут"));
    Play(1);
    EXPECT_FALSE(window->KeepUnfinished());
    window->OnCommand(ID_NEW_GAME);
    Play(1);
    CloseWindow();
    EXPECT_EQ(messages.size(), 1U);
    FullFolder::Unmount(Native(folder.DataPath()));
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnusableDataFolder,
                         testing::Values(Unusable{"AFileInItsPlace", ".",
                                                  [](const QString& data, std::string&) {
                                                      QFile file(data + "/tessera");
                                                      file.open(QIODevice::WriteOnly);
                                                  },
                                                  ENOTDIR},
                                         Unusable{"AFileAboveIt", "home",
                                                  [](const QString& data, std::string&) {
                                                      QFile file(data + "/home");
                                                      file.open(QIODevice::WriteOnly);
                                                  },
                                                  ENOTDIR},
                                         Unusable{"MissingOnAReadOnlyFileSystem", ".",
                                                  [](const QString& data, std::string& skip) {
                                                      std::string why;
                                                      if (!FullFolder::MountReadOnly(Native(data), why))
                                                          skip = why;
                                                  },
                                                  EROFS}),
                         [](const testing::TestParamInfo<Unusable>& unusable) {
                             return std::string(unusable.param.name);
                         });

// A fresh data folder says nothing, and the temporary files a killed write
// left there or beside the settings long ago go, while a write in progress
// keeps its own.
TEST_F(WriteFailureWindow, AStartOnAUsableFolderSaysNothingAndRemovesStaleTemporaries)
{
    Open();
    window->CheckDataFolder();
    EXPECT_TRUE(messages.empty());
    const QDir data(QFileInfo(CMain::UnfinishedPath()).path());
    const QDir settings(QFileInfo(SettingsStore::Path()).path());
    const QStringList kept = {"unfinished.tessera", "unfinished.tessera.broken", "notes.txt.a1B2c3"};
    for (const QString& name :
         kept + QStringList{"unfinished.tessera.a1B2c3", "results.QxZ9k0", "other.tessera.zzzzzz"})
        WriteLongAgo(data.filePath(name));
    for (const char* name : {"tessera.conf.Ab12Cd", "tessera.conf.lock"})
        WriteLongAgo(settings.filePath(name));
    QFile inProgress(data.filePath("unfinished.tessera.Fresh1"));
    ASSERT_TRUE(inProgress.open(QIODevice::WriteOnly));
    window->CheckDataFolder();
    EXPECT_TRUE(messages.empty());
    QStringList left = kept + QStringList{"unfinished.tessera.Fresh1"};
    left.sort();
    EXPECT_EQ(data.entryList(QDir::Files, QDir::Name), left);
    EXPECT_EQ(settings.entryList(QDir::Files), QStringList{"tessera.conf.lock"});
}
