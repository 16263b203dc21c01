#include "engine/mapedit.h"
#include "platform/textfile.h"

#include "testmaps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

GameMap Read(int players, int pieces, const std::vector<std::string>& start, const std::vector<std::string>& target)
{
    const std::string text = MapText(players, pieces, start, target);
    TextFile file;
    file.OpenBytes(text);
    GameMap map;
    EXPECT_EQ(map.Read(file), "") << text;
    return map;
}

// A map of any counts, as an author may leave it part-way.
GameMap Drawn(int players, const std::vector<std::string>& start, const std::vector<std::string>& target)
{
    GameMap map;
    map.playerCount = players;
    FillGrid(map.start, start);
    FillGrid(map.target, target);
    return map;
}

}  // namespace

// Each brush on a square that is a start of one player and a target of
// another: the two layouts keep one shape of the board.
TEST(MapEdit, PaintsEachKindOfSquareKeepingBothLayoutsOneShape)
{
    struct Case {
        MapBrush brush;
        CellPos square;
        std::vector<std::string> start, target;
    };
    const std::vector<Case> cases = {
        {{MapBrush::EMPTY}, {0, 0}, {"...", "x.2"}, {"...", "x.1"}},
        {{MapBrush::NO_SQUARE}, {0, 0}, {"x..", "x.2"}, {"x..", "x.1"}},
        {{MapBrush::STONE}, {1, 0}, {"15.", "x.2"}, {"25.", "x.1"}},
        {{MapBrush::START, 2}, {0, 0}, {"2..", "x.2"}, {"2..", "x.1"}},
        {{MapBrush::START, 2}, {0, 1}, {"1..", "2.2"}, {"2..", "..1"}},
        {{MapBrush::TARGET, 1}, {0, 0}, {"1..", "x.2"}, {"1..", "x.1"}},
        {{MapBrush::TARGET, 2}, {0, 1}, {"1..", "..2"}, {"2..", "2.1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.brush.kind << " " << c.brush.player << " at " << SquareName(c.square));
        GameMap map = Read(2, 1, {"1..", "x.2"}, {"2..", "x.1"});
        PaintSquare(map, c.square, c.brush);
        EXPECT_EQ(Rows(map.start), c.start);
        EXPECT_EQ(Rows(map.target), c.target);
    }
}

// Growing keeps every square and adds empty ones; shrinking cuts off the
// squares beyond, their pieces with them.
TEST(MapEdit, ResizingKeepsWhatFits)
{
    const GameMap map = Read(2, 1, {"1.x", "..2"}, {"2.x", "..1"});
    const GameMap grown = ResizedMap(map, 4, 3);
    EXPECT_EQ(Rows(grown.start), (std::vector<std::string>{"1.x.", "..2.", "...."}));
    EXPECT_EQ(Rows(grown.target), (std::vector<std::string>{"2.x.", "..1.", "...."}));
    EXPECT_EQ(grown.name, map.name);
    EXPECT_EQ(grown.piecesPerPlayer, 1);
    const GameMap cut = ResizedMap(map, 2, 2);
    EXPECT_EQ(Rows(cut.start), (std::vector<std::string>{"1.", ".."}));
    EXPECT_EQ(Rows(cut.target), (std::vector<std::string>{"2.", ".."}));
}

// Player 1's corner copied by each symmetry; the other players' old squares
// go, an image on a hole, a stone or another's square is left out.
TEST(MapEdit, MirrorsOnePlayersSquaresToTheOthers)
{
    struct Case {
        MapSymmetry symmetry;
        std::int32_t players;
        std::vector<std::string> start, target;
    };
    const std::vector<std::string> start = {"11.2", "1..x", "....", "5..."};
    const std::vector<std::string> target = {"....", "...x", "...1", "5.11"};
    const std::vector<Case> cases = {
        {MapSymmetry::LEFT_RIGHT, 2, {"1122", "1..x", "....", "5..."}, {"....", "...x", "2..1", "5211"}},
        {MapSymmetry::TOP_BOTTOM, 2, {"11..", "1..x", "2...", "52.."}, {"..22", "...x", "...1", "5.11"}},
        {MapSymmetry::HALF_TURN, 2, {"11..", "1..x", "...2", "5.22"}, {"22..", "2..x", "...1", "5.11"}},
        {MapSymmetry::BOTH, 4, {"1122", "1..x", "3..4", "5344"}, {"4433", "4..x", "2..1", "5211"}},
        {MapSymmetry::BOTH, 3, {"1122", "1..x", "3...", "53.."}, {"..33", "...x", "2..1", "5211"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.symmetry) << " with " << c.players << " players");
        GameMap map = Drawn(c.players, start, target);
        MirrorPlayer(map, 1, c.symmetry);
        EXPECT_EQ(Rows(map.start), c.start);
        EXPECT_EQ(Rows(map.target), c.target);
    }
}

// The source may be any player: the next ones wrap round to player 1.
TEST(MapEdit, MirrorsFromALaterPlayerRoundToTheFirst)
{
    GameMap map = Read(2, 1, {"1...", "...2"}, {"...2", "1..."});
    MirrorPlayer(map, 2, MapSymmetry::HALF_TURN);
    EXPECT_EQ(Rows(map.start), (std::vector<std::string>{"1...", "...2"}));
    EXPECT_EQ(Rows(map.target), (std::vector<std::string>{"...2", "1..."}));
    MirrorPlayer(map, 2, MapSymmetry::LEFT_RIGHT);
    EXPECT_EQ(Rows(map.start), (std::vector<std::string>{"....", "1..2"}));
    EXPECT_EQ(Rows(map.target), (std::vector<std::string>{"1..2", "...."}));
}
