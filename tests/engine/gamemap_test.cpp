#include "engine/cgame.h"
#include "engine/gamemap.h"
#include "platform/textfile.h"

#include "maptexts.h"
#include "testmaps.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

GameMap Read(std::string_view text)
{
    TextFile file;
    file.OpenBytes(text);
    GameMap map;
    EXPECT_EQ(map.Read(file), "") << text;
    return map;
}

std::string FileBytes(const std::string& path)
{
    std::ifstream in(NativePath(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// A shipped map written out is its file again, byte for byte, and reads back
// to the same map that a game loads from the file.
TEST(GameMap, EveryShippedMapIsWrittenAsItsFileAndReadBackTheSame)
{
    const std::vector<std::string> maps = ShippedMaps();
    ASSERT_FALSE(maps.empty());
    for (const std::string& path : maps) {
        SCOPED_TRACE(path);
        GameMap map;
        ASSERT_EQ(map.Read(path), "");
        const std::string text = map.Text();
        EXPECT_EQ(text, FileBytes(path));
        EXPECT_TRUE(Read(text) == map);
        CGame game;
        ASSERT_TRUE(game.LoadMap(path));
        EXPECT_TRUE(game.Map() == map);
    }
}

// Holes, pieces of no player and a name in Windows-1251 survive the writing.
TEST(GameMap, WritesEverySquareKindAndTheNameBytesBack)
{
    const std::string text = "\xcf\xee\xeb\xe5\n4\n3\n2\n1\nstart\n1x5.\n.86x\n...2\ntarget\n2x5.\n.86x\n...1\n";
    const GameMap map = Read(text);
    const GameMap again = Read(map.Text());
    EXPECT_TRUE(again == map);
    EXPECT_EQ(again.name, "\xcf\xee\xeb\xe5");
    EXPECT_EQ(again.start.Get(1, 0), CELL_NONE);
    EXPECT_EQ(again.start.Get(2, 1), 6);
    EXPECT_EQ(again.target.Get(0, 0), 2);
}

// The value says what the game's loader says, and a refusal leaves it as it was.
TEST(GameMap, RefusesAsTheGameDoesAndStaysAsItWas)
{
    const std::vector<std::string> failing = {
        "",
        "Short\n",
        "Too wide\n21\n5\n2\n3\n",
        MapText(7, 2, {"11..", "..22"}, {"22..", "..11"}),
        MapText(2, 2, {"11..", "..22"}, {"22..", "..1."}),
    };
    const GameMap duel = Read(DUEL_MAP);
    for (const std::string& text : failing) {
        SCOPED_TRACE(text);
        GameMap map = duel;
        TextFile file;
        file.OpenBytes(text);
        const std::string why = map.Read(file);
        EXPECT_NE(why, "");
        EXPECT_TRUE(map == duel);
        CGame game;
        EXPECT_FALSE(game.LoadMap(WriteMapFile(text)));
        GameMap fresh;
        file.OpenBytes(text);
        EXPECT_EQ(fresh.Read(file), game.loadError);
    }
    EXPECT_EQ(GameMap().Read("map\\no such file.map"), "cannot be opened");
}

// Read over a map, a number line without a number keeps that map's number.
TEST(GameMap, ANumberLineWithoutANumberKeepsTheNumberOfTheMapReadOver)
{
    GameMap map = Read(DUEL_MAP);
    TextFile file;
    file.OpenBytes("Same size\nsix\n\n2\nthree\nstart\n111...\n......\n......\n......\n...222\n"
                   "target\n222...\n......\n......\n......\n...111\n");
    ASSERT_EQ(map.Read(file), "");
    EXPECT_EQ(map.name, "Same size");
    EXPECT_EQ(map.Width(), 6);
    EXPECT_EQ(map.Height(), 5);
    EXPECT_EQ(map.piecesPerPlayer, 3);
}

// A copy is a map of its own: changing it leaves the original, and any
// difference, however small, makes the two unequal.
TEST(GameMap, ACopyIsIndependentAndComparedWhole)
{
    const GameMap original = Read(DUEL_MAP);
    GameMap copy = original;
    EXPECT_TRUE(copy == original);
    copy.target.Set(5, 4, CELL_EMPTY);
    EXPECT_FALSE(copy == original);
    EXPECT_EQ(original.target.Get(5, 4), 1);
    copy = original;
    copy.name += " ";
    EXPECT_FALSE(copy == original);
    copy = original;
    copy.Resize(6, 5);
    EXPECT_FALSE(copy == original);
}
