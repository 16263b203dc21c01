#pragma once

#include "boardmarks.h"
#include "cellgrid.h"
#include "gamehistory.h"
#include "gamemap.h"
#include "gamerandom.h"
#include "gamesettings.h"
#include "gamestanding.h"
#include "movelist.h"
#include "player.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TextFile;

// The look in which a square is shown; also the sprite column of a skin.
enum DisplayKind : std::int32_t {
    KIND_NO_SQUARE = 0,
    KIND_EMPTY = 1,
    KIND_PIECE = 2,
    KIND_SELECTED = 3,
    KIND_HINT = 4,
};

// The game: board, layouts, players, selection and turn flow. It never draws:
// everything visible goes out through ShowCell and ShowStatus.
class CGame {
public:
    // The path of a move is drawn a square at a time, this many display ticks apart.
    static constexpr std::int32_t PATH_DELAY_STEP = 2;

    CellGrid board;
    CellGrid startLayout;
    CellGrid targetLayout;
    std::unique_ptr<Player[]> players;
    std::int32_t playerTotal = 0;  // elements of players
    Player* currentPlayer = nullptr;
    std::int32_t hasSelection = 0;
    CellPos selectedPos;
    MoveList moves;
    GameSettings settings;
    std::int8_t currentNumber = 1;
    std::int32_t active = 0;
    std::string loadError;  // why the last LoadMap refused its file; empty after a success
    // The computer's tie-breaks. Never seeded by the game, and it runs on across
    // new games and maps, as the C library's rand() would.
    GameRandom random;
    // The suggested move's own tie-breaks, so that asking never changes the game's.
    GameRandom hintRandom;
    GameHistory history;  // this game's moves; a new game or new players start it afresh
    BoardMarks marks;     // what the squares show over their pictures, as last worked out

    CGame();
    CGame(const CGame&) = delete;
    CGame& operator=(const CGame&) = delete;
    virtual ~CGame() = default;

    // Display hooks; the base versions show nothing.
    virtual void ShowCell(CellPos square, std::int32_t kind, std::int32_t value, std::int32_t delay);
    virtual void ShowStatus(std::int32_t pane, std::string_view text);
    virtual void ShowMarks(const BoardMarks& shown);
    // What the player can ask for now: take back, play again, suggest a move.
    virtual void ShowCommands(bool canUndo, bool canRedo, bool canHint);
    // A win, just made; the base version shows it in a message box.
    virtual void ShowWinMessage(std::string_view text);
    // Game events; the base versions do nothing. A move was just made and
    // recorded, and the turn has passed on (the turn pane shows it), before
    // any end it made is told.
    virtual void OnMovePlayed(const MoveRecord& move);
    // A move, or playing moves again, has just ended the game as `how` says:
    // called once the turn pane shows it, before the winner's message.
    virtual void OnGameOver(const GameStanding& how);
    // Called first by every call that may change the position or who plays
    // it (a map load, a new game, taking back, playing again, new players, a
    // game taken over), so that whatever still works on the old position stops first.
    virtual void OnPositionChanging() {}
    // Called last by a move, taking back, playing again and going to a move,
    // once the game stands in its new position (after a winner's message).
    virtual void OnMovesChanged() {}

    void ResizeGrids(std::int32_t width, std::int32_t height);
    // On failure the game stays exactly as it was and loadError says why.
    virtual bool LoadMap(std::string_view path);
    // The same from a file already opened, kept as coming from `path`.
    bool LoadMap(TextFile& file, std::string_view path);
    // Takes a whole map, kept as coming from `path`, and starts a new game on it.
    void TakeMap(const GameMap& map, std::string_view path);
    GameMap Map() const;  // the map in play
    bool ValidateMap() const;
    std::string MapFault() const;  // the first broken rule of the loaded map, or empty
    virtual void NewGame();
    // Takes over a game played to its position in another game, as a read
    // game record does: map, players, turn, tie-breaks and history. The
    // options of the display stay this game's, and `staged` is left spent.
    void TakeGame(CGame& staged);
    bool OnCellClicked(CellPos square);
    void CompleteMove(CellPos to, CellPos from);
    // Passes the turn on, or ends the game; `played` is the move that made it
    // pass, none when moves are played again.
    void NextTurn(const MoveRecord* played = nullptr);
    void ApplyPlayerKinds(const std::array<std::int32_t, 4>& kinds);
    std::int32_t ToggleHints();
    std::int32_t ToggleLastMove();
    std::int32_t ToggleTargets();

    bool CanUndo() const;
    bool CanRedo() const;
    bool CanHint() const;
    // How the game stands since the last change of its position.
    const GameStanding& Standing() const { return standing; }
    // Takes back the last human move and every computer move after it, so
    // that it is that human's turn again.
    bool Undo();
    // Plays the moves of the last undo again as they were, without a search.
    bool Redo();
    // Takes back or plays again single moves until `played` of the history's
    // moves are on the board, whoever made them; false when already there.
    bool GoToMove(std::size_t played);
    // Selects the piece that the simple computer would move for the human to
    // move and marks its destination; a click or any move clears the mark.
    bool SuggestMove();
    // Drops the selection and the suggestion, as if no piece had been chosen;
    // false when nothing was selected.
    bool CancelSelection();
    void UpdateMarks();

    void SelectPiece(CellPos square);
    void ShowHints();
    void HideHints();
    void AnimatePath(CellPos to);

private:
    void DropSelection();
    void ClearSuggestion();
    void UpdateCommands();
    void Turn(std::int8_t number);
    // Works out how the game stands from its position and who is to move.
    void Stand();
    // Whether the player to move has a move; false without players.
    bool CanMove();

    CellPos suggestedTo;
    std::int8_t suggestedFor = 0;  // the player the suggestion is for, 0 while none shows
    GameStanding standing;
};
