#include "engine/seatkinds.h"
#include "session/gamerecord.h"
#include "session/resulttally.h"
#include "session/resulttracker.h"

#include "maptexts.h"
#include "testmaps.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr ResultTracker::Clock::time_point START{std::chrono::seconds(1798761600)};

}  // namespace

// Each seat of the table, opposite a human, goes through a record, a results
// line and a tally and comes back as itself: a row that one of them misses
// reads as another seat or not at all.
TEST(SeatKinds, EverySeatOfTheTableIsItselfInRecordsResultsAndTallies)
{
    for (std::size_t row = 0; row < SEAT_CHOICES.size(); ++row) {
        const SeatChoice& seat = SEAT_CHOICES[row];
        SCOPED_TRACE(std::string(seat.recordWord));
        CGame game;
        game.settings.playerKinds = {SEAT_HUMAN, seat.kind, SEAT_COMPUTER, SEAT_COMPUTER};
        game.settings.computerLevel = seat.level;
        LoadText(game, MapText(2, 1, {"1....", "....2"}, {"..1..", "2...."}));
        game.NewGame();
        ResultTracker tracker;
        tracker.Start(START);
        game.OnCellClicked({0, 0});
        ASSERT_TRUE(game.OnCellClicked({1, 0}));

        const std::string record = WriteGameRecord(game);
        EXPECT_NE(record.find("\nseats: human " + std::string(seat.recordWord) + "\n"), std::string::npos) << record;
        CGame read;
        std::string error;
        ASSERT_TRUE(ReadGameRecord(record, read, error)) << error;
        EXPECT_EQ(read.players[1].isComputer, seat.kind);
        // A human seat's level is only kept for when it turns computer.
        EXPECT_EQ(read.players[1].level, seat.kind == SEAT_COMPUTER ? seat.level : game.players[1].level);

        std::optional<ResultLine> line = tracker.GiveUp(game, START + std::chrono::seconds(1));
        ASSERT_TRUE(line);
        EXPECT_EQ(line->seats, (std::vector<SeatId>{SeatId::HUMAN, SeatId(row)}));
        const std::string text = FormatResultLine(*line);
        EXPECT_NE(text.find("\thuman," + std::string(seat.resultWord) + "\t"), std::string::npos) << text;
        ResultLine parsed;
        ASSERT_TRUE(ParseResultLine(text, parsed)) << text;
        EXPECT_EQ(parsed, *line);

        line->end = ResultLine::End::WON;
        line->player = 1;
        ResultTally tally;
        tally.Add(*line);
        for (std::size_t level = 0; level < ResultTally::LEVELS; ++level) {
            const bool against = seat.kind == SEAT_COMPUTER && std::size_t(seat.level) == level;
            EXPECT_EQ(tally.gamesAgainst[level], against ? 1 : 0) << level;
            EXPECT_EQ(tally.humanWinsAgainst[level], against ? 1 : 0) << level;
        }
    }
}
