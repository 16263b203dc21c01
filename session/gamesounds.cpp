/*
 * Turns game events into sound cues, played at once or held in a waiting list that Tick counts
 * down, so that hops sound in time with the path being shown. Nothing sounds while the sounds are
 * off or no output is open.
 */
#include "gamesounds.h"

#include "engine/cgame.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The squares a move passes, landing by landing: the board as it stood
// before the move, searched again, as the game does when it draws the path.
std::int32_t Hops(const CGame& game, const MoveRecord& move)
{
    CellGrid before;
    before.Assign(game.board);
    before.Set(move.to.x, move.to.y, CELL_EMPTY);
    before.Set(move.from.x, move.from.y, static_cast<std::uint8_t>(move.mover));
    MoveList moves;
    before.GenerateMoves(move.from, moves, game.settings.diagonalMoves);
    Path path;
    // The path counts its origin too, so three squares are two hops. A move without a path still
    // gets one sound.
    return BuildPath(before, moves, move.to, path) ? std::max(1, path.count - 1) : 1;
}

bool IsStep(const MoveRecord& move)
{
    return std::abs(move.to.x - move.from.x) <= 1 && std::abs(move.to.y - move.from.y) <= 1;
}

}  // namespace

void GameSounds::SetOn(bool wanted)
{
    on = wanted;
    // Switching either way drops the cues still waiting; an output once opened is kept and used
    // again.
    waiting.clear();
    if (on && output == nullptr)
        output = opener();
}

void GameSounds::Selected()
{
    Sound(SoundCue::SELECTED, 0);
}

void GameSounds::Refused()
{
    Sound(SoundCue::REFUSED, 0);
}

void GameSounds::Played(const CGame& game, const MoveRecord& move)
{
    if (!on)
        return;
    const SoundCue cue = !move.byHuman ? SoundCue::COMPUTER : IsStep(move) ? SoundCue::STEP : SoundCue::HOP;
    if (game.settings.showPath == 0) {
        Sound(cue, 0);
        return;
    }
    // The path shows the piece on its n-th landing n steps after the move.
    const std::int32_t hops = Hops(game, move);
    for (std::int32_t hop = 1; hop <= hops; ++hop)
        Sound(cue, hop * CGame::PATH_DELAY_STEP);
}

void GameSounds::Over(const CGame& game, const GameStanding& how)
{
    if (!on)
        return;
    bool humanPlayed = false;
    for (std::int32_t j = 0; j < game.playerTotal; ++j)
        humanPlayed = humanPlayed || game.players[j].isComputer == 0;
    const bool won = how.end == GameStanding::End::WON;
    const bool humanWon = won && game.players[how.player - 1].isComputer == 0;
    // The ending waits as long as the last landing and, being added behind it, sounds after it in
    // the same tick.
    std::int32_t last = 0;
    for (const Waiting& cue : waiting)
        last = std::max(last, cue.countdown);
    // When only computers play, a win still sounds as one, but a stuck game is silent.
    if (humanWon || (won && !humanPlayed))
        Sound(SoundCue::WIN, last);
    else if (humanPlayed)
        Sound(SoundCue::LOSS, last);
}

void GameSounds::Tick()
{
    std::vector<SoundCue> due;
    // A cue that falls due is left at -1, which is how the erase below finds it.
    for (Waiting& cue : waiting)
        if (cue.countdown-- == 0)
            due.push_back(cue.cue);
    std::erase_if(waiting, [](const Waiting& cue) { return cue.countdown < 0; });
    for (const SoundCue cue : due)
        Sound(cue, 0);
}

void GameSounds::Sound(SoundCue cue, std::int32_t delay)
{
    if (!on || output == nullptr)
        return;
    if (delay > 0)
        waiting.push_back({cue, delay});
    else
        output->Play(cue);
}
