#include "session/gamerecord.h"

#include "testmaps.h"

#include <gtest/gtest.h>

TEST(GameHistory, AGameOfAHundredThousandMovesStaysWithinAFewMegabytes)
{
    // Two pieces stepping to and fro for ever. Each move keeps where the
    // tie-breaks stood, a few bytes, where a whole generator is over a kilobyte.
    constexpr int MOVES = 100'000;
    CGame game;
    game.settings.playerKinds = {0, 0, 0, 0};
    LoadText(game, MapText(2, 1, {"1..", "..2"}, {"..2", "1x."}));
    const CellPos squares[2][2] = {{{0, 0}, {1, 0}}, {{2, 1}, {1, 1}}};
    for (int m = 0; m < MOVES; ++m) {
        const int player = m % 2;
        const int turn = (m / 2) % 2;
        ASSERT_TRUE(game.currentPlayer->MovePiece(squares[player][1 - turn], squares[player][turn])) << m;
    }
    ASSERT_EQ(game.history.Played(), std::size_t(MOVES));
    EXPECT_LT(game.history.Bytes(), std::size_t(MOVES) * 2 * sizeof(MoveRecord));
    EXPECT_LT(game.history.Bytes(), std::size_t(8) << 20);

    // Its record is within the size a record may have, and reads back whole.
    const std::string record = WriteGameRecord(game);
    EXPECT_LT(record.size(), GAME_RECORD_MAX_BYTES);
    CGame reread;
    std::string error;
    ASSERT_TRUE(ReadGameRecord(record, reread, error)) << error;
    EXPECT_EQ(reread.history.Played(), std::size_t(MOVES));
    EXPECT_TRUE(reread.Undo());
}
