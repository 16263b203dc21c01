#include "gamehistory.h"

#include <algorithm>

void GameHistory::Clear(const GameRandom& startRandom)
{
    records.clear();
    played = 0;
    start = startRandom;
}

void GameHistory::Add(const MoveRecord& record)
{
    records.resize(played);
    records.push_back(record);
    played = records.size();
}

bool GameHistory::CanUndo() const
{
    const auto end = records.begin() + static_cast<std::ptrdiff_t>(played);
    return std::any_of(records.begin(), end, [](const MoveRecord& record) { return record.byHuman; });
}

const MoveRecord* GameHistory::TakeBack()
{
    if (played == 0)
        return nullptr;
    return &records[--played];
}

const MoveRecord* GameHistory::PlayAgain()
{
    if (!CanRedo())
        return nullptr;
    return &records[played++];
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
