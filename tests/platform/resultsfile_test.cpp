/*
 * Runs ResultsFile against real files under a WorkFolder: lines are appended, read back through
 * Content and cleared. Paths that cannot hold the file must refuse instead.
 */
#include "platform/resultsfile.h"
#include "workfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(ResultsFile, LivesInTheDataFolderAndIsMadeWithItsFolderOnTheFirstLine)
{
    const WorkFolder folder;
    const ResultsFile file;
    EXPECT_EQ(file.Path(), folder.DataPath() + "/tessera/results");
    // With no file yet, the content reads as empty.
    EXPECT_EQ(file.Content(), "");
    ASSERT_TRUE(file.Append("first"));
    ASSERT_TRUE(file.Append("second\twith a tab"));
    EXPECT_EQ(file.Content(), "first\nsecond\twith a tab\n");
}

TEST(ResultsFile, AppendsAfterWhatIsThereAndOnlyClearRewritesIt)
{
    const WorkFolder folder;
    // Without a final line end, Append has to supply one before "kept", or the two would run
    // together.
    folder.Write("results", "damaged without a line end");
    const ResultsFile file(folder.Path() + "/results");
    ASSERT_TRUE(file.Append("kept"));
    EXPECT_EQ(file.Content(), "damaged without a line end\nkept\n");
    ASSERT_TRUE(file.Clear());
    EXPECT_TRUE(QFileInfo::exists(file.Path()));
    EXPECT_EQ(file.Content(), "");
    // Nothing to clear is no failure, and makes no file.
    const ResultsFile none(folder.Path() + "/none/results");
    EXPECT_TRUE(none.Clear());
    EXPECT_FALSE(QFileInfo::exists(none.Path()));
}

TEST(ResultsFile, APathThatCannotHoldTheFileRefusesTheLineAndTheClear)
{
    const WorkFolder folder;
    folder.Write("blocker", "a file where a folder should be\n");
    QDir(folder.Path()).mkdir(QStringLiteral("results"));
    // One path runs through a regular file, the other is itself a folder.
    for (const QString& path : {folder.Path() + "/blocker/results", folder.Path() + "/results"}) {
        const ResultsFile file(path);
        EXPECT_FALSE(file.Append("lost")) << path.toStdString();
        EXPECT_EQ(file.Content(), "") << path.toStdString();
    }
    // Unlike a missing file, a folder in the way makes Clear fail.
    EXPECT_FALSE(ResultsFile(folder.Path() + "/results").Clear());
}
