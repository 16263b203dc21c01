#include "platform/filestore.h"
#include "platform/recordlimit.h"
#include "platform/resultsfile.h"
#include "workfolder.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <string>

namespace {

QString Kept(const WorkFolder& folder, const QString& name)
{
    return folder.DataPath() + "/tessera/" + name;
}

}  // namespace

// Two windows' stores on one data folder: each keeps its game under its own
// name, replaces only its own, drops only its own, and a third finds no game
// to resume while both are running.
TEST(FileStore, EachWindowKeepsItsOwnGameAndAddsResultsToTheOneFile)
{
    const WorkFolder folder;
    FileStore first;
    FileStore second;
    ASSERT_TRUE(first.Keep("first 1\n"));
    ASSERT_TRUE(second.Keep("second\n"));
    ASSERT_TRUE(first.Keep("first 2\n"));
    EXPECT_EQ(ReadBytes(Kept(folder, "unfinished.tessera")), "first 2\n");
    EXPECT_EQ(ReadBytes(Kept(folder, "unfinished-2.tessera")), "second\n");
    first.AppendResult("one");
    second.AppendResult("two");
    EXPECT_EQ(ResultsFile().Content(), "one\ntwo\n");

    first.DropKept();
    EXPECT_FALSE(QFileInfo::exists(Kept(folder, "unfinished.tessera")));
    EXPECT_TRUE(QFileInfo::exists(Kept(folder, "unfinished-2.tessera")));
    FileStore third;
    EXPECT_FALSE(third.Resume([](const std::string&) { return true; }));
}

// A kept game the window refuses is set aside, and the next newest is taken
// with its bytes as they were written.
TEST(FileStore, AResumedGameIsTheNewestThatIsTakenAndARefusedOneIsSetAside)
{
    const WorkFolder folder;
    {
        FileStore older;
        FileStore newer;
        ASSERT_TRUE(older.Keep("older\n"));
        ASSERT_TRUE(newer.Keep("newer\n"));
    }
    FileStore store;
    std::string taken;
    ASSERT_TRUE(store.Resume([&](const std::string& record) {
        taken = record;
        return record == "older\n";
    }));
    EXPECT_EQ(taken, "older\n");
    EXPECT_EQ(ReadBytes(Kept(folder, "unfinished-2.tessera.broken")), "newer\n");
    EXPECT_FALSE(QFileInfo::exists(Kept(folder, "unfinished-2.tessera")));
    // The resumed name is the window's: its next game goes there.
    ASSERT_TRUE(store.Keep("on\n"));
    EXPECT_EQ(ReadBytes(Kept(folder, "unfinished.tessera")), "on\n");
}

TEST(FileStore, ARecordFileIsReadWholeOnlyWhenItIsARegularFileNoLargerThanARecord)
{
    const WorkFolder folder;
    const std::string largest(GAME_RECORD_MAX_BYTES, 'x');
    ASSERT_TRUE(QDir(folder.Path()).mkdir("folder"));
    QString why;
    ASSERT_TRUE(FileStore::WriteRecord(folder.Path() + "/largest.tessera", largest, why)) << why.toStdString();
    folder.Write("too large.tessera", largest + "x");
    struct Case {
        QString name;
        QString why;
    };
    for (const Case& refused :
         {Case{"folder", QStringLiteral("это папка")},
          Case{"too large.tessera", QString::fromStdString(RecordTooLargeToRead(GAME_RECORD_MAX_BYTES + 1))}}) {
        std::string record = "untouched";
        why.clear();
        EXPECT_FALSE(FileStore::ReadRecord(folder.Path() + "/" + refused.name, record, why));
        EXPECT_EQ(why, refused.why);
    }
    std::string record;
    ASSERT_TRUE(FileStore::ReadRecord(folder.Path() + "/largest.tessera", record, why));
    EXPECT_EQ(record, largest);
}

TEST(FileStore, ARecordTooLargeIsNotWrittenAndTheOldFileStays)
{
    const WorkFolder folder;
    folder.Write("game.tessera", "old\n");
    QString why;
    EXPECT_FALSE(
        FileStore::WriteRecord(folder.Path() + "/game.tessera", std::string(GAME_RECORD_MAX_BYTES + 1, 'x'), why));
    EXPECT_EQ(why, QString::fromStdString(RecordTooLargeToWrite(GAME_RECORD_MAX_BYTES + 1)));
    EXPECT_EQ(ReadBytes(folder.Path() + "/game.tessera"), "old\n");
}
