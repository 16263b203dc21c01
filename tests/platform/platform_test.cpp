/*
 * Tests the text reader, the string table and the message hook without Qt. The reader is fed from
 * files and from memory and is asked for lines under various length limits, with attention to line
 * ends, block boundaries and the buffer after a failed read. Paths that are no regular file must
 * be refused with a reason. The message hook is shared by the whole process, so the test that sets
 * it also clears it.
 */
#include "platform/messagebox.h"
#include "platform/stringtable.h"
#include "platform/textfile.h"

#include "testmaps.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

TEST(TextFile, ReadsLinesAsTextModeDoes)
{
    TextFile file;
    ASSERT_TRUE(file.Open(WriteMapFile("one\r\ntwo\rthree\n123456789\nlast")));
    struct Step {
        std::size_t limit;
        std::string line;
    };
    // CR LF becomes a single line feed, while a CR on its own stays in the line. A limit of 4 cuts
    // the digits after "1234", and the next read goes on with "56789" instead of skipping the
    // rest.
    const Step steps[] = {
        {254, "one\n"}, {254, "two\rthree\n"}, {4, "1234"}, {254, "56789\n"}, {254, "last"},
    };
    std::string buffer;
    for (const Step& step : steps) {
        EXPECT_TRUE(file.ReadLine(buffer, step.limit));
        EXPECT_EQ(buffer, step.line);
    }
    // Past the end the buffer keeps the last line.
    EXPECT_FALSE(file.ReadLine(buffer, 254));
    EXPECT_EQ(buffer, "last");
}

// From a file and from memory alike, also where a line end or a CR LF falls on
// the boundary of the blocks a file is read in.
TEST(TextFile, ReadsBytesInMemoryAsFromAFile)
{
    constexpr std::size_t BLOCK = 4096;
    // The 4095 letters fill the first block up to its last byte, which is the CR. The LF then
    // opens the second block, so the pair is joined only if the reader looks past the boundary.
    const std::string across = std::string(BLOCK - 1, 'a') + "\r\nb\r";
    const std::string contents[] = {
        "",
        "one",
        "one\r\n\r\ntwo\rthree\n\n",
        "ends in a lone CR\r",
        across,
        std::string(BLOCK, 'c') + "\nd",
        std::string(3 * BLOCK + 7, 'e'),
    };
    for (const std::string& content : contents) {
        SCOPED_TRACE(content.size());
        TextFile file;
        ASSERT_TRUE(file.Open(WriteMapFile(content)));
        TextFile memory;
        memory.OpenBytes(content);
        std::string fromFile = "kept";
        std::string fromMemory = "kept";
        // The comparison also covers the read that fails at the end. For empty content that is the
        // first read, and both buffers must still hold "kept".
        for (bool more = true; more;) {
            more = file.ReadLine(fromFile, 255);
            EXPECT_EQ(memory.ReadLine(fromMemory, 255), more);
            EXPECT_EQ(fromMemory, fromFile);
        }
    }
    TextFile file;
    ASSERT_TRUE(file.Open(WriteMapFile(across)));
    std::string line;
    // Sixteen reads of 255 take 4080 of the 4095 letters. The next one gives the remaining 15 and
    // the line feed made from the CR LF.
    for (int i = 0; i < 16; ++i)
        file.ReadLine(line, 255);
    EXPECT_EQ(line, std::string(255, 'a'));
    EXPECT_TRUE(file.ReadLine(line, 255));
    EXPECT_EQ(line, std::string(BLOCK - 1 - 16 * 255, 'a') + "\n");
    EXPECT_TRUE(file.ReadLine(line, 255));
    EXPECT_EQ(line, "b\r");
    EXPECT_FALSE(file.ReadLine(line, 255));
}

TEST(TextFile, OpensBackslashPaths)
{
    EXPECT_EQ(NativePath("map\\std.map"), "map/std.map");
    TextFile file;
    // The path is relative, so the test has to run in a folder that holds map/std.map.
    EXPECT_TRUE(file.Open("map\\std.map"));
    EXPECT_FALSE(file.Open("map\\none.map"));
    std::string buffer = "kept";
    EXPECT_FALSE(file.ReadLine(buffer, 254));
    EXPECT_EQ(buffer, "kept");
}

TEST(StringTable, FormatsTheStatusTexts)
{
    EXPECT_EQ(FormatString(IDS_TURN, 3), "Ходит игрок 3 ");
    EXPECT_EQ(FormatString(IDS_WINNER, 2), "Победил игрок 2 ");
    // An unknown number gives an empty text, not an error.
    EXPECT_EQ(FormatString(99, 1), "");
}

TEST(MessageBox, ReachesTheInstalledHookOnly)
{
    // With no hook set the message is dropped, and the call still returns.
    ShowMessageBox("nobody listens", "caption", MessageIcon::None);
    std::string seen;
    SetMessageBoxHook([&](std::string_view text, std::string_view caption, MessageIcon icon) {
        seen = std::string(caption) + ": " + std::string(text) + (icon == MessageIcon::Stop ? " (stop)" : "");
    });
    ShowMessageBox("text", "caption", MessageIcon::Stop);
    // The hook writes to a local string by reference, so it has to be cleared before that string
    // goes. The later message must leave the string as it was.
    SetMessageBoxHook(nullptr);
    ShowMessageBox("later", "caption", MessageIcon::None);
    EXPECT_EQ(seen, "caption: text (stop)");
}

// A pipe would block the reader until some writer came; none of these is read.
TEST(TextFile, RefusesAnythingButARegularFileWithoutWaiting)
{
    const std::string folder = testing::TempDir() + "textfile-kinds-" + std::to_string(::getpid());
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const std::string fifo = folder + "/pipe.map";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The link leads to the pipe, so a check of the link itself would not be enough: the kind of
    // its target decides.
    const std::string link = folder + "/link.map";
    ASSERT_EQ(::symlink(fifo.c_str(), link.c_str()), 0);
    struct Case {
        std::string path;
        const char* why;
    };
    for (const Case& c :
         {Case{folder, "is a folder"}, Case{fifo, "is not a regular file"}, Case{link, "is not a regular file"},
          Case{"/dev/null", "is not a regular file"}, Case{folder + "/none.map", "cannot be opened"}}) {
        SCOPED_TRACE(c.path);
        TextFile file;
        // Nothing ever writes to the pipe, so an open that waited for a writer would hang the test
        // here.
        EXPECT_FALSE(file.Open(c.path));
        EXPECT_EQ(file.OpenError(), c.why);
        std::string buffer = "kept";
        EXPECT_FALSE(file.ReadLine(buffer, 254));
        EXPECT_EQ(buffer, "kept");
    }
    TextFile file;
    EXPECT_TRUE(file.Open(WriteMapFile("a map\n")));
    EXPECT_EQ(file.OpenError(), "");
    ::unlink(link.c_str());
    ::unlink(fifo.c_str());
    ::rmdir(folder.c_str());
}
