/*
 * Runs a game from its setup to its end and reports what can be seen through virtual hooks. A
 * click selects a piece or asks the current player to move it; CompleteMove puts a move on the
 * board, records it and calls NextTurn, which ends the game or passes the turn. Undo, Redo and
 * GoToMove shift pieces by the history's records instead. The listed moves belong to one position,
 * so the selection is dropped before that position changes, and the standing, marks and commands
 * are worked out again after it.
 */
#include "cgame.h"

#include "platform/messagebox.h"
#include "platform/stringtable.h"
#include "platform/translation.h"

#include <algorithm>

namespace {

constexpr std::int32_t DEFAULT_SIZE = 2;
constexpr const char* TEXT_SCOPE = "CGame";
// The macro only marks the literal for the translation tools; the lookup happens when the message
// is shown.
constexpr const char* WIN_CAPTION = QT_TRANSLATE_NOOP("CGame", "Поздравление");

}  // namespace

CGame::CGame()
{
    ResizeGrids(DEFAULT_SIZE, DEFAULT_SIZE);
}

void CGame::ShowCell(CellPos, std::int32_t, std::int32_t, std::int32_t) {}

void CGame::ShowStatus(std::int32_t, std::string_view) {}

void CGame::OnMovePlayed(const MoveRecord&) {}

void CGame::OnGameOver(const GameStanding&) {}

void CGame::ShowMarks(const BoardMarks&) {}

void CGame::ShowCommands(bool, bool, bool) {}

void CGame::ShowWinMessage(std::string_view text)
{
    ShowMessageBox(text, Translate(TEXT_SCOPE, WIN_CAPTION), MessageIcon::None);
}

// The three grids share one size, since UpdateMarks reads the target layout at the board's
// coordinates. What they held is lost: every square becomes CELL_NONE.
void CGame::ResizeGrids(std::int32_t width, std::int32_t height)
{
    board.Resize(width, height);
    startLayout.Resize(width, height);
    targetLayout.Resize(width, height);
}

void CGame::NewGame()
{
    OnPositionChanging();
    board.Assign(startLayout);
    board.diagonal = settings.diagonalMoves;
    // currentPlayer points into this array, so it must be cleared or set again whenever the array
    // is replaced.
    players.reset();
    playerTotal = 0;
    currentPlayer = nullptr;
    moves.nodes.Clear();
    currentNumber = 1;
    hasSelection = 0;
    active = 0;
    suggestedFor = 0;
    history.Clear(random);
    // A settings block no map could give leaves the game without players and inactive.
    std::int32_t count = settings.playerCount;
    if (count >= 1 && count <= MAX_PLAYERS) {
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
    // Stand reads currentPlayer and active, so it waits until both are settled.
    Stand();
    UpdateMarks();
    UpdateCommands();
}

void CGame::TakeGame(CGame& staged)
{
    OnPositionChanging();
    // Must come before the grids and the turn change: it redraws the selected piece at its old
    // square for the old player.
    DropSelection();
    ResizeGrids(staged.board.width, staged.board.height);
    board.Assign(staged.board);
    startLayout.Assign(staged.startLayout);
    targetLayout.Assign(staged.targetLayout);
    // The settings are copied one by one so that the display options stay this game's own.
    settings.mapName = staged.settings.mapName;
    settings.mapPath = staged.settings.mapPath;
    settings.playerCount = staged.settings.playerCount;
    settings.piecesPerPlayer = staged.settings.piecesPerPlayer;
    settings.diagonalMoves = staged.settings.diagonalMoves;
    playerTotal = staged.playerTotal;
    std::copy_n(staged.settings.playerKinds.begin(), playerTotal, settings.playerKinds.begin());
    players = std::make_unique<Player[]>(std::size_t(playerTotal));
    for (std::int32_t j = 0; j < playerTotal; ++j) {
        Player& player = players[j];
        const Player& from = staged.players[j];
        // A player is set up with the game it belongs to, so each is set up anew for this one and
        // then takes over the staged player's state.
        player.Setup(*this, from.number);
        // The order of the pieces is the order the computer tries them in.
        for (std::int32_t i = 0; i < player.pieces.length; ++i)
            player.pieces[i] = from.pieces[i];
        player.isComputer = from.isComputer;
        player.level = from.level;
    }
    // Points currentPlayer into the new array, so the staged game must have at least one player.
    Turn(staged.currentNumber);
    active = staged.active;
    suggestedFor = 0;
    // The staged tie-breaks are taken over except for their source, which stays this game's.
    const GameRandom::Source source = random.source;
    random = staged.random;
    random.source = source;
    history = std::move(staged.history);
    Stand();
    UpdateMarks();
    const bool won = standing.end == GameStanding::End::WON;
    // A stuck game gets the turn text too; only a win has its own.
    ShowStatus(0, FormatString(won ? IDS_WINNER : IDS_TURN, currentNumber));
    UpdateCommands();
}

// Returns true when the click selected a piece or made a move. Even a click that does neither
// takes the suggestion away.
bool CGame::OnCellClicked(CellPos square)
{
    ClearSuggestion();
    if (active == 0 || currentPlayer == nullptr || currentPlayer->isComputer != 0)
        return false;
    // A click outside the board reads CELL_NONE, which matches neither a player's number nor an
    // empty square, so it ends in false.
    std::uint8_t code = board.Get(square.x, square.y);
    if (code == static_cast<std::uint8_t>(currentNumber)) {
        SelectPiece(square);
        return true;
    }
    if (hasSelection == 0 || code != CELL_EMPTY)
        return false;
    if (moves.IndexOf(square) < 0)
        return false;
    // The hints are found through the move list, which CompleteMove empties, so they have to go
    // first.
    HideHints();
    currentPlayer->MovePiece(square, selectedPos);
    hasSelection = 0;
    return true;
}

void CGame::SelectPiece(CellPos square)
{
    if (hasSelection == 1) {
        // The list still holds the former piece's moves here, so its hints can be taken off before
        // it is filled again.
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
    for (const MoveNode& node : moves.nodes)
        ShowCell({node.x, node.y}, KIND_HINT, currentNumber, 0);
}

void CGame::HideHints()
{
    // Goes ahead whatever showHints says, as ToggleHints calls it with the setting already off.
    // The listed squares are empty on the board, so drawing them empty is right even if they
    // showed no hint.
    for (const MoveNode& node : moves.nodes)
        ShowCell({node.x, node.y}, KIND_EMPTY, currentNumber, 0);
}

void CGame::CompleteMove(CellPos to, CellPos from)
{
    if (active == 0)
        return;
    if (settings.showPath != 0) {
        // A computer move comes without a selection: list its piece's moves now.
        if (moves.nodes.count == 0)
            board.GenerateMoves(from, moves, settings.diagonalMoves);
        // The path is built while the board still holds the position before the move.
        AnimatePath(to);
    } else {
        ShowCell(from, KIND_EMPTY, currentNumber, 0);
        ShowCell(to, KIND_PIECE, currentNumber, 0);
    }
    moves.nodes.Clear();
    // Changes the grid alone, not the mover's list of pieces.
    board.ApplyMove(to, from);
    // Recorded before the turn passes, while currentNumber and currentPlayer are still the
    // mover's, and before UpdateMarks, which reads the last move from the history.
    history.Add({from, to, random.Where(), currentNumber, currentPlayer->isComputer == 0});
    suggestedFor = 0;
    UpdateMarks();
    NextTurn(&history.Moves()[history.Played() - 1]);
    OnMovesChanged();
}

void CGame::AnimatePath(CellPos to)
{
    Path path;
    if (!BuildPath(board, moves, to, path))
        return;
    // The path runs from the destination (head) back to the origin (tail).
    std::int32_t delay = 0;
    // With three nodes and a step of 2, the origin lights up at 0 and empties at 2, the middle
    // square lights up at 2 and empties at 4, and the piece appears on its destination at 4.
    for (std::int32_t k = path.count - 1; k >= 1; --k) {
        const MoveNode* node = path.At(k);
        ShowCell({node->x, node->y}, KIND_SELECTED, currentNumber, delay);
        delay += PATH_DELAY_STEP;
        ShowCell({node->x, node->y}, KIND_EMPTY, currentNumber, delay);
    }
    ShowCell(to, KIND_PIECE, currentNumber, delay);
}

void CGame::NextTurn(const MoveRecord* played)
{
    if (currentPlayer == nullptr)
        return;
    // Asked before the turn passes, so only the player who has just moved can win.
    if (currentPlayer->HasWon()) {
        // The winner keeps the turn; the game stops taking moves once its message is seen.
        standing = {GameStanding::End::WON, currentNumber};
        std::string text = FormatString(IDS_WINNER, currentNumber);
        ShowStatus(0, text);
        if (played != nullptr)
            OnMovePlayed(*played);
        OnGameOver(standing);
        ShowWinMessage(text);
        active = 0;
        UpdateCommands();
        return;
    }
    std::int32_t next = currentNumber + 1;
    // With three players, 3 is followed by 4, which wraps to 1.
    if (next > playerTotal)
        next = 1;
    Turn(static_cast<std::int8_t>(next));
    Stand();
    ShowStatus(0, FormatString(IDS_TURN, next));
    if (played != nullptr)
        OnMovePlayed(*played);
    // Here the player now to move is stuck. The game stays active, unlike after a win.
    if (standing.Over())
        OnGameOver(standing);
    UpdateCommands();
}

void CGame::Turn(std::int8_t number)
{
    // The number counts from 1 and the array from 0: player 2 is players[1]. Both fields change
    // together here, as other code takes them to name the same player.
    currentNumber = number;
    currentPlayer = &players[number - 1];
}

void CGame::Stand()
{
    standing = {};
    if (currentPlayer == nullptr)
        return;
    // A player whose start is its target has not won: only a move wins, and it ends the play.
    if (active == 0) {
        // The winner keeps the turn, so a finished game that was taken over finds its winner again
        // by looking at the player to move.
        if (currentPlayer->HasWon())
            standing = {GameStanding::End::WON, currentNumber};
    } else if (!CanMove()) {
        standing = {GameStanding::End::STUCK, currentNumber};
    }
}

void CGame::ApplyPlayerKinds(const std::array<std::int32_t, 4>& kinds)
{
    OnPositionChanging();
    // The selection survives unless the player to move changes kind.
    if (currentPlayer != nullptr && currentPlayer->isComputer != kinds[std::size_t(currentNumber - 1)])
        DropSelection();
    bool changed = false;
    // Starts from the new kinds, so seats beyond playerTotal count as unchanged.
    std::array<std::int32_t, 4> before = kinds;
    for (std::int32_t j = 0; j < playerTotal; ++j) {
        before[std::size_t(j)] = players[j].isComputer;
        changed = changed || players[j].isComputer != kinds[std::size_t(j)];
    }
    // All four kinds are kept, also those without a player now, since the next new game reads them
    // from here.
    settings.playerKinds = kinds;
    for (std::int32_t j = 0; j < playerTotal; ++j)
        players[j].isComputer = kinds[std::size_t(j)];
    // Taking back moves goes by who made them, so new players close the moves made so far.
    if (changed) {
        history.ChangeSeats(before);
        suggestedFor = 0;
        UpdateMarks();
    }
    UpdateCommands();
}

void CGame::DropSelection()
{
    if (hasSelection == 1)
        ShowCell(selectedPos, KIND_PIECE, currentNumber, 0);
    HideHints();
    moves.nodes.Clear();
    hasSelection = 0;
}

std::int32_t CGame::ToggleHints()
{
    // Flips between 0 and 1, so the setting must hold no other value. It changes before the call
    // below because ShowHints does nothing while it is 0.
    settings.showHints = 1 - settings.showHints;
    if (settings.showHints == 0)
        HideHints();
    else
        ShowHints();
    return settings.showHints;
}

std::int32_t CGame::ToggleLastMove()
{
    settings.showLastMove = 1 - settings.showLastMove;
    UpdateMarks();
    return settings.showLastMove;
}

std::int32_t CGame::ToggleTargets()
{
    settings.showTargets = 1 - settings.showTargets;
    UpdateMarks();
    return settings.showTargets;
}

bool CGame::CanUndo() const
{
    // Does not ask whether the game is active, so a finished game can be taken back too.
    return currentPlayer != nullptr && history.CanUndo();
}

bool CGame::CanRedo() const
{
    return currentPlayer != nullptr && history.CanRedo();
}

bool CGame::CanHint() const
{
    return active == 1 && currentPlayer != nullptr && currentPlayer->isComputer == 0;
}

bool CGame::CanMove()
{
    if (currentPlayer == nullptr)
        return false;
    // A list of its own leaves the selected piece's moves alone. The method cannot be const,
    // because GenerateMoves marks the board while it searches.
    MoveList list;
    for (std::int32_t i = 0; i < currentPlayer->pieces.length; ++i) {
        board.GenerateMoves({currentPlayer->pieces[i].x, currentPlayer->pieces[i].y}, list, settings.diagonalMoves);
        if (list.nodes.count > 0)
            return true;
    }
    return false;
}

bool CGame::Undo()
{
    if (!CanUndo())
        return false;
    OnPositionChanging();
    DropSelection();
    suggestedFor = 0;
    const MoveRecord* record = nullptr;
    // If player 1 is human and computers 2 and 3 have answered, three moves come back and the loop
    // stops at player 1's. CanUndo has made sure that there is a human move to stop at.
    do {
        record = history.TakeBack();
        Player& mover = players[record->mover - 1];
        // The piece is looked up by the square it stands on now, and its slot in the list is kept
        // while its square changes.
        mover.ShiftPiece({record->from.x, record->from.y, mover.PieceAt(record->to)});
        ShowCell(record->to, KIND_EMPTY, record->mover, 0);
        ShowCell(record->from, KIND_PIECE, record->mover, 0);
    } while (!record->byHuman);
    history.RestoreRandom(random);
    Turn(record->mover);
    // The move taken back may have won and ended the game. Stand needs this and the turn set
    // first.
    active = 1;
    Stand();
    ShowStatus(0, FormatString(IDS_TURN, currentNumber));
    UpdateMarks();
    UpdateCommands();
    OnMovesChanged();
    return true;
}

bool CGame::Redo()
{
    if (!CanRedo())
        return false;
    OnPositionChanging();
    DropSelection();
    suggestedFor = 0;
    // Plays one move, then the computer moves recorded after it, until a human move is next, the
    // records run out or a win ends the game.
    do {
        const MoveRecord& record = *history.PlayAgain();
        Turn(record.mover);
        currentPlayer->ShiftPiece({record.to.x, record.to.y, currentPlayer->PieceAt(record.from)});
        ShowCell(record.from, KIND_EMPTY, currentNumber, 0);
        ShowCell(record.to, KIND_PIECE, currentNumber, 0);
        random.MoveTo(record.after);
        UpdateMarks();
        // Passes no record, so OnMovePlayed is not called for a move played again, while a win is
        // announced as usual.
        NextTurn();
    } while (active == 1 && history.CanRedo() && !history.NextToPlayAgain()->byHuman);
    OnMovesChanged();
    return true;
}

bool CGame::GoToMove(std::size_t played)
{
    if (currentPlayer == nullptr || played > history.Moves().size() || played == history.Played())
        return false;
    OnPositionChanging();
    DropSelection();
    suggestedFor = 0;
    // Moves made before the players last changed cannot be taken back.
    while (history.Played() > played) {
        const MoveRecord* record = history.TakeBack();
        if (record == nullptr)
            break;
        Player& mover = players[record->mover - 1];
        mover.ShiftPiece({record->from.x, record->from.y, mover.PieceAt(record->to)});
        ShowCell(record->to, KIND_EMPTY, record->mover, 0);
        ShowCell(record->from, KIND_PIECE, record->mover, 0);
    }
    // Does not run if the loop above stopped early, for then more moves than asked for are still
    // on the board.
    while (history.Played() < played) {
        const MoveRecord& record = *history.PlayAgain();
        Player& mover = players[record.mover - 1];
        mover.ShiftPiece({record.to.x, record.to.y, mover.PieceAt(record.from)});
        ShowCell(record.from, KIND_EMPTY, record.mover, 0);
        ShowCell(record.to, KIND_PIECE, record.mover, 0);
    }
    history.RestoreRandom(random);
    UpdateMarks();
    // The position left behind may have been a won one; if the new one is won too, NextTurn ends
    // the game again.
    active = 1;
    // Without a last mover to pass the turn on from, player 1 begins.
    if (history.Played() == 0) {
        Turn(1);
        Stand();
        ShowStatus(0, FormatString(IDS_TURN, currentNumber));
        UpdateCommands();
    } else {
        // The turn passes on from the last mover as it did when the move was made.
        Turn(history.Moves()[history.Played() - 1].mover);
        NextTurn();
    }
    OnMovesChanged();
    return true;
}

bool CGame::SuggestMove()
{
    if (!CanHint())
        return false;
    MoveSearch search;
    search.Init(*currentPlayer);
    search.random = &hintRandom;
    PieceSlot move;
    if (!search.ChooseMove(move))
        return false;
    // The search answers with a slot in the piece list and a destination; the slot gives the
    // square to select.
    const PieceSlot& piece = currentPlayer->pieces[move.index];
    // Selecting also lists the piece's moves, which a click on the marked square is checked
    // against.
    SelectPiece({piece.x, piece.y});
    suggestedTo = {move.x, move.y};
    suggestedFor = currentNumber;
    UpdateMarks();
    return true;
}

bool CGame::CancelSelection()
{
    if (hasSelection == 0)
        return false;
    ClearSuggestion();
    DropSelection();
    return true;
}

void CGame::ClearSuggestion()
{
    // Spares a click the work of rebuilding the marks when no suggestion shows.
    if (suggestedFor == 0)
        return;
    suggestedFor = 0;
    UpdateMarks();
}

// Rebuilds every mark from the board, history, settings and suggestion, so it must be called after
// any of them changes.
void CGame::UpdateMarks()
{
    marks.Reset(board.width, board.height);
    const MoveRecord* last = history.LastPlayed();
    if (settings.showLastMove != 0 && last != nullptr) {
        marks.At(last->from).lastMove = static_cast<std::uint8_t>(last->mover);
        marks.At(last->to).lastMove = static_cast<std::uint8_t>(last->mover);
    }
    if (settings.showTargets != 0) {
        for (std::int32_t y = 0; y < board.height; ++y) {
            for (std::int32_t x = 0; x < board.width; ++x) {
                const std::uint8_t owner = targetLayout.Get(x, y);
                // Targets of numbers not in play get no mark: with two players, a 3 in the layout
                // is passed over. A square counts as unfilled also when another player's piece
                // stands on it.
                if (owner >= 1 && owner <= playerTotal && board.Get(x, y) != owner)
                    marks.At({x, y}).target = owner;
            }
        }
    }
    if (suggestedFor != 0)
        marks.At(suggestedTo).hint = static_cast<std::uint8_t>(suggestedFor);
    ShowMarks(marks);
}

void CGame::UpdateCommands()
{
    ShowCommands(CanUndo(), CanRedo(), CanHint());
}
