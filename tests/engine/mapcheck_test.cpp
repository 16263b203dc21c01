/*
 * Runs CheckMap on small boards drawn as rows of text and compares its verdict and report lines.
 * Drawn fills a GameMap directly, so a map the loader would refuse still reaches the check, and
 * FaultLines picks the faults out of the report.
 */
#include "engine/mapcheck.h"

#include "maptexts.h"
#include "testmaps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

GameMap Drawn(int players, int pieces, const std::vector<std::string>& start, const std::vector<std::string>& target)
{
    GameMap map;
    map.name = "Drawn";
    map.playerCount = players;
    map.piecesPerPlayer = pieces;
    FillGrid(map.start, start);
    FillGrid(map.target, target);
    return map;
}

// The 7 is the length of the prefix. The order of the report is kept, because the cases compare
// whole lists.
std::vector<std::string> FaultLines(const MapCheck& check)
{
    std::vector<std::string> lines;
    for (const std::string& line : check.Lines())
        if (line.starts_with("fault: "))
            lines.push_back(line.substr(7));
    return lines;
}

}  // namespace

// A fair map passes and says how far each player has to go.
TEST(MapCheck, AFairMapPassesWithEachPlayersSteps)
{
    // The 13 is the cheapest pairing of starts with targets, a diagonal step counting as one: a1
    // to e5 takes 4, b1 to f5 takes 4 and a2 to f4 takes 5. Player 2 has the same ways back.
    GameMap map = Drawn(2, 3, {"11x...", "1.....", "......", ".....2", "...x22"},
                        {"22x...", "2.....", "......", ".....1", "...x11"});
    const MapCheck check = CheckMap(map);
    EXPECT_TRUE(check.Passes());
    EXPECT_TRUE(check.Even());
    EXPECT_EQ(check.Lines(), (std::vector<std::string>{"player 1: 3 starts, 3 targets, 13 steps apart",
                                                       "player 2: 3 starts, 3 targets, 13 steps apart",
                                                       "the players have equally far to go", "passes"}));
}

// Each fault on a small board, with what the loader says where it refuses.
TEST(MapCheck, NamesEachFault)
{
    struct Case {
        const char* what;
        GameMap map;
        std::vector<std::string> faults;
    };
    const std::string longName(70, 'n');
    GameMap named = Drawn(2, 1, {"1.", ".2"}, {"2.", ".1"});
    named.name = longName;
    // A loader refusal comes before the check's own faults. In "target on no square" the target d1
    // is a hole in the start layout. In "diagonal" stones surround a1: the straight jumps would
    // land on the holes c1 and a3, and only the diagonal one over b2 finds a square, c3.
    const std::vector<Case> cases = {
        {"counts",
         Drawn(2, 2, {"11..", "..22"}, {"2...", "..11"}),
         {"the loader refuses it: player 2 has 2 pieces in the start layout and 1 target squares; line 5 gives 2 "
          "pieces per player",
          "player 2 has 2 start squares and 1 target squares"}},
        {"pieces",
         Drawn(2, 2, {"11..", "...2"}, {"2...", "..11"}),
         {"the loader refuses it: player 2 has 1 pieces in the start layout and 1 target squares; line 5 gives 2 "
          "pieces per player",
          "player 2 has 1 pieces, player 1 has 2"}},
        {"name", named, {"written and read again it is another map"}},
        {"walled",
         Drawn(2, 1, {"1x..", "xx..", "...2"}, {"2x..", "xx..", "...1"}),
         {"the piece of player 1 on a1 reaches no target square of its own",
          "the piece of player 2 on d3 reaches no target square of its own"}},
        {"target on no square",
         Drawn(2, 1, {"1..x", "...2"}, {"2..1", "...."}),
         {"the piece of player 1 on a1 reaches no target square of its own"}},
        {"diagonal",
         Drawn(2, 1, {"15x.", "55..", "x..2"}, {"25x.", "55..", "x..1"}),
         {"the piece of player 1 on a1 reaches no target square of its own without diagonal jumps",
          "the piece of player 2 on d3 reaches no target square of its own without diagonal jumps"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MapCheck check = CheckMap(c.map);
        EXPECT_FALSE(check.Passes());
        EXPECT_EQ(FaultLines(check), c.faults);
    }
}

// Unequal distances are no fault, but the check says the map is unfair.
TEST(MapCheck, AnUnevenMapPassesButShowsAsUnfair)
{
    const MapCheck check = CheckMap(Drawn(2, 1, {"1...", "...2"}, {"..2.", "...1"}));
    EXPECT_TRUE(check.Passes());
    EXPECT_FALSE(check.Even());
    ASSERT_EQ(check.spreads.size(), 2u);
    // Player 1 goes from a1 to d2 in three steps, player 2 from d2 to c1 in one.
    EXPECT_EQ(check.spreads[0].steps, 3);
    EXPECT_EQ(check.spreads[1].steps, 1);
    // The verdict is the last line, so the line on fairness is the one before it.
    EXPECT_EQ(check.Lines().end()[-2], "unfair: the players have unequally far to go");
}

// A stone wall is crossed by jumping over it, a hole is not.
TEST(MapCheck, PiecesJumpStonesButNotHoles)
{
    // From b1 a piece jumps the stone on c1 and lands on d1; a hole there can be neither entered
    // nor jumped.
    EXPECT_TRUE(CheckMap(Drawn(2, 1, {"1.5..", "..5.2"}, {"2.5..", "..5.1"})).Passes());
    EXPECT_TRUE(CheckMap(Drawn(2, 1, {"1.5..", "..5.2", "..5.."}, {"2.5..", "..5.1", "..5.."})).Passes());
    EXPECT_FALSE(CheckMap(Drawn(2, 1, {"1.x..", "..x.2", "..x.."}, {"2.x..", "..x.1", "..x.."})).Passes());
}
