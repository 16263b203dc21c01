/*
 * Follows a game's result from the end of play to the chart. ResultTracker watches a game and
 * gives at most one ResultLine for it, which is written as a line of text and read back, summed
 * into a ResultTally by map and set-up, and drawn as a picture of shares and lengths. LayoutDigest
 * ties a line to its board, and WilsonShare puts bounds on a share of wins. The tracker tests
 * share one fixture with a fixed start time, so times can be compared exactly.
 */
#include "engine/cgame.h"
#include "session/layoutdigest.h"
#include "session/resultchart.h"
#include "session/resultline.h"
#include "session/resulttally.h"
#include "session/resulttracker.h"
#include "session/winshare.h"
#include "testmaps.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Seat = ResultLine::Seat;
using End = ResultLine::End;
using namespace std::chrono_literals;

// Sixteen lower-case hex digits, the form the parser insists on; with the name "Duel" it also
// makes the ResultMap that the tallies look up.
constexpr std::string_view DIGEST = "0123456789abcdef";

// Time, digest, map name and the diagonal setting (1 is on) are fixed, so lines from here belong
// to one map and differ in set-up by their seats alone.
ResultLine Line(std::vector<Seat> seats, End end, std::int32_t player, std::int32_t moves, std::int64_t ms)
{
    return {"2026-12-25T16:53:19Z", std::string(DIGEST), 1, std::move(seats), end, player, moves, ms, "Duel"};
}

}  // namespace

TEST(ResultLine, EveryOutcomeReadsBackAsWritten)
{
    // The three lines cover each kind of end, two to four seats, and zero for both moves and time.
    ResultLine straight = Line({Seat::HUMAN, Seat::STRONG, Seat::SIMPLE}, End::STUCK, 3, 0, 0);
    straight.diagonal = 0;
    // The name is the rest of the line: tabs, blanks and bytes of any code page stay.
    straight.mapName = "\xcf\xee\xeb\xe5\twith a tab ";
    // A given-up game names no player, hence the 0. The empty name still needs the tab before it,
    // since a line that stops after the time is refused.
    ResultLine unnamed = Line({Seat::SIMPLE, Seat::SIMPLE, Seat::SIMPLE, Seat::SIMPLE}, End::GIVEN_UP, 0, 7, 1);
    unnamed.mapName.clear();
    for (const ResultLine& line : {Line({Seat::HUMAN, Seat::SIMPLE}, End::WON, 1, 35, 12345), straight, unnamed}) {
        ResultLine read;
        ASSERT_TRUE(ParseResultLine(FormatResultLine(line), read)) << FormatResultLine(line);
        EXPECT_EQ(read, line);
    }
    // The exact text is checked too, because a round trip would not notice writer and reader
    // changing together.
    EXPECT_EQ(FormatResultLine(Line({Seat::HUMAN, Seat::STRONG}, End::WON, 2, 35, 12345)),
              "2026-12-25T16:53:19Z\t0123456789abcdef\tdiagonal\thuman,strong\twon 2\t35\t12345\tDuel");
    // A line end in a name would split the line; it is written as a blank.
    ResultLine broken = Line({Seat::HUMAN}, End::WON, 1, 1, 1);
    // Each line-end character becomes one blank, so the closing \r leaves a blank at the end that
    // the reader must not trim.
    broken.mapName = "two\nlines\r";
    ResultLine read;
    ASSERT_TRUE(ParseResultLine(FormatResultLine(broken), read));
    EXPECT_EQ(read.mapName, "two lines ");
}

TEST(ResultLine, DamagedAndForeignLinesDoNotRead)
{
    const std::string good = "2026-12-25T16:53:19Z\t0123456789abcdef\tdiagonal\thuman,strong\twon 2\t35\t12345\tDuel";
    ResultLine line;
    // The good line has to read first; otherwise the refusals below would prove nothing about the
    // one field each of them spoils.
    ASSERT_TRUE(ParseResultLine(good, line));
    // After two foreign lines, each entry spoils one field: the form of the time, the case or
    // length of the digest, an unknown word, an empty or fifth seat, a winner outside 1 to 2, a
    // negative count, a time too big for 64 bits, and a missing name field.
    for (const char* bad : {
             "",
             "[General]",
             "2026-12-25 16:53:19\t0123456789abcdef\tdiagonal\thuman,strong\twon 2\t35\t12345\tDuel",
             "2026-12-25T16:53:19Z\t0123456789ABCDEF\tdiagonal\thuman,strong\twon 2\t35\t12345\tDuel",
             "2026-12-25T16:53:19Z\t0123456789abcde\tdiagonal\thuman,strong\twon 2\t35\t12345\tDuel",
             "2026-12-25T16:53:19Z\t0123456789abcdef\tsideways\thuman,strong\twon 2\t35\t12345\tDuel",
             "2026-12-25T16:53:19Z\t0123456789abcdef\tdiagonal\thuman,clever\twon 2\t35\t12345\tDuel",
             "2026-12-25T16:53:19Z\t0123456789abcdef\tdiagonal\thuman,\twon 2\t35\t12345\tDuel",
             "2026-12-25T16:53:19Z\t0123456789abcdef\tdiagonal\thuman,human,human,human,human\twon 2\t35\t1\tDuel",
             "2026-12-25T16:53:19Z\t0123456789abcdef\tdiagonal\thuman,strong\twon 3\t35\t12345\tDuel",
             "2026-12-25T16:53:19Z\t0123456789abcdef\tdiagonal\thuman,strong\twon 0\t35\t12345\tDuel",
             "2026-12-25T16:53:19Z\t0123456789abcdef\tdiagonal\thuman,strong\tlost 2\t35\t12345\tDuel",
             "2026-12-25T16:53:19Z\t0123456789abcdef\tdiagonal\thuman,strong\twon 2\t-35\t12345\tDuel",
             "2026-12-25T16:53:19Z\t0123456789abcdef\tdiagonal\thuman,strong\twon 2\t35\t99999999999999999999\tDuel",
             "2026-12-25T16:53:19Z\t0123456789abcdef\tdiagonal\thuman,strong\twon 2\t35\t12345",
         })
        EXPECT_FALSE(ParseResultLine(bad, line)) << bad;

    // Bad lines are counted and skipped, a Windows line end is taken, and a
    // last line cut off by a crash counts as damaged.
    const std::string content = good + "\n" + "garbage\n" + good + "\r\n\n" + good.substr(0, 30);
    const ResultTable table = ReadResults(content);
    // The two good lines are kept. The three skipped are "garbage", the blank line after the \r\n
    // and the last piece, cut inside its digest. Empty content holds no line at all, so nothing is
    // skipped there.
    EXPECT_EQ(table.lines.size(), 2u);
    EXPECT_EQ(table.skipped, 3);
    EXPECT_EQ(ReadResults("").skipped, 0);
}

TEST(LayoutDigest, TellsMapsApartByTheirBoardsNotTheirNames)
{
    const auto digest = [](const std::string& text) {
        CGame game;
        LoadText(game, text);
        return LayoutDigest(game.startLayout, game.targetLayout);
    };
    const std::string duel = MapText(2, 1, {"1..", "..2"}, {"2..", "..1"});
    std::string renamed = duel;
    // The name is the first line of the map text, so only that is replaced and the board stays the
    // same.
    renamed.replace(0, renamed.find('\n'), "Another name");
    const std::string otherTarget = MapText(2, 1, {"1..", "..2"}, {".2.", "..1"});
    // Read row by row, this 2 by 3 board gives the same squares as the 3 by 2 duel, 1....2 and
    // 2....1, so the digest must take in the shape as well.
    const std::string transposed = MapText(2, 1, {"1.", "..", ".2"}, {"2.", "..", ".1"});
    EXPECT_EQ(digest(duel).size(), 16u);
    EXPECT_EQ(digest(duel), digest(renamed));
    EXPECT_NE(digest(duel), digest(otherTarget));
    EXPECT_NE(digest(duel), digest(transposed));
    // Pinned: the digest must not change between versions, or old results lose their map.
    CellGrid empty;
    EXPECT_EQ(LayoutDigest(empty, empty), "a8c7f832281a39c5");
}

TEST(WilsonShare, GivesTheScoreIntervalAndStaysInsideZeroToOne)
{
    struct Case {
        std::int64_t wins, games;
        double share, low, high;
    };
    // The bounds are those of the 95 per cent Wilson interval, z being about 1.96. For 0 of 10 the
    // upper one is z²/(10 + z²) = 3.84/13.84 = 0.2775. No games at all must give zeros and not a
    // division by zero.
    for (const Case& c : {Case{5, 10, 0.5, 0.2366, 0.7634}, Case{0, 10, 0, 0, 0.2775}, Case{10, 10, 1, 0.7225, 1},
                          Case{0, 0, 0, 0, 0}}) {
        const WinShare share = WilsonShare(c.wins, c.games);
        // The expected figures are rounded to four places, which the tolerance allows for.
        EXPECT_NEAR(share.share, c.share, 1e-4) << c.wins << " of " << c.games;
        EXPECT_NEAR(share.low, c.low, 1e-4) << c.wins << " of " << c.games;
        EXPECT_NEAR(share.high, c.high, 1e-4) << c.wins << " of " << c.games;
    }
}

TEST(ResultTally, CountsWinsStreaksAndBestHumanWinsInTheOrderPlayed)
{
    const std::vector<Seat> vsSimple = {Seat::HUMAN, Seat::SIMPLE};
    const std::vector<Seat> vsStrong = {Seat::HUMAN, Seat::STRONG};
    const std::vector<ResultLine> lines = {
        Line(vsSimple, End::WON, 1, 40, 90000),  // human wins: streak 1
        Line(vsSimple, End::WON, 1, 30, 95000),  // 2, fewest moves
        Line(vsStrong, End::WON, 1, 50, 60000),  // 3, shortest time
        Line(vsStrong, End::WON, 2, 44, 1000),   // the computer wins: streak over
        Line(vsSimple, End::GIVEN_UP, 0, 12, 5000),
        Line(vsSimple, End::WON, 1, 60, 70000),  // 1
        Line(vsSimple, End::STUCK, 2, 20, 100),  // a player without a move is no human win
        Line(vsSimple, End::WON, 1, 61, 80000),  // 1: the current streak
        Line({Seat::SIMPLE, Seat::SIMPLE, Seat::SIMPLE}, End::WON, 3, 100, 10),
    };
    const ResultMap duel{"Duel", std::string(DIGEST)};
    const ResultTally all = TallyOf(lines, duel, "");
    EXPECT_EQ(all.played, 9);
    // A stuck game is finished like a won one; only the given-up game is missing from the eight.
    EXPECT_EQ(all.finished, 8);
    EXPECT_EQ(all.givenUp, 1);
    EXPECT_EQ(all.seats, 3);
    // Seven wins for eight finished games: the stuck game names the player without a move, and
    // nobody is credited with a win for it.
    EXPECT_EQ(all.wins, (std::array<std::int64_t, 4>{5, 1, 1, 0}));
    // The given-up game against the simple level is left out here, giving 5 and not 6, though it
    // does count in humanGames below.
    EXPECT_EQ(all.gamesAgainst, (std::array<std::int64_t, 3>{0, 5, 2}));  // easy, simple, strong
    EXPECT_EQ(all.humanWinsAgainst, (std::array<std::int64_t, 3>{0, 4, 1}));
    EXPECT_EQ(all.humanGames, 8);
    // The stuck game breaks the streak, or the last two human wins would make 2. The computers'
    // game at the end leaves it alone.
    EXPECT_EQ(all.currentStreak, 1);
    EXPECT_EQ(all.longestStreak, 3);
    // Only human wins set the bests: the stuck game's 20 moves and the given-up game's 12 are
    // fewer, and four other games were shorter than 60000 ms, but none of them was won by the
    // human.
    EXPECT_EQ(all.fewestMoves, 30);
    EXPECT_EQ(all.shortestMilliseconds, 60000);
    // The 12 moves of the given-up game are not among the lengths.
    EXPECT_EQ(all.lengths, (std::vector<std::int32_t>{40, 30, 50, 44, 60, 20, 61, 100}));

    // One set-up alone, and the computers' games, which have no streaks.
    const ResultTally strong = TallyOf(lines, duel, lines[2].SetupKey());
    EXPECT_EQ(strong.played, 2);
    EXPECT_EQ(strong.wins, (std::array<std::int64_t, 4>{1, 1, 0, 0}));
    EXPECT_EQ(strong.currentStreak, 0);
    EXPECT_EQ(strong.longestStreak, 1);
    const ResultTally computers = TallyOf(lines, duel, lines.back().SetupKey());
    EXPECT_EQ(computers.played, 1);
    EXPECT_EQ(computers.humanGames, 0);
    // Without a human win there is no best to report.
    EXPECT_FALSE(computers.fewestMoves);

    std::vector<std::string> keys;
    for (const ResultLine& setup : SetupsPlayed(lines, duel))
        keys.push_back(setup.SetupKey());
    // Nine lines give three set-ups, each listed once. The key is the seats joined by commas, then
    // the diagonal setting after a slash.
    EXPECT_EQ(keys, (std::vector<std::string>{"human,simple/diagonal", "human,strong/diagonal",
                                              "simple,simple,simple/diagonal"}));
}

TEST(ResultTally, KeepsMapsOfOneNameApartAndSetupsApartByTheDiagonalSetting)
{
    // Same name but another digest makes another map; the same digest with the diagonal setting
    // off makes only another set-up of the first map.
    ResultLine other = Line({Seat::HUMAN, Seat::SIMPLE}, End::WON, 1, 10, 10);
    other.digest = "fedcba9876543210";
    ResultLine straight = Line({Seat::HUMAN, Seat::SIMPLE}, End::WON, 2, 10, 10);
    straight.diagonal = 0;
    const std::vector<ResultLine> lines = {Line({Seat::HUMAN, Seat::SIMPLE}, End::WON, 1, 10, 10), other, straight};
    const std::vector<ResultMap> maps = MapsWithResults(lines);
    ASSERT_EQ(maps.size(), 2u);
    EXPECT_EQ(maps[0], (ResultMap{"Duel", std::string(DIGEST)}));
    EXPECT_EQ(maps[1], (ResultMap{"Duel", "fedcba9876543210"}));
    EXPECT_EQ(TallyOf(lines, maps[0], "").played, 2);
    EXPECT_EQ(TallyOf(lines, maps[1], "").played, 1);
    EXPECT_EQ(SetupsPlayed(lines, maps[0]).size(), 2u);
    // The wins are indexed by player number less one, so this is player 2's win in the straight
    // game.
    EXPECT_EQ(TallyOf(lines, maps[0], straight.SetupKey()).wins[1], 1);
}

// A game that the tracker follows as the window does, after every change.
class Tracked : public testing::Test {
protected:
    using Clock = ResultTracker::Clock;
    static constexpr Clock::time_point START{std::chrono::seconds(1798761600)};  // 2027-01-01T00:00:00Z

    // The kinds are set before the game begins, 0 for a human and 1 for a computer. The tracker
    // starts last, and START is the zero that the times in the tests count from.
    void Load(const std::string& text, std::array<std::int32_t, 4> kinds)
    {
        game.settings.playerKinds = kinds;
        LoadText(game, text);
        game.NewGame();
        tracker.Start(START);
    }
    // The first click picks the piece and the second moves it. The time is measured from START,
    // not from the move before, and a line comes back only if this move ended the game.
    std::optional<ResultLine> Move(CellPos from, CellPos to, Clock::duration after)
    {
        game.OnCellClicked(from);
        EXPECT_TRUE(game.OnCellClicked(to));
        return tracker.Observe(game, START + after);
    }

    CGame game;
    ResultTracker tracker;
};

TEST_F(Tracked, AWinIsRecordedOnceWithTheSeatsMovesAndTime)
{
    Load(MapText(2, 1, {"1....", "....2"}, {"..1..", "2...."}), {0, 1, 1, 1});
    EXPECT_FALSE(Move({0, 0}, {1, 0}, 1s));
    game.currentPlayer->PlayComputerMove();
    EXPECT_FALSE(tracker.Observe(game, START + 2s));
    const std::optional<ResultLine> won = Move({1, 0}, {2, 0}, 3500ms);
    ASSERT_TRUE(won);
    EXPECT_EQ(won->end, End::WON);
    EXPECT_EQ(won->player, 1);
    EXPECT_EQ(won->seats, (std::vector<Seat>{Seat::HUMAN, Seat::SIMPLE}));
    // Moves of both players count: two by the human and one by the computer.
    EXPECT_EQ(won->moves, 3);
    EXPECT_EQ(won->milliseconds, 3500);
    // The time of day drops the half second that the milliseconds keep.
    EXPECT_EQ(won->when, "2027-01-01T00:00:03Z");
    EXPECT_EQ(won->digest, LayoutDigest(game.startLayout, game.targetLayout));
    EXPECT_EQ(won->mapName, "Test");
    // Seen again, taken back and won again, or left afterwards: still one line.
    EXPECT_FALSE(tracker.Observe(game, START + 4s));
    // Undo puts the piece back on b1, so the same winning move can be made again. The tracker must
    // remember that this game has had its line.
    ASSERT_TRUE(game.Undo());
    EXPECT_FALSE(Move({1, 0}, {2, 0}, 5s));
    EXPECT_FALSE(tracker.GiveUp(game, START + 6s));
}

TEST_F(Tracked, APlayerLeftWithoutAMoveEndsTheGame)
{
    // Player 2 stands on its target from the start, which is no win, and is
    // walled in once player 1 steps beside it; the strong level is named as such.
    Load(MapText(2, 1, {"1.x", "xx2"}, {"..1", "xx2"}), {0, 1, 1, 1});
    // Set after the tracker has started, yet the line below says strong: the seats are taken from
    // the game as it stands, not fixed at the start.
    game.players[1].level = LEVEL_STRONG;
    // The step to b1 takes player 2's one way out of c2, and a jump over b1 would leave the board.
    const std::optional<ResultLine> stuck = Move({0, 0}, {1, 0}, 1s);
    ASSERT_TRUE(stuck);
    EXPECT_EQ(stuck->end, End::STUCK);
    // For a stuck game the player named is the one without a move, not a winner.
    EXPECT_EQ(stuck->player, 2);
    EXPECT_EQ(stuck->seats, (std::vector<Seat>{Seat::HUMAN, Seat::STRONG}));
}

TEST_F(Tracked, AGameLeftIsGivenUpOnlyWithMovesMade)
{
    Load(MapText(2, 1, {"1...", "...2"}, {"..1.", "2..."}), {0, 0, 1, 1});
    EXPECT_FALSE(tracker.GiveUp(game, START + 1s));
    EXPECT_FALSE(Move({0, 0}, {1, 0}, 1s));
    ASSERT_TRUE(game.Undo());
    // After the undo no move stands, so there is nothing to give up. The tracker goes on
    // following, and the next move counts again.
    EXPECT_FALSE(tracker.GiveUp(game, START + 2s));
    EXPECT_FALSE(Move({0, 0}, {1, 0}, 3s));
    const std::optional<ResultLine> left = tracker.GiveUp(game, START + 4s);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->end, End::GIVEN_UP);
    EXPECT_EQ(left->player, 0);
    EXPECT_EQ(left->moves, 1);
    EXPECT_EQ(left->seats, (std::vector<Seat>{Seat::HUMAN, Seat::HUMAN}));
    // Giving up closes the game for the tracker, so a second call yields nothing.
    EXPECT_FALSE(tracker.GiveUp(game, START + 5s));
}

// A game taken over from a record: one that had ended gives no line, one
// part-way gives its own end, timed from the taking over.
TEST_F(Tracked, AGameTakenOverCountsOnlyAnEndReachedAfterwards)
{
    Load(MapText(2, 1, {"1....", "....2"}, {"..1..", "2...."}), {0, 0, 1, 1});
    EXPECT_FALSE(Move({0, 0}, {1, 0}, 1s));
    tracker.Resume(game, START + 10s);
    EXPECT_FALSE(Move({4, 1}, {3, 1}, 11s));
    const std::optional<ResultLine> won = Move({1, 0}, {2, 0}, 12s);
    ASSERT_TRUE(won);
    // The move made before the taking over is counted, but the time runs only from it: 12 s less
    // 10 s.
    EXPECT_EQ(won->moves, 3);
    EXPECT_EQ(won->milliseconds, 2000);
    ASSERT_EQ(game.active, 0);
    // The game is already over when it is taken up, so neither watching nor leaving it may record
    // its end a second time.
    tracker.Resume(game, START + 20s);
    EXPECT_FALSE(tracker.Observe(game, START + 21s));
    EXPECT_FALSE(tracker.GiveUp(game, START + 22s));
}

TEST(ResultChart, DrawsEachSeatsShareAndTheLengthsToScale)
{
    ChartData data;
    data.title = "Duel";
    data.wins = {3, 1};
    data.games = 4;
    // Three games of length 10 and one of 20, so the last histogram bar must be a third as high as
    // the first.
    data.gamesOfLength = CountByLength({10, 10, 10, 20});
    const ChartPicture picture = DrawResultChart(data);
    std::vector<ChartItem> boxes;
    std::copy_if(picture.items.begin(), picture.items.end(), std::back_inserter(boxes),
                 [](const ChartItem& item) { return item.kind == ChartItem::Kind::BOX; });
    // The paper, each seat's track and bar, then the histogram's bars.
    ASSERT_GE(boxes.size(), 5u);
    // Bar over track gives the share, 3 of 4 and then 1 of 4, whatever size the chart is drawn at.
    EXPECT_DOUBLE_EQ(boxes[2].width / boxes[1].width, 0.75);
    EXPECT_DOUBLE_EQ(boxes[4].width / boxes[3].width, 0.25);
    std::vector<double> heights;
    for (std::size_t i = 5; i < boxes.size(); ++i)
        heights.push_back(boxes[i].height);
    // Guards the front, back and maximum below, which need at least one bar.
    ASSERT_FALSE(heights.empty());
    const double tallest = *std::max_element(heights.begin(), heights.end());
    EXPECT_DOUBLE_EQ(heights.front(), tallest);
    EXPECT_DOUBLE_EQ(heights.back(), tallest / 3);
    EXPECT_TRUE(std::any_of(picture.items.begin(), picture.items.end(),
                            [](const ChartItem& item) { return item.text == "75 %"; }));
}

TEST(ResultChart, PaintsEachSeatsBarInTheColourGivenForIt)
{
    ChartData data;
    // The seat without a win is there on purpose: its bar must still be drawn, or only two colours
    // would be found.
    data.wins = {1, 0, 2};
    data.games = 3;
    const auto bars = [](const ChartPicture& picture) {
        // Each seat's bar is the box drawn over its track.
        std::vector<std::uint32_t> colours;
        // A bar starts at the same corner as the track just before it, which tells it from other
        // boxes. Counting from 1 keeps the look back inside the list.
        for (std::size_t i = 1; i < picture.items.size(); ++i)
            if (picture.items[i - 1].kind == ChartItem::Kind::BOX && picture.items[i].kind == ChartItem::Kind::BOX &&
                picture.items[i - 1].y == picture.items[i].y && picture.items[i - 1].x == picture.items[i].x)
                colours.push_back(picture.items[i].colour);
        return colours;
    };
    // Unless told otherwise, the chart's own colours, as the self-play tool draws it.
    EXPECT_EQ(bars(DrawResultChart(data)), (std::vector<std::uint32_t>{0xC0392B, 0x2E6DB4, 0x2E8B57}));
    // Four colours for three seats: they are taken in seat order and the last goes unused.
    data.seatColours = {0x283CC8, 0xA01400, 0xFFCD5A, 0x96CDFF};
    EXPECT_EQ(bars(DrawResultChart(data)), (std::vector<std::uint32_t>{0x283CC8, 0xA01400, 0xFFCD5A}));
}
