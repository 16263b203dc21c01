/*
 * Holds WriteGameRecord and ReadGameRecord against each other: a game played here is turned into
 * text, read into another CGame, and compared there, undone or played on. Mover plays whichever
 * seat is to move, RecordsOfAGame and the depth test collect one record per move, so an index into
 * them is a number of moves played, and Difference compares state directly instead of through the
 * text. A strong search keeps memory outside the game, so a resumed game needs
 * StrongSearch::Recall before its first turn. Broken texts are read over a game in play, which has
 * to come out unchanged.
 */
#include "ai/strongsearch.h"
#include "session/gamerecord.h"

#include "gamesnapshot.h"
#include "humanclicks.h"
#include "maptexts.h"
#include "testmaps.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Three players on a 7 by 7 board with a hole and a stone in the middle.
const std::string TRIO = MapText(3, 3, {"11...33", "1.....3", ".......", "...x...", "...5...", "......2", ".....22"},
                                 {"22.....", "2......", ".......", "...x...", "...5...", "3.....1", "33...11"});

// Two players who can only hold each other off: the ways across let the other side jump.
const std::string HOLD_OFF = MapText(2, 3, {"x......", ".1xxxxx", ".x.x..2", "11..x22"},
                                     {"x......", "22xxxxx", ".x.x.11", "2...x1."});

// A strong search small enough for many moves in a test, and still a fixed amount of work.
const StrongSearch::Limits QUICK_STRONG{20'000};

// Two moves match only if the tie-break state after them matches too, so the same squares reached
// with another number of draws count as different.
bool SameMove(const MoveRecord& a, const MoveRecord& b)
{
    return a.from == b.from && a.to == b.to && a.after == b.after && a.mover == b.mover && a.byHuman == b.byHuman;
}

// The first thing in which two games differ as games: position, players,
// settings of the game, tie-breaks and history. Empty when none.
std::string Difference(const CGame& a, const CGame& b)
{
    if (a.board.cells != b.board.cells || a.startLayout.cells != b.startLayout.cells ||
        a.targetLayout.cells != b.targetLayout.cells || a.board.width != b.board.width)
        return "board";
    if (a.settings.mapName != b.settings.mapName || a.settings.playerCount != b.settings.playerCount ||
        a.settings.piecesPerPlayer != b.settings.piecesPerPlayer ||
        a.settings.diagonalMoves != b.settings.diagonalMoves)
        return "map settings";
    // Equal player totals are settled here, before the loop below uses one game's total to index
    // the players of both.
    if (a.playerTotal != b.playerTotal || a.currentNumber != b.currentNumber || a.active != b.active)
        return "turn";
    for (std::int32_t j = 0; j < a.playerTotal; ++j) {
        const Player& p = a.players[j];
        const Player& q = b.players[j];
        // The piece counts have to agree before the squares are compared, because the loop over
        // the pieces takes its bound from `p` alone.
        if (p.isComputer != q.isComputer || p.level != q.level || p.pieceCount != q.pieceCount)
            return "player " + std::to_string(j + 1);
        // Pieces are compared by their place in the list: the same squares held in another order
        // are a difference.
        for (std::int32_t i = 0; i < p.pieceCount; ++i)
            if (p.pieces[i].x != q.pieces[i].x || p.pieces[i].y != q.pieces[i].y)
                return "pieces of player " + std::to_string(j + 1);
    }
    // Compared as a whole state, since two games on equal boards with different tie-breaks would
    // part at a later computer move.
    if (!(a.random == b.random))
        return "random";
    const GameHistory& h = a.history;
    const GameHistory& k = b.history;
    // Equal Played() counts make the move loop below valid for both histories. Seat changes are
    // compared by number only, and moves that were undone but could be redone are not looked at
    // beyond the CanUndo() flag and this count.
    if (h.Played() != k.Played() || h.CanUndo() != k.CanUndo() || !(h.Start() == k.Start()) ||
        h.SeatChanges().size() != k.SeatChanges().size())
        return "history";
    for (std::size_t m = 0; m < h.Played(); ++m)
        if (!SameMove(h.Moves()[m], k.Moves()[m]))
            return "move " + std::to_string(m + 1);
    return {};
}

// Plays the turn of whoever is to move: a human as a search with tie-breaks
// of its own would, a computer at its level.
class Mover {
public:
    // The default seed is fixed, so a test that plays human seats gets the same choices on each
    // run.
    explicit Mover(std::uint32_t humanSeed = 3) : own(humanSeed) {}

    // The ASSERT_TRUE inside leaves only this function when it fails. The caller's loop runs on,
    // so loops over Turn need a bound of their own.
    void Turn(CGame& game)
    {
        if (game.currentPlayer->isComputer == 0)
            ClickSimpleChoice(game, own);
        else if (game.currentPlayer->level == LEVEL_STRONG)
            ASSERT_TRUE(PlayStrongMove(game, strong, QUICK_STRONG));
        else
            game.currentPlayer->PlayComputerMove();
    }

    // Kept from move to move because the search remembers the game it plays. It is public so that
    // a test can make it recall a resumed game or copy it in its present state.
    StrongSearch strong;

private:
    // Human choices draw from here and not from game.random, so they do not use up the tie-breaks
    // that the record counts for the computers.
    GameRandom own;
};

// Takes 0 for a human, 2 for a strong computer and any other value for a simple one. It writes
// into the players of a game, so the callers run it after LoadText.
void SetSeats(CGame& game, const std::vector<int>& seats)
{
    for (std::size_t j = 0; j < seats.size(); ++j) {
        game.players[j].isComputer = seats[j] == 0 ? 0 : 1;
        game.players[j].level = seats[j] == 2 ? LEVEL_STRONG : LEVEL_SIMPLE;
        // The setting tells only human from computer: a seat given as 2 becomes isComputer 1,
        // level LEVEL_STRONG and playerKinds 1.
        game.settings.playerKinds[j] = game.players[j].isComputer;
    }
}

// The record after every move of a game, from none to the end or `limit`.
std::vector<std::string> RecordsOfAGame(CGame& game, int limit, std::uint32_t humanSeed = 3)
{
    Mover mover(humanSeed);
    // The record before any move comes first, so records[m] is the game after m moves and a limit
    // of 9 gives at most 10 records.
    std::vector<std::string> records = {WriteGameRecord(game)};
    for (int m = 0; m < limit && game.active == 1; ++m) {
        mover.Turn(game);
        records.push_back(WriteGameRecord(game));
    }
    return records;
}

// Changes the first occurrence only, and the broken-record cases count on it: replacing " computer
// drawn" touches the computer's first move and leaves its later ones. A missing `from` fails the
// test and returns the text as it was.
std::string Replace(std::string text, std::string_view from, std::string_view to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The move line of the record's move `n`, counted from 1, without its line end.
std::string MoveLine(const std::string& text, int n)
{
    // The 8 is the length of "\nmoves:\n", which puts `at` on the first character of move 1. Each
    // pass of the loop then steps over one line end.
    std::size_t at = text.find("\nmoves:\n") + 8;
    for (int i = 1; i < n; ++i)
        at = text.find('\n', at) + 1;
    return text.substr(at, text.find('\n', at) - at);
}

// The 1-based number of the line that holds `part`.
int LineOf(const std::string& text, std::string_view part)
{
    const std::size_t at = text.find(part);
    EXPECT_NE(at, std::string::npos) << part;
    // Counts the line ends before the match. A part that itself begins with a line end is found at
    // the close of the previous line, so callers looking for "\nend" add 1 to get the line of
    // "end".
    return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n'));
}

}  // namespace

TEST(GameRecord, WritesTheMapThePlayersAndEachMoveWithItsTieBreaks)
{
    CGame game;
    game.settings.playerKinds = {0, 1, 0, 0};
    game.random.Seed(7);
    LoadText(game, DUEL_MAP);
    // The first click picks up the piece on a2 and the second sets it down on a3. Positions count
    // from 0, so {0, 1} is column a, row 2.
    ASSERT_TRUE(game.OnCellClicked({0, 1}));
    ASSERT_TRUE(game.OnCellClicked({0, 2}));
    game.currentPlayer->PlayComputerMove();
    // Which reply the computer picks depends on its tie-breaks, so the expected text takes the
    // squares and the draw count from the history instead of fixing them.
    const MoveRecord& reply = game.history.Moves()[1];
    // The number that opens a move line is the player who moved, not the number of the move. The
    // "drawn: 0" of the header is the count at the start of the game, while each move line gives
    // the count after that move.
    EXPECT_EQ(WriteGameRecord(game), "tessera-game 1\n"
                                     "map-name: Small duel\n"
                                     "map-file: " +
                                         game.settings.mapPath +
                                         "\n"
                                         "diagonal: yes\n"
                                         "seats: human simple\n"
                                         "seed: 7\n"
                                         "drawn: 0\n"
                                         "map:\n"
                                         "| Small duel\n"
                                         "| 6 columns\n"
                                         "| 5 rows\n"
                                         "| 2 players\n"
                                         "| 3 pieces each\n"
                                         "| start\n"
                                         "| 11x...\n"
                                         "| 1.....\n"
                                         "| ......\n"
                                         "| .....2\n"
                                         "| ...x22\n"
                                         "| target\n"
                                         "| 22x...\n"
                                         "| 2.....\n"
                                         "| ......\n"
                                         "| .....1\n"
                                         "| ...x11\n"
                                         "moves:\n"
                                         "1: a2-a3 drawn 0\n"
                                         "2: " +
                                         SquareName(reply.from) + "-" + SquareName(reply.to) + " computer drawn " +
                                         std::to_string(reply.after.drawn) +
                                         "\n"
                                         "end\n");
    // Without a draw by the computer, the count in its line would be 0 like the human's and would
    // not show that draws are written.
    EXPECT_GT(reply.after.drawn, 0u);
    // Column 19 counted from 0 is the twentieth letter, t, and row 14 is written as 15.
    EXPECT_EQ(SquareName({19, 14}), "t15");
    EXPECT_EQ(MoveText(game.history.Moves()[0]), "1: a2-a3");
}

TEST(GameRecord, ReadsBackAtEveryDepthWithItsUndoHistory)
{
    // A human against two computers, through a whole game: each record reads
    // into the very game it was written from, its undo goes where the
    // game's own went, and it writes out as it read.
    for (int diagonal : {1, 0}) {
        SCOPED_TRACE(diagonal);
        CGame original;
        original.settings.playerKinds = {0, 1, 1, 0};
        original.settings.diagonalMoves = diagonal;
        LoadText(original, TRIO);
        Mover mover;
        std::vector<std::string> records = {WriteGameRecord(original)};
        for (int m = 0; m < 400 && original.active == 1; ++m) {
            mover.Turn(original);
            records.push_back(WriteGameRecord(original));
        }
        // Guards against a game that ends early and leaves too few depths to prove anything.
        ASSERT_GT(records.size(), 30u);
        // One game takes all the depths in turn, so each read also has to replace what the undo
        // and redo of the depth before left behind.
        CGame reread;
        for (std::size_t depth = 0; depth < records.size(); ++depth) {
            SCOPED_TRACE(depth);
            std::string error;
            ASSERT_TRUE(ReadGameRecord(records[depth], reread, error)) << error;
            EXPECT_EQ(error, "");
            ASSERT_EQ(WriteGameRecord(reread), records[depth]);
            EXPECT_EQ(reread.history.Played(), depth);
            // There is nothing to take back at depth 0, nor at any depth with no human move behind
            // it.
            if (!reread.Undo())
                continue;
            // Taken back to just before the last human move, which is a depth written before.
            const std::size_t back = reread.history.Played();
            // With a human in seat 1 and turns passing in order, depth 5 goes back to 3, before
            // the human's second move. An Undo that claimed success without moving would fail
            // here.
            ASSERT_LT(back, depth);
            EXPECT_EQ(WriteGameRecord(reread), records[back]);
            ASSERT_TRUE(reread.Redo());
            // Redo is checked at whatever depth it stops, by looking up the record for the number
            // of moves then played.
            EXPECT_EQ(WriteGameRecord(reread), records[reread.history.Played()]);
        }
        CGame last;
        // The last record is read over a two-player game on another map, so the board, the players
        // and the history all have to be replaced.
        LoadText(last, DUEL_MAP);
        std::string error;
        ASSERT_TRUE(ReadGameRecord(records.back(), last, error)) << error;
        // `original` still stands where its last record was written, so the two can be compared
        // directly, including state that equal texts would not prove equal.
        EXPECT_EQ(Difference(last, original), "");
    }
}

TEST(GameRecord, TheComputersGoOnAsTheUninterruptedGame)
{
    // Seeded computer games, simple and strong seats: stopped at some move,
    // written, read into another game whose strong search recalls the game,
    // and played on, they make the same moves with the same draws. Where
    // the players hold each other off, a strong search that forgot the game
    // would play on otherwise.
    struct Case {
        std::string_view map;
        std::vector<int> seats;  // 1 simple, 2 strong
        int diagonal;
    };
    const Case cases[] = {
        {DUEL_MAP, {2, 2}, 1},
        {DUEL_MAP, {1, 2}, 0},
        {TRIO, {2, 1, 2}, 1},
        {HOLD_OFF, {2, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.map.substr(0, 10)) + " " + std::to_string(c.diagonal));
        CGame whole;
        // The rule for diagonal moves and the seed are set before the map is loaded, and the seats
        // after it, since SetSeats changes the players themselves.
        whole.settings.diagonalMoves = c.diagonal;
        whole.random.Seed(11);
        LoadText(whole, c.map);
        SetSeats(whole, c.seats);
        const std::vector<std::string> records = RecordsOfAGame(whole, 120);
        // Stops after the first move, a third of the way and halfway: 121 records give 1, 40 and
        // 60.
        for (std::size_t stop : {std::size_t(1), records.size() / 3, records.size() / 2}) {
            SCOPED_TRACE(stop);
            // Neither the seats, the diagonal rule nor the seed is set here, so all of them have
            // to come from the record.
            CGame resumed;
            std::string error;
            ASSERT_TRUE(ReadGameRecord(records[stop], resumed, error)) << error;
            Mover mover;
            // The new Mover's search knows nothing of the moves already played. Recall rebuilds
            // that memory from the resumed game's history, and has to run before the first Turn.
            mover.strong.Recall(resumed);
            // records[stop] is the position just read, so the first move played here leads to the
            // record after it.
            for (std::size_t m = stop + 1; m < records.size(); ++m) {
                mover.Turn(resumed);
                // The records hold the whole move list with its draw counts, so equal text means
                // equal moves and equal draws. The loop stops at the first mismatch, as the moves
                // after it would differ as well.
                ASSERT_EQ(WriteGameRecord(resumed), records[m]) << "move " << m;
            }
        }
    }
}

TEST(GameRecord, AStrongSearchRecallsWhatTheGameTaughtIt)
{
    // Two strong players who can only hold each other off remember the layouts they came back to and how
    // long they stalled: a search that recalls the game scores each position
    // as the one that played it, and one that forgot it scores some otherwise.
    CGame game;
    LoadText(game, HOLD_OFF);
    SetSeats(game, {2, 2});
    Mover mover;
    bool forgettingDiffers = false;
    for (int m = 0; m < 60 && game.active == 1; ++m) {
        // Built anew before each move, so recalling is tested at each length of history the game
        // passes through.
        StrongSearch recalled;
        recalled.Recall(game);
        // A copy, so that loading and searching here leave the search that really plays the game
        // undisturbed.
        StrongSearch played = mover.strong;
        StrongSearch fresh;
        ASSERT_TRUE(recalled.Load(game) && played.Load(game) && fresh.Load(game));
        const StrongSearch::Result a = recalled.Search(QUICK_STRONG);
        const StrongSearch::Result b = played.Search(QUICK_STRONG);
        ASSERT_EQ(a.score, b.score) << "move " << m;
        ASSERT_EQ(a.move.index, b.move.index);
        // Equal node counts show that the two searches did the same work, not just that they
        // arrived at the same move.
        ASSERT_EQ(a.nodes, b.nodes);
        // One differing score is enough. Once it is found, the || skips the search without memory
        // for the rest of the game.
        forgettingDiffers = forgettingDiffers || fresh.Search(QUICK_STRONG).score != b.score;
        // Played after the comparisons, so that all the searches above look at the same position
        // and mover.strong has yet to see this move.
        mover.Turn(game);
    }
    // If a search without memory scored each position alike, the equalities above would say
    // nothing about recalling.
    EXPECT_TRUE(forgettingDiffers);
}

TEST(GameRecord, ChangedPlayersAreKeptWhereTheyChanged)
{
    CGame game;
    game.settings.playerKinds = {0, 1, 1, 0};
    LoadText(game, TRIO);
    Mover mover;
    for (int m = 0; m < 7; ++m)
        mover.Turn(game);
    // Seat 1 turns from human to computer and seat 3 from computer to human. Undo is barred
    // straight after the change, as the next line checks.
    game.ApplyPlayerKinds({1, 1, 0, 0});
    ASSERT_FALSE(game.CanUndo());
    for (int m = 0; m < 5; ++m)
        mover.Turn(game);
    const std::string text = WriteGameRecord(game);
    // The header keeps the seats the game began with, and the change stands as a seats line among
    // the moves. Both texts are first shown to be present, because find() returns the largest
    // possible value for a missing one and the EXPECT_GT below would accept that.
    EXPECT_NE(text.find("seats: human simple simple\n"), std::string::npos);
    EXPECT_NE(text.find("\nseats: simple simple human\n"), std::string::npos);
    EXPECT_LT(text.find("seats: human simple simple"), text.find("moves:"));
    EXPECT_GT(text.find("\nseats: simple simple human"), text.find("moves:"));

    CGame reread;
    std::string error;
    ASSERT_TRUE(ReadGameRecord(text, reread, error)) << error;
    EXPECT_EQ(Difference(reread, game), "");
    // Difference does not look at settings.playerKinds, so the three seats in use are compared
    // here.
    for (std::size_t j = 0; j < 3; ++j)
        EXPECT_EQ(reread.settings.playerKinds[j], game.settings.playerKinds[j]);
    // Undo stops where the players changed, as it did in the game.
    while (game.Undo())
        ASSERT_TRUE(reread.Undo());
    // The loop above ends when the original has no more to undo. The reread game must be at its
    // end too, and not go on past the change of seats.
    EXPECT_FALSE(reread.Undo());
    EXPECT_EQ(Difference(reread, game), "");
}

TEST(GameRecord, AWindows1251MapNameComesBackByteForByte)
{
    CGame game;
    LoadText(game, WIDE_MAP);
    const std::string text = WriteGameRecord(game);
    // The record holds the name as UTF-8, both in the header and in the map's own lines, and names
    // the map's encoding so that reading can restore the original bytes.
    EXPECT_NE(text.find("map-name: Поле\n"), std::string::npos);
    EXPECT_NE(text.find("map-encoding: windows-1251\n"), std::string::npos);
    EXPECT_NE(text.find("| Поле\n"), std::string::npos);
    CGame reread;
    std::string error;
    ASSERT_TRUE(ReadGameRecord(text, reread, error)) << error;
    // Four single bytes again, one for each letter, where the record's UTF-8 text uses two.
    EXPECT_EQ(reread.settings.mapName, "\xcf\xee\xeb\xe5");
}

TEST(GameRecord, UnknownKeysCrLfAndAByteOrderMarkAreRead)
{
    CGame game;
    game.settings.playerKinds = {1, 1, 0, 0};
    LoadText(game, DUEL_MAP);
    const std::vector<std::string> records = RecordsOfAGame(game, 9);
    const std::string& text = records.back();
    std::string crlf;
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // Unknown keys are tried both before the map and between the map and the moves. The other
    // variants change the line ends, put a byte order mark in front, or drop the space after a map
    // line's bar.
    const std::string variants[] = {
        Replace(text, "diagonal:", "event: club night\nx-clock: 5 min\ndiagonal:"),
        Replace(text, "moves:\n", "played-on: 2026-12-25\nmoves:\n"),
        crlf,
        "\xEF\xBB\xBF" + text,
        Replace(text, "| 6 columns", "|6 columns"),
    };
    for (const std::string& variant : variants) {
        CGame reread;
        std::string error;
        ASSERT_TRUE(ReadGameRecord(variant, reread, error)) << error << "\n" << variant;
        EXPECT_EQ(Difference(reread, game), "");
    }
}

TEST(GameRecord, ABrokenRecordSaysWhyOnItsLineAndChangesNothing)
{
    CGame source;
    source.settings.playerKinds = {0, 1, 0, 0};
    source.random.Seed(4);
    LoadText(source, DUEL_MAP);
    const std::vector<std::string> records = RecordsOfAGame(source, 200);
    // The source has to be played to its end, because `won` serves for the case of a move added
    // after the win.
    ASSERT_EQ(source.active, 0);
    const std::string& won = records.back();
    // Six moves, human and computer in turn: the human's are 1, 3 and 5, the computer's 2, 4 and
    // 6. The fifth and fourth lines picked out below rely on this.
    const std::string& good = records[6];
    const int movesAt = LineOf(good, "moves:");
    const int firstMove = movesAt + 1;
    // The search text starts with the line end before "end", hence the 1 added.
    const int endAt = LineOf(good, "\nend") + 1;
    // Moves 2 and 4 are the computer's, and it drew for them.
    const std::string first = MoveLine(good, 1);
    const std::string second = MoveLine(good, 2);
    const std::string fourth = MoveLine(good, 4);
    const std::string fifth = MoveLine(good, 5);
    ASSERT_NE(second.find(" computer drawn "), std::string::npos);
    const std::string secondDrawn = second.substr(second.rfind(' ') + 1);
    // The case with tie-breaks going back names this count as the last one reached, since the
    // human's move 3 draws nothing before move 4 is altered.
    ASSERT_NE(secondDrawn, "0");

    // `what` names the case in a failure, and `error` is the whole message expected, including the
    // place it points to.
    struct Case {
        std::string what;
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"empty", "", "line 1: not a game record: it must begin with \"tessera-game 1\""},
        {"a map file", std::string(DUEL_MAP), "line 1: not a game record: it must begin with \"tessera-game 1\""},
        {"later version", Replace(good, "tessera-game 1", "tessera-game 2"),
         "line 1: a game record of a later version, \"tessera-game 2\""},
        {"binary",
         std::string("\x7F"
                     "ELF\x02\x01\x01\x00\x00\xff\xfe",
                     11),
         "line 1: not a game record: it must begin with \"tessera-game 1\""},
        {"a control character", Replace(good, "map-name: Small duel", "map-name: Small\x01duel"),
         "line 2: a control character in the text"},
        {"not UTF-8 on line 2", Replace(good, "Small duel", "\xcf\xee\xeb\xe5"), "line 2: not UTF-8 text"},
        {"huge", good + std::string(GAME_RECORD_MAX_BYTES, ' '),
         "the file is " + std::to_string(good.size() + GAME_RECORD_MAX_BYTES) +
             " bytes long; a game record is at most 8388608 bytes"},
        {"header without a colon", Replace(good, "diagonal: yes", "diagonal yes"),
         "line 4: a header line is \"key: value\", not \"diagonal yes\""},
        {"header without its seats", Replace(good, "seats: human simple\n", ""),
         "line " + std::to_string(movesAt - 1) + ": the header ends here without a \"seats:\" line"},
        {"header without its map", good.substr(0, good.find("map:\n")) + good.substr(good.find("moves:\n")),
         "line 8: the header ends here without a \"map:\" line"},
        {"a key twice", Replace(good, "seed: 4", "seed: 4\nseed: 5"), "line 7: seed: given twice, first at line 6"},
        {"diagonal neither", Replace(good, "diagonal: yes", "diagonal: often"), "line 4: diagonal: is yes or no"},
        {"an unknown seat", Replace(good, "seats: human simple", "seats: human expert"),
         "line 5: a seat is human, easy, simple or strong, not \"expert\""},
        {"too few seats", Replace(good, "seats: human simple", "seats: human"),
         "line 5: seats: gives 1 seats; the map has 2 players"},
        {"a bad seed", Replace(good, "seed: 4", "seed: -4"), "line 6: seed: is none or a number from 0 to 4294967295"},
        {"map refused", Replace(good, "| 2 players", "| 5 players"),
         "line 8: the map that follows is refused: line 4 gives 5 players; there must be 1 to 4"},
        {"map refused for its pieces", Replace(good, "| .....2\n", "| ......\n"),
         "line 8: the map that follows is refused: player 2 has 2 pieces in the start layout and 3 target squares; "
         "line 5 gives 3 pieces per player"},
        {"illegal move", Replace(good, "moves:\n", "moves:\n1: a1-f5 drawn 0\n"),
         "line " + std::to_string(firstMove) + ": a1-f5: the rules allow no such move"},
        {"no piece there", Replace(good, "moves:\n", "moves:\n1: c3-c4 drawn 0\n"),
         "line " + std::to_string(firstMove) + ": c3-c4: player 1 has no piece on c3"},
        {"out of turn", Replace(good, "moves:\n1", "moves:\n2"),
         "line " + std::to_string(firstMove) + ": it is player 1's turn, not player 2's"},
        {"a human move marked the computer's", Replace(good, fifth, Replace(fifth, " drawn", " computer drawn")),
         "line " + std::to_string(firstMove + 4) + ": a move marked the computer's, by a human seat"},
        {"a computer move unmarked", Replace(good, " computer drawn", " drawn"),
         "line " + std::to_string(firstMove + 1) + ": a move of a computer seat without its \"computer\" mark"},
        {"malformed move", Replace(good, first, Replace(first, "-", "")),
         "line " + std::to_string(firstMove) +
             ": a move is \"2: c3-g5 drawn 0\", with \"computer\" before \"drawn\" for the computer's"},
        {"tie-breaks going back", Replace(good, fourth, fourth.substr(0, fourth.rfind(' ')) + " 1"),
         "line " + std::to_string(firstMove + 3) + ": the tie-breaks go back from " + secondDrawn +
             " values drawn to 1"},
        {"cut short in the moves", good.substr(0, good.find("\nend") + 1),
         "line " + std::to_string(endAt - 1) + ": the record ends without its \"end\" line: it was cut short"},
        {"cut short in the map", good.substr(0, good.find("| start")),
         "line " + std::to_string(LineOf(good, "| start") - 1) +
             ": the record ends before its \"moves:\" line: it was cut short"},
        {"a line after the end", good + "1: a1-a2 drawn 0\n",
         "line " + std::to_string(endAt + 1) + ": a line after \"end\""},
        {"a result the moves do not give", Replace(good, "drawn: 0\n", "drawn: 0\nresult: won 2\n"),
         "line 8: result: won 2 is not how the moves leave the game"},
        {"a move after the win", Replace(won, "\nend", "\n2: a1-a2 computer drawn 999999\nend"),
         "line " + std::to_string(LineOf(won, "\nend") + 1) + ": a move after the game was won"},
    };
    // The game in play: the source game's map, a few moves behind it.
    CGame inPlay;
    inPlay.settings.playerKinds = {0, 1, 0, 0};
    // The game in play has three seats on a larger board than the duel map of the broken records,
    // so anything taken over from a refused text would show.
    LoadText(inPlay, TRIO);
    Mover mover;
    for (int m = 0; m < 5; ++m)
        mover.Turn(inPlay);
    // Makes the first click of a move, so the refusals are tried while a move is half made and not
    // only between turns.
    ASSERT_TRUE(inPlay.OnCellClicked({inPlay.currentPlayer->pieces[0].x, inPlay.currentPlayer->pieces[0].y}));
    const GameSnapshot before = GameSnapshot::Take(inPlay);
    const std::string written = WriteGameRecord(inPlay);
    const GameRandom random = inPlay.random;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts with a leftover text, so the comparison below also shows that a refusal replaces
        // the old message.
        std::string error = "stale";
        EXPECT_FALSE(ReadGameRecord(c.text, inPlay, error));
        EXPECT_EQ(error, c.error);
        // All cases run on the same game, so a change made by one of them is caught under its own
        // name, before the next case starts.
        EXPECT_EQ(before.FirstDifference(GameSnapshot::Take(inPlay)), "");
        EXPECT_EQ(WriteGameRecord(inPlay), written);
        EXPECT_TRUE(inPlay.random == random);
    }
}

TEST(GameRecord, AMoveReadsAsEverySquareItsPiecePassed)
{
    // `after` holds the board with the piece already on `to`. The path between the two squares has
    // to be worked out from that position.
    struct Case {
        const char* what;
        std::vector<std::string> after;  // the board just after the move
        CellPos from;
        CellPos to;
        std::int32_t diagonal;
        std::string text;
    };
    // In the two jumps the piece goes from b1 over the stone on c1 to d1, then over e1 to f1. In
    // the fourth case it could reach d1 the same way, but e1 is then a neighbouring square and no
    // jump lands there, so only the two ends are written. In the fifth the piece stands on a1 and
    // not on f1, and again only the ends are given.
    const std::vector<Case> cases = {
        {"a step", {".15.5.", "..5.5.", "......"}, {0, 0}, {1, 0}, 0, "a1-b1"},
        {"two jumps", {"..5.51", "..5.5.", "......"}, {1, 0}, {5, 0}, 0, "b1-d1-f1"},
        {"a diagonal jump", {".....", ".5...", "..1.."}, {0, 0}, {2, 2}, 1, "a1-c3"},
        {"a jump on a board that no longer fits it", {"..5.1.", "..5.5.", "......"}, {1, 0}, {4, 0}, 0, "b1-e1"},
        {"a square the piece has left", {"1.5.5.", "..5.5.", "......"}, {1, 0}, {5, 0}, 0, "b1-f1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CellGrid after;
        FillGrid(after, c.after);
        // Only the squares and the mover are filled in. The mover is 1 to match the piece drawn as
        // 1 on the boards above.
        MoveRecord move;
        move.from = c.from;
        move.to = c.to;
        move.mover = 1;
        EXPECT_EQ(MovePathText(after, move, c.diagonal), c.text);
    }
}
