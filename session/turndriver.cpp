/*
 * Matches the computer to move with the search of its level. The easy and the own search are done
 * when Move returns; the strong one goes through MoveStrong, which loads the position and reports
 * through the callback. One StrongSearch serves all strong moves, so Forget and Recall cancel a
 * running search before they touch it.
 */
#include "turndriver.h"

#include "engine/cgame.h"
#include "engine/seatkinds.h"

TurnDriver::TurnDriver(std::unique_ptr<StrongRunner> searchRunner) : runner(std::move(searchRunner)) {}

TurnDriver::~TurnDriver()
{
    Cancel();
}

bool TurnDriver::ComputerToMove(const CGame& game)
{
    return game.active != 0 && !game.Standing().Over() && game.currentPlayer != nullptr &&
           game.currentPlayer->isComputer == 1;
}

TurnDriver::Started TurnDriver::Move(CGame& game, const StrongSearch::Limits& limits, const Answer& answer)
{
    // A running search still uses the one StrongSearch, so a second move must not load it again.
    if (!ComputerToMove(game) || Thinking())
        return Started::NONE;
    switch (LevelSearch(game.currentPlayer->level)) {
    case SearchKind::EASY: return PlayEasyMove(game, easy) ? Started::PLAYED : Started::NONE;
    case SearchKind::OWN: game.currentPlayer->PlayComputerMove(); return Started::PLAYED;
    case SearchKind::STRONG: return MoveStrong(game, limits, answer);
    case SearchKind::NONE: break;
    }
    return Started::NONE;
}

TurnDriver::Started TurnDriver::MoveStrong(CGame& game, const StrongSearch::Limits& limits, const Answer& answer)
{
    StrongSearch& strong = Search();
    if (!strong.Load(game))
        return Started::NONE;
    // Stamped before the search, so that the answer names the position searched even if the game
    // has changed by then.
    const PositionStamp searched = StampPosition(game);
    if (!runner) {
        // Without a runner the callback runs before Move returns.
        answer(strong.Search(limits), searched);
        return Started::PLAYED;
    }
    // Captured by value, as the reference to `answer` may not outlive this call while the search
    // goes on.
    runner->Run(strong, limits, [answer, searched](const StrongSearch::Result& result) { answer(result, searched); });
    return Started::SEARCHING;
}

void TurnDriver::Cancel()
{
    if (runner)
        runner->Cancel();
}

void TurnDriver::Forget()
{
    Cancel();
    if (search)
        search->Forget();
}

void TurnDriver::Recall(const CGame& game)
{
    Cancel();
    // With no seat at the strong level there is nothing to recall, and no search to make for it.
    bool strong = false;
    for (std::int32_t j = 0; j < game.playerTotal; ++j)
        strong = strong || LevelSearch(game.players[j].level) == SearchKind::STRONG;
    if (strong)
        Search().Recall(game);
    else if (search)
        search->Forget();
}

StrongSearch& TurnDriver::Search()
{
    if (!search)
        search = std::make_unique<StrongSearch>();
    return *search;
}
