/*
 * Checks the simple computer player's move choice, first on small hand-drawn boards with known
 * answers, then against a plain reference search on shipped and random maps. The hand-drawn cases
 * replace the game's random source with one of fixed parity, so that ties are settled predictably
 * and the draws can be counted. The comparison instead replays one seeded stream for both
 * searches: the reference chooses first, the stream is rewound, and the real player must then make
 * the same move with as many draws.
 */
#include "ai/movesearch.h"
#include "ai/searchboard.h"
#include "engine/cgame.h"

#include "mapgenerator.h"
#include "movelog.h"
#include "referencesearch.h"
#include "testmaps.h"
#include "tiebreaks.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

namespace {

// Shared by the two fixed sources below; it has to be zeroed before a test counts on it, as SetUp
// does.
int draws = 0;
int AlwaysOdd()
{
    ++draws;
    return 1;
}
int AlwaysEven()
{
    ++draws;
    return 2;
}

// A game of computers that remembers the moves it shows.
class ComputerGame : public MoveLog {
public:
    ComputerGame() { settings.playerKinds = {1, 1, 1, 1}; }
};

// Lets each test start with no draws counted and play a single move from a loaded map.
class ComputerMove : public ::testing::Test {
protected:
    void SetUp() override { draws = 0; }
    // The move the computer plays as player 1 on the map.
    static Played PlayFirst(ComputerGame& game, GameRandom::Source source)
    {
        game.random.source = source;
        game.currentPlayer->PlayComputerMove();
        EXPECT_EQ(game.played.size(), 1u);
        // EXPECT_EQ does not end the function, so an empty list must be caught here before front()
        // is called.
        return game.played.empty() ? Played{} : game.played.front();
    }
};

}  // namespace

TEST(MoveScore, CountsDistanceTargetsAndAQuarterOfTheFollowUp)
{
    // Player 1 on an empty 6 by 6 board with its target centre at (5, 5),
    // scored by the search's own tables; a follow-up, where given, is the best
    // score of the next move.
    struct Case {
        const char* what;
        CellPos from, to;
        std::vector<CellPos> targets;
        std::optional<std::int32_t> followUp;
        std::int32_t score;
    };
    // Gains grow with the square of the distance won, 1, 4 and 9 for one, two and three squares,
    // while two squares lost cost 16. A target adds 32 on entering, so 1 + 32 = 33, and takes 32
    // on leaving. A quarter of the follow-up is cut toward zero: 7 adds 1, -3 adds 0 and -5 adds
    // -1, where a right shift would give -1 and -2 for the last two.
    const Case cases[] = {
        {"a step one square nearer", {0, 0}, {1, 1}, {}, {}, 1},
        {"a jump two squares nearer", {0, 0}, {2, 2}, {}, {}, 4},
        {"a step at the same distance", {0, 0}, {1, 0}, {}, {}, 0},
        {"entering a target one square nearer", {0, 0}, {1, 1}, {{1, 1}}, {}, 33},
        {"leaving a target at the same distance", {1, 0}, {2, 0}, {{1, 0}}, {}, -32},
        {"two squares farther", {2, 2}, {0, 0}, {}, {}, -16},
        {"a chain three squares nearer", {0, 0}, {3, 3}, {}, {}, 9},
        {"a follow-up of 7", {0, 0}, {1, 0}, {}, 7, 1},
        {"a follow-up of -3", {0, 0}, {1, 0}, {}, -3, 0},
        {"a follow-up of -5", {0, 0}, {1, 0}, {}, -5, -1},
        {"no follow-up at all", {0, 0}, {1, 0}, {}, MoveSearch::NO_MOVE, -25000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> rows(6, "......");
        CellGrid board;
        FillGrid(board, rows);
        // The board was filled from these rows while they were still empty, so the marks reach the
        // target grid alone.
        for (CellPos target : c.targets)
            rows[std::size_t(target.y)][std::size_t(target.x)] = '1';
        CellGrid targets;
        FillGrid(targets, rows);
        SearchBoard search;
        ASSERT_TRUE(search.Prepare(board, targets, 1, {5, 5}));
        std::int32_t score = search.Score(search.Index(c.from.x, c.from.y), search.Index(c.to.x, c.to.y));
        if (c.followUp)
            score = MoveSearch::WithFollowUp(score, *c.followUp);
        EXPECT_EQ(score, c.score);
    }
}

TEST_F(ComputerMove, JumpsTowardTheTargetCentre)
{
    // Steps to (1,0) and (0,1) gain nothing; the jump over the blocker gains 2 (scores 4).
    ComputerGame game;
    LoadText(game, MapText(1, 1, {"1.....", ".5....", "......", "......", "......", "......"},
                           {"......", "......", "......", "......", "......", ".....1"}));
    EXPECT_EQ(PlayFirst(game, AlwaysEven), (Played{{0, 0}, {2, 2}}));
}

TEST_F(ComputerMove, CountsAQuarterOfTheBestFollowUp)
{
    // (1,1) and (1,0) both come one square nearer; only from (1,0) can the
    // piece jump on to the target in the next move, so the look-ahead decides
    // even though a tie would keep the earlier (1,1).
    ComputerGame game;
    // The pieces at x 2, 4 and 6 carry a piece from (1,0) over (3,0) and (5,0) to (7,0); from
    // (1,1) there is no jump at all.
    LoadText(game, MapText(1, 1, {"1.5.5.5.", "........", "........"}, {".......1", "........", "........"}));
    EXPECT_EQ(PlayFirst(game, AlwaysEven), (Played{{0, 0}, {1, 0}}));
}

TEST_F(ComputerMove, EqualScoresGoByTheParityOfRand)
{
    // Mirror-image pieces: both moves score the same, and nothing else ties.
    struct Case {
        GameRandom::Source source;
        Played move;
    };
    // On a tie the odd draw moves the right-hand piece and the even draw the left-hand one.
    for (Case c : {Case{AlwaysOdd, {{4, 0}, {3, 0}}}, Case{AlwaysEven, {{0, 0}, {1, 0}}}}) {
        draws = 0;
        ComputerGame game;
        LoadText(game, MapText(1, 2, {"1...1", "xxxxx"}, {".1.1.", "xxxxx"}));
        EXPECT_EQ(PlayFirst(game, c.source), c.move);
        // One tie costs exactly one draw; further draws would shift the random stream for every
        // later move.
        EXPECT_EQ(draws, 1);
    }
}

TEST(MoveSearchBoard, ChoosingLeavesTheLiveBoardAsItWas)
{
    // The board's own diagonal field set against the setting: the search goes
    // by the setting and writes nothing into the board, not even that field.
    for (const std::int32_t diagonal : {0, 1}) {
        SCOPED_TRACE(diagonal);
        ComputerGame game;
        game.settings.diagonalMoves = diagonal;
        LoadText(game,
                 MapText(2, 3, {"111...", "......", "......", "...222"}, {"...222", "......", "......", "111..."}));
        // With the two values opposed, a search that read the board's field or overwrote it would
        // be noticed.
        game.board.diagonal = 1 - diagonal;
        const std::vector<std::uint8_t> cells = game.board.cells;
        PieceSlot move;
        ASSERT_TRUE(game.currentPlayer->search.ChooseMove(move));
        EXPECT_EQ(game.board.cells, cells);
        EXPECT_EQ(game.board.width, 6);
        EXPECT_EQ(game.board.height, 4);
        EXPECT_EQ(game.board.diagonal, 1 - diagonal);
    }
}

TEST_F(ComputerMove, ABlockedPlayerDoesNothing)
{
    ComputerGame game;
    LoadText(game, MapText(2, 1, {"1x2", "xx."}, {"2x.", "xx1"}));
    const std::vector<std::uint8_t> board = game.board.cells;
    game.random.source = AlwaysOdd;
    // The result is true even though nothing moves, so a blocked player shows only in the empty
    // list of moves.
    EXPECT_TRUE(game.currentPlayer->PlayComputerMove());
    EXPECT_TRUE(game.played.empty());
    EXPECT_EQ(game.board.cells, board);
    EXPECT_EQ(game.currentNumber, 1);
    EXPECT_EQ(draws, 0);
}

namespace {

// Plays computer moves and checks each against the plain search: the same
// move, the same number of random draws, the board changed by that move alone.
void CompareWithReference(ComputerGame& game, int moves, unsigned seed)
{
    TieBreaks::Install(seed);
    game.random.source = &TieBreaks::Draw;
    for (int m = 0; m < moves && game.active == 1; ++m) {
        // Bound before the move, because playing passes currentPlayer on while the checks below
        // still need the one who moved.
        Player& mover = *game.currentPlayer;
        const std::vector<std::uint8_t> board = game.board.cells;
        const std::uint64_t start = TieBreaks::Position();
        PieceSlot expected;
        bool found = ReferenceSearch(mover).Choose(expected);
        const std::uint64_t expectedDraws = TieBreaks::Position() - start;
        ASSERT_EQ(game.board.cells, board);
        // Taken before the real move changes the piece's coordinates; without a move,
        // expected.index must not be used.
        CellPos from{found ? mover.pieces[expected.index].x : 0, found ? mover.pieces[expected.index].y : 0};

        // Both searches must see the same random numbers, or equal moves could be settled
        // differently.
        TieBreaks::Rewind(start);
        game.played.clear();
        mover.PlayComputerMove();
        ASSERT_EQ(TieBreaks::Position() - start, expectedDraws) << "move " << m;
        // A blocked player keeps the turn, so going on would only repeat this position.
        if (!found) {
            ASSERT_TRUE(game.played.empty());
            ASSERT_EQ(game.board.cells, board);
            return;
        }
        ASSERT_EQ(game.played, (std::vector<Played>{{from, {expected.x, expected.y}}})) << "move " << m;
        std::vector<std::uint8_t> after = board;
        // Cells lie row by row: on a board 6 wide, (2,1) is cell 1 * 6 + 2 = 8.
        after[std::size_t(expected.y * game.board.width + expected.x)] = std::uint8_t(mover.number);
        after[std::size_t(from.y * game.board.width + from.x)] = CELL_EMPTY;
        ASSERT_EQ(game.board.cells, after);
        ASSERT_TRUE(PiecesMatchBoard(game));
    }
}

class ShippedMap : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(ShippedMap, ComputerChoosesAsThePlainSearch)
{
    for (std::int32_t diagonal : {1, 0}) {
        ComputerGame game;
        game.settings.diagonalMoves = diagonal;
        ASSERT_TRUE(game.LoadMap(GetParam()));
        CompareWithReference(game, 60, 17u + unsigned(diagonal));
    }
}

// Plays until the game ends, a player is blocked or 2000 moves are made, checking the piece lists
// against the cells after each move.
TEST_P(ShippedMap, SelfPlayKeepsBoardAndPiecesInStep)
{
    ComputerGame game;
    ASSERT_TRUE(game.LoadMap(GetParam()));
    int moves = 0;
    for (; moves < 2000 && game.active == 1; ++moves) {
        // The list is not cleared in this loop, so an unchanged size means that no move was shown.
        std::size_t before = game.played.size();
        game.currentPlayer->PlayComputerMove();
        ASSERT_TRUE(PiecesMatchBoard(game)) << "after move " << moves;
        if (game.played.size() == before)
            break;
    }
    EXPECT_GT(moves, 0);
}

INSTANTIATE_TEST_SUITE_P(Maps, ShippedMap, ::testing::ValuesIn(ShippedMaps()),
                         [](const ::testing::TestParamInfo<std::string>& map) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "map/std.map" becomes "std". Without a slash, rfind gives npos, and
                             // adding 1 wraps to 0, which keeps the whole string.
                             std::string name = map.param.substr(map.param.rfind('/') + 1);
                             name = name.substr(0, name.find('.'));
                             // The cast matters because isalnum is undefined for negative char
                             // values.
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST_F(ComputerMove, ChoosesAsThePlainSearchOnRandomBoards)
{
    // The fixed seed makes the same boards on every run, so a failing round can be repeated.
    MapGenerator generator(2024);
    for (int round = 0; round < 150; ++round) {
        const std::int32_t width = std::uniform_int_distribution<std::int32_t>(
            MapGenerator::MIN_SIDE, MapGenerator::MAX_WIDTH)(generator.Random());
        const std::int32_t height = std::uniform_int_distribution<std::int32_t>(
            MapGenerator::MIN_SIDE, MapGenerator::MAX_HEIGHT)(generator.Random());
        const GeneratedMap map = generator.Make(width, height);
        ComputerGame game;
        game.settings.diagonalMoves = map.diagonal;
        SCOPED_TRACE(map.text);
        // Goes through a file so that the generated text is read by the same loader as a shipped
        // map.
        ASSERT_TRUE(game.LoadMap(WriteMapFile(map.text))) << game.loadError;
        CompareWithReference(game, 4, unsigned(round));
        // An ASSERT in the helper leaves only the helper; this check ends the test at the first
        // failing board.
        if (HasFatalFailure())
            return;
    }
}
