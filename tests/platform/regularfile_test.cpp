#include "platform/regularfile.h"

#include "heldtopermissions.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// A folder of its own with every kind of path that is not a readable regular file.
class RegularFileKinds : public testing::Test {
protected:
    RegularFileKinds() : folder(testing::TempDir() + "regularfile-" + std::to_string(::getpid()))
    {
        ::mkdir(folder.c_str(), 0700);
        Write("file", "twelve bytes");
        Write("locked", "not for you");
        ::chmod(Path("locked").c_str(), 0);
        ::mkfifo(Path("pipe").c_str(), 0600);
        ::symlink("loop-b", Path("loop-a").c_str());
        ::symlink("loop-a", Path("loop-b").c_str());
        ::symlink("gone", Path("dangling").c_str());
        ::symlink("file", Path("link").c_str());
    }
    ~RegularFileKinds() override
    {
        ::chmod(Path("shut").c_str(), 0700);
        ::unlink(Path("shut/inside").c_str());
        ::rmdir(Path("shut").c_str());
        for (const char* name : {"file", "locked", "pipe", "loop-a", "loop-b", "dangling", "link"})
            ::unlink(Path(name).c_str());
        ::rmdir(folder.c_str());
    }

    std::string Path(const std::string& name) const { return folder + "/" + name; }
    void Write(const std::string& name, const std::string& text) const
    {
        std::FILE* file = std::fopen(Path(name).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs(text.c_str(), file);
        std::fclose(file);
    }

    std::string folder;
};

}  // namespace

// A pipe opened for reading waits for a writer: none of these is waited on.
TEST_F(RegularFileKinds, RefusesEveryPathThatIsNoRegularFileAndNamesWhy)
{
    using Refusal = RegularFile::Refusal;
    struct Case {
        std::string path;
        Refusal why;
        const char* text;
    };
    const Case cases[] = {
        {folder, Refusal::FOLDER, "is a folder"},
        {Path("pipe"), Refusal::NOT_REGULAR, "is not a regular file"},
        {"/dev/null", Refusal::NOT_REGULAR, "is not a regular file"},
        {Path("loop-a"), Refusal::LINK_LOOP, "is a loop of symbolic links"},
        {Path("loop-a") + "/file", Refusal::LINK_LOOP, "is a loop of symbolic links"},
        {Path("dangling"), Refusal::DANGLING_LINK, "is a symbolic link to a file that does not exist"},
        {Path("none"), Refusal::CANNOT_OPEN, "cannot be opened"},
        {Path("file") + "/none", Refusal::CANNOT_OPEN, "cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        RegularFile file;
        EXPECT_FALSE(file.Open(c.path));
        EXPECT_EQ(file.Why(), c.why);
        EXPECT_STREQ(RefusalText(file.Why()), c.text);
        std::string bytes = "kept";
        EXPECT_FALSE(file.Read(bytes, 100));
    }
    RegularFile file;
    EXPECT_FALSE(file.Open(Path("none")));
    EXPECT_EQ(file.SystemError(), ENOENT);
}

// Run as root, the permission bits hold only with root's overriding capabilities
// out of effect; where even that is not allowed there is nothing to show.
TEST_F(RegularFileKinds, RefusesAFileItMayNotReadAndAFolderItMayNotSearch)
{
    ASSERT_EQ(::mkdir(Path("shut").c_str(), 0700), 0);
    Write("shut/inside", "x");
    ASSERT_EQ(::chmod(Path("shut").c_str(), 0), 0);
    {
        const HeldToPermissions held;
        if (!held.Held())
            GTEST_SKIP() << "root that cannot set its capabilities aside reads every file";
        for (const std::string& path : {Path("locked"), Path("shut/inside")}) {
            SCOPED_TRACE(path);
            RegularFile file;
            EXPECT_FALSE(file.Open(path));
            EXPECT_EQ(file.Why(), RegularFile::Refusal::NO_PERMISSION);
            EXPECT_EQ(file.SystemError(), EACCES);
            EXPECT_STREQ(RefusalText(file.Why()), "may not be read: no permission");
        }
    }
}

// A link to a regular file is that file; its size is known before reading,
// and a read stops at the limit asked for.
TEST_F(RegularFileKinds, OpensARegularFileWithItsSizeAndReadsUpToALimit)
{
    RegularFile file;
    ASSERT_TRUE(file.Open(Path("link")));
    EXPECT_EQ(file.Why(), RegularFile::Refusal::NONE);
    EXPECT_EQ(file.Size(), 12u);
    std::string bytes;
    ASSERT_TRUE(file.Read(bytes, 6));
    EXPECT_EQ(bytes, "twelve");
    ASSERT_TRUE(file.Read(bytes, 100));
    EXPECT_EQ(bytes, " bytes");
    // Reading blocks again once open: a regular file never says "try again".
    const int descriptor = file.Release();
    ASSERT_GE(descriptor, 0);
    EXPECT_EQ(::fcntl(descriptor, F_GETFL) & O_NONBLOCK, 0);
    ::close(descriptor);
    EXPECT_FALSE(file.Read(bytes, 100));
}
