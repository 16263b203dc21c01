#include "cgame.h"

#include "platform/messagebox.h"
#include "platform/stringtable.h"

namespace {

constexpr std::int32_t DEFAULT_SIZE = 2;
constexpr std::int32_t PATH_DELAY_STEP = 2;
constexpr const char* WIN_CAPTION = "Поздравление";

}  // namespace

CGame::CGame()
{
    ResizeGrids(DEFAULT_SIZE, DEFAULT_SIZE);
}

void CGame::ShowCell(CellPos, std::int32_t, std::int32_t, std::int32_t) {}

void CGame::ShowStatus(std::int32_t, std::string_view) {}

void CGame::ResizeGrids(std::int32_t width, std::int32_t height)
{
    board.Resize(width, height);
    startLayout.Resize(width, height);
    targetLayout.Resize(width, height);
}

void CGame::NewGame()
{
    board.Assign(startLayout);
    players.reset();
    playerTotal = 0;
    currentPlayer = nullptr;
    moves.nodes.Clear();
    currentNumber = 1;
    hasSelection = 0;
    active = 0;
    // A settings block no map could give leaves the game without players and inactive.
    std::int32_t count = settings.playerCount;
    if (count < 1 || count > MAX_PLAYERS)
        return;
    players = std::make_unique<Player[]>(std::size_t(count));
    playerTotal = count;
    for (std::int32_t j = 0; j < count; ++j) {
        players[j].Setup(*this, static_cast<std::int8_t>(j + 1));
        players[j].isComputer = settings.playerKinds[std::size_t(j)];
        players[j].level = settings.computerLevel;
    }
    currentPlayer = &players[0];
    active = 1;
}

bool CGame::OnCellClicked(CellPos square)
{
    if (active == 0 || currentPlayer == nullptr || currentPlayer->isComputer != 0)
        return false;
    std::uint8_t code = board.Get(square.x, square.y);
    if (code == static_cast<std::uint8_t>(currentNumber)) {
        SelectPiece(square);
        return true;
    }
    if (hasSelection == 0 || code != CELL_EMPTY)
        return false;
    if (moves.IndexOf(square) < 0)
        return false;
    HideHints();
    currentPlayer->MovePiece(square, selectedPos);
    hasSelection = 0;
    return true;
}

void CGame::SelectPiece(CellPos square)
{
    if (hasSelection == 1) {
        HideHints();
        moves.nodes.Clear();
        ShowCell(selectedPos, KIND_PIECE, currentNumber, 0);
    }
    ShowCell(square, KIND_SELECTED, currentNumber, 0);
    selectedPos = square;
    hasSelection = 1;
    board.GenerateMoves(selectedPos, moves, settings.diagonalMoves);
    ShowHints();
}

void CGame::ShowHints()
{
    if (settings.showHints == 0)
        return;
    const MoveNode* node = moves.nodes.head;
    for (std::int32_t i = 0; i < moves.nodes.count; ++i, node = node->next)
        ShowCell({node->x, node->y}, KIND_HINT, currentNumber, 0);
}

void CGame::HideHints()
{
    const MoveNode* node = moves.nodes.head;
    for (std::int32_t i = 0; i < moves.nodes.count; ++i, node = node->next)
        ShowCell({node->x, node->y}, KIND_EMPTY, currentNumber, 0);
}

void CGame::CompleteMove(CellPos to, CellPos from)
{
    if (active == 0)
        return;
    if (settings.showPath != 0) {
        // A computer move comes without a selection: list its piece's moves now.
        if (moves.nodes.count == 0)
            board.GenerateMoves(from, moves, settings.diagonalMoves);
        AnimatePath(to);
    } else {
        ShowCell(from, KIND_EMPTY, currentNumber, 0);
        ShowCell(to, KIND_PIECE, currentNumber, 0);
    }
    moves.nodes.Clear();
    board.ApplyMove(to, from);
    NextTurn();
}

void CGame::AnimatePath(CellPos to)
{
    Path path;
    if (!BuildPath(board, moves, to, path))
        return;
    // The path runs from the destination (head) back to the origin (tail).
    std::int32_t delay = 0;
    for (std::int32_t k = path.count - 1; k >= 1; --k) {
        const MoveNode* node = path.At(k);
        ShowCell({node->x, node->y}, KIND_SELECTED, currentNumber, delay);
        delay += PATH_DELAY_STEP;
        ShowCell({node->x, node->y}, KIND_EMPTY, currentNumber, delay);
    }
    ShowCell(to, KIND_PIECE, currentNumber, delay);
}

void CGame::NextTurn()
{
    if (currentPlayer == nullptr)
        return;
    if (currentPlayer->HasWon()) {
        std::string text = FormatString(IDS_WINNER, currentNumber);
        ShowStatus(0, text);
        ShowMessageBox(text, WIN_CAPTION, MessageIcon::None);
        active = 0;
        return;
    }
    std::int32_t next = currentNumber + 1;
    if (next > playerTotal)
        next = 1;
    currentNumber = static_cast<std::int8_t>(next);
    currentPlayer = &players[next - 1];
    ShowStatus(0, FormatString(IDS_TURN, next));
}

void CGame::ApplyPlayerKinds(const std::array<std::int32_t, 4>& kinds)
{
    if (currentPlayer != nullptr && currentPlayer->isComputer != kinds[std::size_t(currentNumber - 1)]) {
        if (hasSelection == 1)
            ShowCell(selectedPos, KIND_PIECE, currentNumber, 0);
        HideHints();
        moves.nodes.Clear();
        hasSelection = 0;
    }
    settings.playerKinds = kinds;
    for (std::int32_t j = 0; j < playerTotal; ++j)
        players[j].isComputer = kinds[std::size_t(j)];
}

std::int32_t CGame::ToggleHints()
{
    settings.showHints = 1 - settings.showHints;
    if (settings.showHints == 0)
        HideHints();
    else
        ShowHints();
    return settings.showHints;
}
