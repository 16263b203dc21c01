/*
 * Plays games, keeps a full copy of the position between moves and checks that undo and redo lead
 * back to exactly those copies. A position is the game snapshot plus the random generator, so a
 * tie-break drawn once too often shows even when the boards agree. The shared fixture plays eight
 * rounds of one human against two computers; the other tests cover seats without a human, a
 * computer that opens, two humans, and a win taken back.
 */
#include "ai/movesearch.h"
#include "engine/cgame.h"
#include "platform/messagebox.h"

#include "gamesnapshot.h"
#include "testmaps.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Three players on a 7 by 7 board with a hole in the middle.
const std::vector<std::string> TRIO_START = {"11...33", "1.....3", ".......", "...x...",
                                             ".......", "......2", ".....22"};
const std::vector<std::string> TRIO_TARGET = {"22.....", "2......", ".......", "...x...",
                                              ".......", "3.....1", "33...11"};

// Two humans: player 2 wins with its fourth click pair, on (0,0).
const std::string DUEL = MapText(2, 1, {"1.2", "..."}, {"2..", "..1"});

struct Commands {
    bool undo = false, redo = false, hint = false;
    friend bool operator==(const Commands&, const Commands&) = default;
};

// A game that keeps what it last offered and every status text.
class HistoryGame : public CGame {
public:
    Commands commands;
    std::vector<std::string> statuses;
    // Each call overwrites the last, so commands holds the offer currently on show.
    void ShowCommands(bool canUndo, bool canRedo, bool canHint) override { commands = {canUndo, canRedo, canHint}; }
    void ShowStatus(std::int32_t, std::string_view text) override { statuses.emplace_back(text); }
};

// Everything a position is: the whole game and where its tie-breaks stand.
struct Position {
    GameSnapshot game;
    GameRandom random;
};

// What differs between two positions, empty when nothing does.
std::string Difference(const Position& a, const Position& b)
{
    if (std::string field = a.game.FirstDifference(b.game); !field.empty())
        return field;
    return a.random == b.random ? std::string() : "random";
}

Position Take(const CGame& game)
{
    Position position{GameSnapshot::Take(game), game.random};
    // Which way the last move listing went, where the last selection was and
    // the searches' depth counters are no part of the position.
    position.game.board.diagonal = 0;
    for (GameSnapshot::PlayerState& player : position.game.players)
        player.search.remaining = 0;
    // Without a selection the square is a leftover of an earlier one, and likewise the origin of
    // an empty move list below.
    if (game.hasSelection == 0)
        position.game.selectedPos = {};
    if (game.moves.nodes.count == 0)
        position.game.movesOrigin = {};
    return position;
}

struct Move {
    CellPos from, to;
};

// What a human would play: the best move by a search with tie-breaks of its own.
Move HumanChoice(CGame& game, GameRandom& own)
{
    MoveSearch search;
    search.Init(*game.currentPlayer);
    // Set after Init, so that ties in the human's choice draw from own and leave the game's
    // generator where it was; otherwise the computers' replies would shift.
    search.random = &own;
    PieceSlot move;
    EXPECT_TRUE(search.ChooseMove(move));
    const PieceSlot& piece = game.currentPlayer->pieces[move.index];
    return {{piece.x, piece.y}, {move.x, move.y}};
}

// A failed ASSERT leaves only this helper, not the test that calls it.
void Click(CGame& game, Move move)
{
    ASSERT_TRUE(game.OnCellClicked(move.from));
    ASSERT_TRUE(game.OnCellClicked(move.to));
}

// Computer players move until a human is to move or the game is over.
void ComputersReply(CGame& game)
{
    // The limit of 8 ends the loop where no seat is human, and leaves room for the two replies a
    // round needs.
    for (int m = 0; m < 8 && game.active == 1 && game.currentPlayer->isComputer == 1; ++m)
        game.currentPlayer->PlayComputerMove();
}

// Human player 1 against computers 2 and 3, a few rounds played: the
// position before every human move, and the moves the human made.
class HumanAndComputers : public ::testing::Test {
protected:
    // positions ends up with ROUNDS + 1 entries: positions[r] is before human move r, and
    // humanMoves[r] plus the two replies lead on to positions[r + 1].
    static constexpr int ROUNDS = 8;
    HistoryGame game;
    std::vector<Position> positions;
    std::vector<Move> humanMoves;

    void SetUp() override
    {
        game.settings.playerKinds = {0, 1, 1, 1};
        LoadText(game, MapText(3, 3, TRIO_START, TRIO_TARGET));
        GameRandom own(5);
        positions.push_back(Take(game));
        for (int round = 0; round < ROUNDS; ++round) {
            humanMoves.push_back(HumanChoice(game, own));
            Click(game, humanMoves.back());
            ComputersReply(game);
            // Both computers must have replied, or the copy taken next would not be a position
            // before a human move.
            ASSERT_EQ(game.currentNumber, 1);
            positions.push_back(Take(game));
        }
    }
};

}  // namespace

TEST_F(HumanAndComputers, UndoAndRedoGiveBackEveryPositionWithItsTieBreaks)
{
    // The computers' ties drew numbers, so restoring the generator matters.
    ASSERT_FALSE(positions[1].random == positions[0].random);
    EXPECT_EQ(game.commands, (Commands{true, false, true}));
    // One undo takes back a human move and the two replies to it, so eight of them step from
    // positions[8] through positions[7] down to positions[0].
    for (int depth = ROUNDS - 1; depth >= 0; --depth) {
        ASSERT_TRUE(game.Undo());
        ASSERT_EQ(Difference(Take(game), positions[std::size_t(depth)]), "") << "after undo to " << depth;
        EXPECT_EQ(game.statuses.back(), "Ходит игрок 1 ");
    }
    EXPECT_FALSE(game.CanUndo());
    EXPECT_FALSE(game.Undo());
    EXPECT_EQ(game.commands, (Commands{false, true, true}));
    for (int depth = 1; depth <= ROUNDS; ++depth) {
        ASSERT_TRUE(game.Redo());
        ASSERT_EQ(Difference(Take(game), positions[std::size_t(depth)]), "") << "after redo to " << depth;
    }
    EXPECT_FALSE(game.CanRedo());
    EXPECT_FALSE(game.Redo());
    EXPECT_EQ(game.commands, (Commands{true, false, true}));
}

TEST_F(HumanAndComputers, TheSameMoveAfterAnUndoGetsTheSameReplies)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(game.Undo());
    // Three undos lead from positions[8] to positions[5]. Playing humanMoves[5] again must then
    // give positions[6], because undo also put the generator back.
    Click(game, humanMoves[ROUNDS - 3]);
    ComputersReply(game);
    EXPECT_EQ(Difference(Take(game), positions[ROUNDS - 2]), "");
    // A new move replaces the moves taken back.
    EXPECT_FALSE(game.CanRedo());
    EXPECT_EQ(game.commands, (Commands{true, false, true}));
}

TEST_F(HumanAndComputers, UndoWhileTheComputersAreStillToReplyTakesBackOnlyTheHumanMove)
{
    GameRandom own(9);
    // Player 2 has not replied yet, so the undo returns to positions[8] itself, and the redo gives
    // back one move and leaves player 2 to move.
    Click(game, HumanChoice(game, own));
    ASSERT_EQ(game.currentNumber, 2);
    ASSERT_TRUE(game.Undo());
    EXPECT_EQ(Difference(Take(game), positions[ROUNDS]), "");
    ASSERT_TRUE(game.Redo());
    EXPECT_EQ(game.currentNumber, 2);
    ComputersReply(game);
    EXPECT_EQ(game.currentNumber, 1);
}

TEST_F(HumanAndComputers, UndoDropsTheSelectionAndASuggestion)
{
    // A suggestion leaves a piece selected, and the undo has to clear that selection together with
    // the hint marks checked below.
    ASSERT_TRUE(game.SuggestMove());
    ASSERT_EQ(game.hasSelection, 1);
    ASSERT_TRUE(game.Undo());
    EXPECT_EQ(game.hasSelection, 0);
    EXPECT_EQ(game.moves.nodes.count, 0);
    EXPECT_EQ(Difference(Take(game), positions[ROUNDS - 1]), "");
    for (const SquareMarks& square : game.marks.squares)
        EXPECT_EQ(square.hint, 0);
}

TEST_F(HumanAndComputers, ANewGameAMapLoadOrNewPlayersStartTheHistoryAfresh)
{
    struct Case {
        const char* what;
        std::function<void(CGame&)> restart;
    };
    const Case cases[] = {
        {"new game", [](CGame& g) { g.NewGame(); }},
        {"map load", [](CGame& g) { ASSERT_TRUE(g.LoadMap(g.settings.mapPath)); }},
        {"players",
         [](CGame& g) {
             g.ApplyPlayerKinds({0, 0, 1, 1});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Runs the fixture's rounds again on the same game. positions and humanMoves grow further,
        // but this test doesn't read them. One undo then leaves moves on both sides, so the
        // restart has both to clear.
        SetUp();
        ASSERT_TRUE(game.Undo());
        ASSERT_TRUE(game.CanRedo());
        c.restart(game);
        EXPECT_FALSE(game.CanUndo());
        EXPECT_FALSE(game.CanRedo());
        EXPECT_FALSE(game.Undo());
        EXPECT_EQ(game.commands, (Commands{false, false, true}));
    }
}

TEST_F(HumanAndComputers, PlayersConfirmedUnchangedKeepTheHistory)
{
    // Only the fourth kind differs from the fixture's, and a three-player map has no fourth seat.
    game.ApplyPlayerKinds({0, 1, 1, 0});
    EXPECT_TRUE(game.CanUndo());
    ASSERT_TRUE(game.Undo());
    EXPECT_EQ(Take(game).game.board, positions[ROUNDS - 1].game.board);
}

TEST(GameHistory, WithoutAHumanSeatNothingCanBeTakenBack)
{
    HistoryGame game;
    game.settings.playerKinds = {1, 1, 1, 1};
    LoadText(game, MapText(3, 3, TRIO_START, TRIO_TARGET));
    // Six moves are two full rounds, all by computers, so there is no human move to go back to.
    for (int m = 0; m < 6; ++m)
        game.currentPlayer->PlayComputerMove();
    const Position played = Take(game);
    EXPECT_FALSE(game.CanUndo());
    EXPECT_FALSE(game.Undo());
    EXPECT_FALSE(game.CanRedo());
    EXPECT_FALSE(game.Redo());
    EXPECT_EQ(Difference(Take(game), played), "");
    EXPECT_EQ(game.commands, (Commands{false, false, false}));
}

TEST(GameHistory, UndoStopsAtTheFirstHumanMove)
{
    // The computer opens; the human's first move is as far back as undo goes.
    HistoryGame game;
    game.settings.playerKinds = {1, 0, 1, 1};
    LoadText(game, MapText(3, 3, TRIO_START, TRIO_TARGET));
    game.currentPlayer->PlayComputerMove();
    const Position opened = Take(game);
    // A move has been played, but by a computer and before any human one, so undo is not offered.
    EXPECT_FALSE(game.CanUndo());
    EXPECT_EQ(game.commands, (Commands{false, false, true}));
    GameRandom own(3);
    Click(game, HumanChoice(game, own));
    ComputersReply(game);
    ASSERT_TRUE(game.Undo());
    EXPECT_EQ(Difference(Take(game), opened), "");
    EXPECT_FALSE(game.CanUndo());
}

TEST(GameHistory, BetweenHumansEachUndoTakesBackOneMove)
{
    HistoryGame game;
    game.settings.playerKinds = {0, 0, 0, 0};
    LoadText(game, DUEL);
    const Position start = Take(game);
    Click(game, {{0, 0}, {0, 1}});
    const Position first = Take(game);
    Click(game, {{2, 0}, {1, 0}});
    // Both seats are human, so no replies come off with a move and each undo changes the player to
    // move.
    ASSERT_TRUE(game.Undo());
    EXPECT_EQ(Difference(Take(game), first), "");
    EXPECT_EQ(game.statuses.back(), "Ходит игрок 2 ");
    ASSERT_TRUE(game.Undo());
    EXPECT_EQ(Difference(Take(game), start), "");
}

TEST(GameHistory, AWinCanBeTakenBackAndPlayedAgain)
{
    HistoryGame game;
    game.settings.playerKinds = {0, 0, 0, 0};
    LoadText(game, DUEL);
    int boxes = 0;
    SetMessageBoxHook([&](std::string_view, std::string_view, MessageIcon) { ++boxes; });
    // Three moves that leave player 2 standing on (1,0), one step from its target (0,0).
    for (Move move : {Move{{0, 0}, {0, 1}}, Move{{2, 0}, {1, 0}}, Move{{0, 1}, {1, 1}}})
        Click(game, move);
    const Position beforeWin = Take(game);
    Click(game, {{1, 0}, {0, 0}});
    const Position won = Take(game);
    ASSERT_EQ(game.active, 0);
    EXPECT_EQ(game.commands, (Commands{true, false, false}));

    ASSERT_TRUE(game.Undo());
    EXPECT_EQ(Difference(Take(game), beforeWin), "");
    EXPECT_EQ(game.statuses.back(), "Ходит игрок 2 ");
    EXPECT_EQ(game.commands, (Commands{true, true, true}));

    ASSERT_TRUE(game.Redo());
    EXPECT_EQ(Difference(Take(game), won), "");
    EXPECT_EQ(game.statuses.back(), "Победил игрок 2 ");
    // The redone win shows its box again, which makes two in all.
    EXPECT_EQ(boxes, 2);
    // The hook refers to the local boxes, so it is removed before the test returns.
    SetMessageBoxHook(nullptr);
}
