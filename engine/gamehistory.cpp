#include "gamehistory.h"

void GameHistory::Clear(const GameRandom& startRandom)
{
    records.clear();
    played = 0;
    humanPlayed = 0;
    start = startRandom;
}

void GameHistory::Add(const MoveRecord& record)
{
    records.resize(played);
    records.push_back(record);
    played = records.size();
    humanPlayed += record.byHuman ? 1 : 0;
}

const MoveRecord* GameHistory::TakeBack()
{
    if (played == 0)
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
    return played == 0 ? nullptr : &records[played - 1];
}

const MoveRecord* GameHistory::NextToPlayAgain() const
{
    return CanRedo() ? &records[played] : nullptr;
}

const GameRandom& GameHistory::RandomNow() const
{
    return played == 0 ? start : records[played - 1].after;
}
