/*
 * Checks the functions that replace, append to and tidy up files, using a real folder that the
 * fixture makes before each test and removes after it. The tests put a known state on disk, call
 * one function, then compare the bytes, the permissions and the folder's whole list of names, so
 * that a forgotten temporary shows up as an extra name. Failures are compared with the system's
 * own error text. Cases that need a full or read-only file system skip themselves where it cannot
 * be set up.
 */
#include "fullfolder.h"
#include "platform/wholefile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A page of a tmpfs, filled whole, so that not one more byte fits in it.
const std::string OLD_CONTENT = std::string(4095, 'o') + "\n";
// Taken out of the listing before it is compared, as it is no leftover of a write.
constexpr const char* FILLER = "filler";

// A file that cannot be opened reads as empty, so an empty result does not prove that the file
// exists.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The stream is a temporary, so the file is flushed and closed before this returns. Old content is
// truncated.
void Write(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Lists subfolders as well as files, without descending. The set makes comparisons independent of
// the order in which the directory is read.
std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A fresh folder of its own for each test.
class Folder : public testing::Test {
protected:
    // The process id keeps test programs running side by side apart. Tests within one process
    // share the path, so whatever is left there is removed first.
    Folder() : root(fs::temp_directory_path() / ("tessera-wholefile-" + std::to_string(::getpid())))
    {
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~Folder() override { fs::remove_all(root); }

    fs::path root;
};

class FullWholeFile : public Folder, public testing::WithParamInterface<FullFolder::Way> {};

}  // namespace

// Whatever stops the bytes (no space left, a size limit), the file that was
// there stays whole, the system's reason is given and no temporary is left.
TEST_P(FullWholeFile, AFailedWriteOrAppendLeavesTheOldFileWholeAndSaysWhy)
{
    const fs::path folder = root / "full";
    fs::create_directory(folder);
    // Being local, this is destroyed before the fixture's destructor removes the root around it.
    FullFolder full(folder.string(), GetParam());
    if (!full.Unavailable().empty())
        GTEST_SKIP() << full.Unavailable();
    const fs::path record = folder / "game.tessera";
    const fs::path results = folder / "results";
    // Both old files have to be written while there is still room, before Fill.
    Write(record, OLD_CONTENT);
    Write(results, OLD_CONTENT);
    full.Fill();

    std::string why;
    EXPECT_FALSE(WriteWholeFile(record.string(), std::string(9000, 'n'), why));
    EXPECT_EQ(why, full.Reason());
    // Cleared so that the reason checked next can only come from the append.
    why.clear();
    EXPECT_FALSE(AppendLine(results.string(), std::string(100, 'r'), why));
    EXPECT_EQ(why, full.Reason());
    EXPECT_EQ(Read(record), OLD_CONTENT);
    EXPECT_EQ(Read(results), OLD_CONTENT);
    std::set<std::string> left = Names(folder);
    left.erase(FILLER);
    EXPECT_EQ(left, (std::set<std::string>{"game.tessera", "results"}));
}

// The names become part of the test names, where GoogleTest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Ways, FullWholeFile,
                         testing::Values(FullFolder::Way::FullFileSystem, FullFolder::Way::SizeLimit),
                         [](const testing::TestParamInfo<FullFolder::Way>& way) { return NameOf(way.param); });

TEST_F(Folder, AWholeFileTakesThePlaceOfTheOldOneWithItsPermissionsAndThroughALink)
{
    const fs::path record = root / "game.tessera";
    Write(record, "old");
    ::chmod(record.c_str(), 0640);
    std::string why;
    ASSERT_TRUE(WriteWholeFile(record.string(), "new", why)) << why;
    EXPECT_EQ(Read(record), "new");
    EXPECT_EQ(fs::status(record).permissions(), fs::perms(0640));
    // Renaming a new file onto the link's own path would replace the link, so both the link and
    // its target are checked.
    fs::create_symlink(record, root / "link.tessera");
    ASSERT_TRUE(WriteWholeFile((root / "link.tessera").string(), "through", why)) << why;
    EXPECT_TRUE(fs::is_symlink(root / "link.tessera"));
    EXPECT_EQ(Read(record), "through");
    // A missing parent folder is reported, not created.
    EXPECT_FALSE(WriteWholeFile((root / "none" / "game.tessera").string(), "lost", why));
    EXPECT_EQ(why, std::strerror(ENOENT));
    EXPECT_EQ(Names(root), (std::set<std::string>{"game.tessera", "link.tessera"}));
}

// A key is the owner's alone whatever the umask, and stays so when a file
// others could read stood in its place.
TEST_F(Folder, APrivateFileIsTheOwnersAloneNewOrReplacingAReadableOne)
{
    // With a umask of 0 no permission bits are masked off, so 0600 can only come from the function
    // itself.
    const mode_t umask = ::umask(0);
    const fs::path made = root / "made.pem";
    const fs::path replaced = root / "replaced.pem";
    Write(replaced, "old");
    ::chmod(replaced.c_str(), 0644);
    std::string why;
    // Results are held until the umask is restored: a failing ASSERT returns at once and would
    // leave 0 in force for later tests.
    const bool madeWritten = WritePrivateFile(made.string(), "secret", why);
    const bool replacedWritten = WritePrivateFile(replaced.string(), "secret", why);
    ::umask(umask);
    ASSERT_TRUE(madeWritten && replacedWritten) << why;
    for (const fs::path& key : {made, replaced}) {
        EXPECT_EQ(Read(key), "secret");
        EXPECT_EQ(fs::status(key).permissions(), fs::perms(0600)) << key;
    }
    EXPECT_EQ(Names(root), (std::set<std::string>{"made.pem", "replaced.pem"}));
}

// A last line cut short gets its line end before the new line, so the new
// line stays a line of its own.
TEST_F(Folder, AnAppendStartsANewLineWhereTheFileDoesNotEndWithOne)
{
    // A null before means no file at all, unlike "", which is an existing empty one. "cut lin"
    // gains a line end first, while "crlf\r\n" already ends in one and gains nothing extra.
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {nullptr, "new\n"},
        {"", "new\n"},
        {"line\n", "line\nnew\n"},
        {"cut lin", "cut lin\nnew\n"},
        {"\x01\x02\xff", "\x01\x02\xff\nnew\n"},
        {"crlf\r\n", "crlf\r\nnew\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before == nullptr ? "no file" : c.before);
        const fs::path results = root / "results";
        fs::remove(results);
        if (c.before != nullptr)
            Write(results, c.before);
        std::string why;
        ASSERT_TRUE(AppendLine(results.string(), "new", why)) << why;
        EXPECT_EQ(Read(results), c.after);
    }
    std::string why;
    fs::create_directory(root / "folder");
    EXPECT_FALSE(AppendLine((root / "folder").string(), "new", why));
    EXPECT_EQ(why, std::strerror(EISDIR));
}

TEST_F(Folder, AFolderIsUsableWhenItOrTheFolderAboveItCanBeWrittenIn)
{
    Write(root / "file", "a file where a folder should be");
    fs::create_directory(root / "readonly");
    // In the second case neither "missing" nor "tessera" exists, yet the path counts as usable
    // because root above them can be written in.
    const struct {
        fs::path folder;
        int error;  // 0: usable
    } cases[] = {
        {root, 0},
        {root / "missing" / "tessera", 0},
        {root / "file", ENOTDIR},
        {root / "file" / "tessera", ENOTDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.string());
        std::string why;
        EXPECT_EQ(UsableFolder(c.folder.string(), why), c.error == 0);
        EXPECT_EQ(why, c.error == 0 ? "" : std::strerror(c.error));
    }
    std::string why;
    if (!FullFolder::MountReadOnly((root / "readonly").string(), why))
        GTEST_SKIP() << why;
    EXPECT_FALSE(UsableFolder((root / "readonly" / "tessera").string(), why));
    // EXPECT does not return on failure, so the unmount is reached either way, before the fixture
    // removes the folder.
    FullFolder::Unmount((root / "readonly").string());
    EXPECT_EQ(why, std::strerror(EROFS));
}

// Only temporaries of the files claimed, left alone long enough, go: a write
// in progress in another window keeps its file.
TEST_F(Folder, StaleTemporariesOfTheFilesClaimedAreRemovedAndNothingElse)
{
    const std::set<std::string> stale = {"unfinished.tessera.a1B2c3", "results.QxZ9k0"};
    // Each name misses by one thing: no suffix, the ".broken" ending, an unclaimed file, four or
    // seven characters instead of six, or characters other than letters and digits.
    const std::set<std::string> kept = {"unfinished.tessera",      "unfinished.tessera.broken",  "notes.txt.a1B2c3",
                                        "unfinished.tessera.a1B2", "unfinished.tessera.a1B2c3d", "results.a-b_c3"};
    for (const std::string& name : stale)
        Write(root / name, "x");
    for (const std::string& name : kept)
        Write(root / name, "x");
    // The fields are access time, then modification time: an hour ago, well past the ten-minute
    // limit below.
    const struct utimbuf longAgo = {0, std::time(nullptr) - 3600};
    for (const std::string& name : Names(root))
        ::utime((root / name).c_str(), &longAgo);
    // Written after the loop that sets times back, so only its age protects it.
    Write(root / "unfinished.tessera.Fresh1", "being written");
    // "folder" has six letters, so this passes for a temporary of "results" by name and age; it
    // must stay because it is a directory.
    fs::create_directory(root / "results.folder");
    ::utime((root / "results.folder").c_str(), &longAgo);

    RemoveStaleTemporaries(
        root.string(),
        [](std::string_view name) {
            std::string_view final;
            // IsTemporaryName has to run first, as it fills final: "results.QxZ9k0" gives
            // "results". The ".broken" test is needed because "broken" is also six letters long.
            return IsTemporaryName(name, final) && !name.ends_with(".broken") &&
                   (final.ends_with(".tessera") || final == "results");
        },
        std::chrono::minutes(10));
    std::set<std::string> expected = kept;
    expected.insert({"unfinished.tessera.Fresh1", "results.folder"});
    EXPECT_EQ(Names(root), expected);
}
