#pragma once

// A window whose commands follow what its board's game can do: the main window.
// A board view tells only a top-level window of this kind.
class CommandHost {
public:
    virtual void SetMoveCommands(bool canUndo, bool canRedo, bool canHint) = 0;
    // The game's moves changed: a move, taking back, playing again, going to a move.
    virtual void MovesChanged() = 0;
    // A move, or playing moves again, has just ended the game: before the winner's message.
    virtual void GameOver() = 0;

protected:
    ~CommandHost() = default;
};
