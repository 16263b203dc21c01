/*
 * Loads small map texts through CGame and checks the board, the counts and the text left in
 * loadError. A map text runs line by line: name, width, height, players, pieces per player, a
 * separator, the start rows, a second separator, the target rows. What a game held before a load
 * matters, because a refused load and a number line without a number both leave earlier values
 * standing. So some tests begin with a new CGame, while others load twice into the same one to see
 * what carries over.
 */
#include "engine/cgame.h"
#include "platform/textfile.h"

#include "maptexts.h"
#include "testmaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

std::string Sized(int width, int height)
{
    // The piece starts in the top left corner and its target is the bottom right one, so player 1
    // has one piece and one target at whatever size is asked for. That leaves the size as the
    // reason for a refusal.
    std::vector<std::string> start(std::size_t(height), std::string(std::size_t(width), '.'));
    std::vector<std::string> target = start;
    start[0][0] = '1';
    target.back().back() = '1';
    return MapText(1, 1, start, target);
}

// Everything a failed load must leave untouched.
struct Snapshot {
    std::string name, path;
    std::int32_t players, pieces, width, height, total, number;
    std::vector<std::uint8_t> board, start, target;
    // Compared as an address, so it tells whether the same player is still to move, not whether
    // that player's own data changed.
    const Player* current;

    explicit Snapshot(const CGame& g)
        : name(g.settings.mapName), path(g.settings.mapPath), players(g.settings.playerCount),
          pieces(g.settings.piecesPerPlayer), width(g.board.width), height(g.board.height), total(g.playerTotal),
          number(g.currentNumber), board(g.board.cells), start(g.startLayout.cells), target(g.targetLayout.cells),
          current(g.currentPlayer)
    {
    }
    // The defaulted comparison takes in each member above. loadError is left out of the snapshot
    // because a refused load writes its message there.
    bool operator==(const Snapshot&) const = default;
};

}  // namespace

TEST(LoadMap, LoadsTheExampleMap)
{
    CGame game;
    std::string path = WriteMapFile(DUEL_MAP);
    ASSERT_TRUE(game.LoadMap(path));
    EXPECT_EQ(game.settings.mapName, "Small duel");
    EXPECT_EQ(game.settings.mapPath, path);
    EXPECT_EQ(game.board.width, 6);
    EXPECT_EQ(game.board.height, 5);
    EXPECT_EQ(game.board.Get(2, 0), CELL_NONE);
    EXPECT_EQ(game.board.Get(3, 4), CELL_NONE);
    ASSERT_EQ(game.playerTotal, 2);
    for (std::int32_t j = 0; j < 2; ++j) {
        EXPECT_EQ(game.players[j].pieceCount, 3);
        EXPECT_EQ(game.players[j].targets.length, 3);
    }
    // The number of the player to move counts from 1 while the array counts from 0, so number 1
    // goes with players[0].
    EXPECT_EQ(game.currentPlayer, &game.players[0]);
    EXPECT_EQ(game.currentNumber, 1);
    EXPECT_EQ(game.active, 1);
    EXPECT_TRUE(game.loadError.empty());
}

TEST(LoadMap, AcceptsOnlyBoardsFrom2x2To20x15)
{
    struct Case {
        int width, height;
        bool loads;
    };
    // The two accepted sizes are the smallest and largest corners. Each refused size breaks one
    // limit by a single square and keeps the other side at 5, so a limit that is off by one shows
    // up by itself.
    for (Case c : {Case{2, 2, true}, Case{20, 15, true}, Case{1, 5, false}, Case{21, 5, false}, Case{5, 1, false},
                   Case{5, 16, false}}) {
        CGame game;
        EXPECT_EQ(game.LoadMap(WriteMapFile(Sized(c.width, c.height))), c.loads) << c.width << "x" << c.height;
        EXPECT_EQ(game.board.width, c.loads ? c.width : 2);
        // Also checked after a refusal: the cell array must still fit the 2 by 2 board that a new
        // game has.
        EXPECT_EQ(std::int32_t(game.board.cells.size()), game.board.width * game.board.height);
    }
}

TEST(LoadMap, RefusesWrongPlayerAndPieceCounts)
{
    const std::vector<std::string> start = {"11.", "...", ".22"};
    const std::vector<std::string> target = {"22.", "...", ".11"};
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {MapText(5, 2, start, target), "line 4 gives 5 players"},
        {MapText(0, 2, {"...", "...", "..."}, {"...", "...", "..."}), "line 4 gives 0 players"},
        {MapText(-1, 2, start, target), "line 4 gives -1 players"},
        {MapText(2, 0, {"...", "...", "..."}, {"...", "...", "..."}), "line 5 gives 0 pieces"},
        {MapText(2, 2, start, {"2..", "...", ".11"}), "player 2 has 2 pieces in the start layout and 1 target"},
        {MapText(2, 3, start, target), "player 1 has 2 pieces in the start layout and 2 target"},
        {"Short\n", "ends after line 1"},
        {"", "empty"},
        {"Big\n30 columns\n5\n", "the board is 30 by 5"},
    };
    for (const Case& c : cases) {
        CGame game;
        EXPECT_FALSE(game.LoadMap(WriteMapFile(c.text))) << c.text;
        EXPECT_NE(game.loadError.find(c.error), std::string::npos) << game.loadError;
    }
    CGame game;
    EXPECT_FALSE(game.LoadMap("map\\no such file.map"));
    EXPECT_EQ(game.loadError, "cannot be opened");
}

TEST(LoadMap, AFailedLoadLeavesTheGameAsItWas)
{
    CGame game;
    LoadText(game, DUEL_MAP);
    // Done before the snapshot, so the comparison covers a game already under way and not just a
    // newly loaded one.
    game.players[0].ShiftPiece({1, 1, 0});
    const Snapshot before(game);
    const std::vector<std::string> failing = {
        MapText(2, 2, {"11..", "..22"}, {"22..", "..1."}),  // rule 3 after the grids were read
        MapText(7, 2, {"11..", "..22"}, {"22..", "..11"}),  // rule 2
        "Too wide\n21\n5\n2\n3\n",                          // rule 1
        "",
    };
    // The same game goes through all the texts, so a value damaged by one refusal would still
    // differ at the next.
    for (const std::string& text : failing) {
        EXPECT_FALSE(game.LoadMap(WriteMapFile(text)));
        EXPECT_TRUE(Snapshot(game) == before) << text;
    }
}

TEST(LoadMap, ANumberLineWithoutANumberKeepsThePreviousMapsValue)
{
    CGame game;
    // This load supplies the 6, 5 and 3 that the next text leaves out with "six", an empty line
    // and "three". Its grids must therefore be 6 by 5 with three pieces a side, or the counts
    // would not agree.
    LoadText(game, DUEL_MAP);
    // Width, height and piece count come from the map before.
    LoadText(game, "Same size\nsix\n\n2\nthree\nstart\n111...\n......\n......\n......\n...222\n"
                   "target\n222...\n......\n......\n......\n...111\n");
    EXPECT_EQ(game.settings.mapName, "Same size");
    EXPECT_EQ(game.board.width, 6);
    EXPECT_EQ(game.board.height, 5);
    EXPECT_EQ(game.settings.piecesPerPlayer, 3);
    // The very first load falls back to the 2 by 2 board and 9 pieces.
    CGame fresh;
    // The refusal is what makes the default visible: the rows fit a 2 by 2 board with one piece,
    // and the message quotes the 9 it was compared with.
    EXPECT_FALSE(fresh.LoadMap(WriteMapFile("x\n?\n?\n1\n?\n-\n1.\n..\n-\n.1\n..\n")));
    EXPECT_NE(fresh.loadError.find("player 1 has 1 pieces in the start layout and 1 target squares; line 5 gives 9"),
              std::string::npos)
        << fresh.loadError;
}

TEST(LoadMap, ReadsNumbersLikeAnUnsignedConversion)
{
    struct Case {
        std::string line;
        std::optional<std::int32_t> value;
    };
    // Values are read as unsigned 32 bits and then taken as signed: 4294967295 becomes -1 and
    // 2147483648 becomes INT32_MIN. 99999999999 stops at the largest unsigned value, hence -1;
    // wrapping round would have given 1215752191. A sign must touch its digits, so "- 3" holds no
    // number.
    const Case cases[] = {
        {"12 columns\n", 12},
        {"  +7", 7},
        {"\t3x", 3},
        {"-1", -1},
        {"4294967295", -1},
        {"99999999999", -1},
        {"2147483648", INT32_MIN},
        {"columns 12", std::nullopt},
        {"", std::nullopt},
        {"- 3", std::nullopt},
        {"\n", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseNumber(c.line), c.value) << c.line;
}

TEST(LoadMap, HandlesLineEndsLongLinesAndMissingRows)
{
    CGame game;
    // CR LF line ends, a comment behind a number, a name longer than 63 bytes
    // and a file that ends inside the target layout: the last row repeats.
    std::string name(70, 'N');
    // The piece count of 2 relies on the repeated row: "..1" read once gives one target, read
    // twice gives two, which matches the two pieces in the start rows.
    std::string text = name + "\r\n3 columns\r\n2\r\n1\r\n2\r\n\r\n1..\r\n1..\r\n\r\n..1";
    LoadText(game, text);
    EXPECT_EQ(game.settings.mapName, std::string(63, 'N'));
    EXPECT_EQ(game.board.width, 3);
    EXPECT_EQ(game.targetLayout.cells, (std::vector<std::uint8_t>{0, 0, 1, 0, 0, 1}));
    EXPECT_EQ(game.board.cells, (std::vector<std::uint8_t>{1, 0, 0, 1, 0, 0}));
}

TEST(LoadMap, AStrayDigitIsAPieceOfNoPlayer)
{
    CGame game;
    LoadText(game, MapText(2, 1, {"1.3", "..2"}, {"2..", "..1"}));
    EXPECT_EQ(game.board.Get(2, 0), 3);
    EXPECT_EQ(game.playerTotal, 2);
}

TEST(LoadMap, KeepsALongPathWholeAndOpensBackslashPaths)
{
    std::string path = WriteMapFile(DUEL_MAP);
    std::string backslashed = path;
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    CGame game;
    ASSERT_TRUE(game.LoadMap(backslashed));
    EXPECT_EQ(game.settings.mapPath, backslashed);

    std::string deep = WriteMapFile(DUEL_MAP);
    // Repeated slashes and "/./" name the same directory, which lengthens the path past 63
    // characters without needing deeper folders. The path must contain a slash, or rfind would
    // find nothing and the whole path would be appended to itself.
    std::string longPath = deep.substr(0, deep.rfind('/')) + std::string(40, '/') + "/./" +
                           deep.substr(deep.rfind('/') + 1);
    ASSERT_GT(longPath.size(), 63u);
    ASSERT_TRUE(game.LoadMap(longPath));
    EXPECT_EQ(game.settings.mapPath, longPath);
}

TEST(LoadMap, ShippedMapsLoad)
{
    std::vector<std::string> maps = ShippedMaps();
    // Without a minimum, an empty list would let the loop below pass having loaded nothing.
    ASSERT_GE(maps.size(), 7u);
    for (const std::string& map : maps) {
        CGame game;
        EXPECT_TRUE(game.LoadMap(map)) << map << ": " << game.loadError;
    }
    CGame game;
    EXPECT_TRUE(game.LoadMap("map\\std.map"));
    EXPECT_EQ(game.board.width, 8);
    EXPECT_EQ(game.board.height, 8);
    EXPECT_EQ(game.settings.playerCount, 2);
    EXPECT_EQ(game.settings.piecesPerPlayer, 9);
}
