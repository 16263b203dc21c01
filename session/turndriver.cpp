#include "turndriver.h"

#include "engine/cgame.h"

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
    if (!ComputerToMove(game) || Thinking())
        return Started::NONE;
    if (game.currentPlayer->level != LEVEL_STRONG) {
        game.currentPlayer->PlayComputerMove();
        return Started::PLAYED;
    }
    StrongSearch& strong = Search();
    if (!strong.Load(game))
        return Started::NONE;
    const PositionStamp searched = StampPosition(game);
    if (!runner) {
        answer(strong.Search(limits), searched);
        return Started::PLAYED;
    }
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
    Search().Recall(game);
}

StrongSearch& TurnDriver::Search()
{
    if (!search)
        search = std::make_unique<StrongSearch>();
    return *search;
}
