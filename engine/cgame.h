#pragma once

#include "cellgrid.h"
#include "gamesettings.h"
#include "movelist.h"
#include "player.h"

#include <array>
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

inline constexpr int MAX_PLAYERS = 4;

// The game: board, layouts, players, selection and turn flow. It never draws:
// everything visible goes out through ShowCell and ShowStatus.
class CGame {
public:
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

    CGame();
    CGame(const CGame&) = delete;
    CGame& operator=(const CGame&) = delete;
    virtual ~CGame() = default;

    // Display hooks; the base versions show nothing.
    virtual void ShowCell(CellPos square, std::int32_t kind, std::int32_t value, std::int32_t delay);
    virtual void ShowStatus(std::int32_t pane, std::string_view text);

    void ResizeGrids(std::int32_t width, std::int32_t height);
    // On failure the game stays exactly as it was and loadError says why.
    bool LoadMap(std::string_view path);
    // The same from a file already opened, kept as coming from `path`.
    bool LoadMap(TextFile& file, std::string_view path);
    bool ValidateMap() const;
    std::string MapFault() const;  // the first broken rule of the loaded map, or empty
    void NewGame();
    bool OnCellClicked(CellPos square);
    void CompleteMove(CellPos to, CellPos from);
    void NextTurn();
    void ApplyPlayerKinds(const std::array<std::int32_t, 4>& kinds);
    std::int32_t ToggleHints();

    void SelectPiece(CellPos square);
    void ShowHints();
    void HideHints();
    void AnimatePath(CellPos to);

private:
    // Width and height lines without a number keep the previous ones.
    std::string ReadMap(TextFile& file, std::int32_t previousWidth, std::int32_t previousHeight);
    void TakeMap(CGame& staged, std::string_view path);
};
