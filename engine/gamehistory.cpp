/*
 * Keeps the moves in one vector split by two indexes, with closed <= played <= size. Moves before
 * `closed` are fixed, those up to `played` can be taken back, and the rest can be played again.
 * TakeBack and PlayAgain only shift `played`, so the records they point to stay valid until the
 * vector changes.
 */
#include "gamehistory.h"

void GameHistory::Clear(const GameRandom& startRandom)
{
    records.clear();
    seatChanges.clear();
    played = 0;
    humanPlayed = 0;
    closed = 0;
    start = startRandom;
    start.source = nullptr;
}

void GameHistory::Add(const MoveRecord& record)
{
    // Cuts off the moves taken back: with five records and three played, the new move becomes the
    // fourth and last.
    records.resize(played);
    records.push_back(record);
    played = records.size();
    humanPlayed += record.byHuman ? 1 : 0;
}

void GameHistory::ChangeSeats(const std::array<std::int32_t, 4>& kinds)
{
    records.resize(played);
    seatChanges.push_back({played, kinds});
    // Counts only human moves after `closed`, so CanUndo turns false here until a human moves
    // again.
    humanPlayed = 0;
    closed = played;
}

const MoveRecord* GameHistory::TakeBack()
{
    if (played == closed)
        return nullptr;
    const MoveRecord& record = records[--played];
    humanPlayed -= record.byHuman ? 1 : 0;
    return &record;
}

const MoveRecord* GameHistory::PlayAgain()
{
    if (!CanRedo())
        return nullptr;
    const MoveRecord& record = records[played++];
    humanPlayed += record.byHuman ? 1 : 0;
    return &record;
}

const MoveRecord* GameHistory::LastPlayed() const
{
    return played == closed ? nullptr : &records[played - 1];
}

const MoveRecord* GameHistory::NextToPlayAgain() const
{
    return CanRedo() ? &records[played] : nullptr;
}

void GameHistory::RestoreRandom(GameRandom& random) const
{
    const GameRandom::Position target = played == 0 ? start.Where() : records[played - 1].after;
    const GameRandom::Position now = random.Where();
    // The generator only runs forward. At 40 draws with a target of 25 and a start at 10, it
    // returns to the start copy and draws 15 more; a target ahead is reached from where it stands.
    if (now.seed != target.seed || now.drawn > target.drawn) {
        const GameRandom::Source source = random.source;
        random = start;
        random.source = source;
    }
    random.MoveTo(target);
}

std::size_t GameHistory::Bytes() const
{
    return sizeof(*this) + records.capacity() * sizeof(MoveRecord) + seatChanges.capacity() * sizeof(SeatChange);
}
