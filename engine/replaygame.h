#pragma once

#include "cgame.h"

#include <functional>
#include <string>
#include <string_view>

// A game that shows nothing and announces no win, for playing moves over
// again: those of a record being read, or a game's own history gone over.
class ReplayGame : public CGame {
public:
    // Called before each move, with the game in the position the move was made in.
    using Visit = std::function<void(const ReplayGame& position, const MoveRecord& move)>;

    // Why the rules refuse `from`-`to` to the player to move, or empty when
    // they allow it and it was played; `after` is where its tie-breaks left
    // the generator.
    std::string Play(CellPos from, CellPos to, const GameRandom::Position& after);
    // Plays `game`'s moves, from its history's start to its position, on its
    // map with its players and their changes.
    void Replay(const CGame& game, const Visit& visit);

    void ShowWinMessage(std::string_view text) override;
};
