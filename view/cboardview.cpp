/*
 * Joins the game to a Qt widget: clicks and keys become presses on squares, and the game's changes
 * reach the screen through ShowCell. Draw requests paint a back buffer, at once or after a
 * countdown in drawQueue, and OnPaint copies the buffer to the window and lays the cursor over it.
 * The ticker drives the queue, the sounds and the computer's turns, which wait until the queue is
 * empty. Text to be spoken gathers in toSay until the event loop runs again. Loading a map or a
 * skin drops what is still queued, sounding or being searched.
 */
#include "cboardview.h"

#include "boardaccessible.h"
#include "narration.h"

#include "platform/commandhost.h"
#include "platform/effectsounds.h"
#include "platform/statusbarhost.h"
#include "session/backgroundsearch.h"
#include "session/gamerecord.h"
#include "viewlog.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QShortcut>

#include <cmath>
#include <string>

CBoardView::CBoardView()
    : sounds([] { return std::make_unique<EffectSounds>(); }), turns(std::make_unique<BackgroundSearch>())
{
    // Every pixel comes from the back buffer: nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Qt numbers its timers and widgets itself; the game's ids name them.
    ticker.setObjectName(QString::number(TIMER_ID));
    // Draw delays are counted in ticks, so a coarse timer's drift would show in the pace of the
    // moves.
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(TICK_MS);
    // Through the event queue: Qt never re-enters a timer's own handler, and the
    // winner's box opened inside a tick must go on receiving ticks.
    connect(&ticker, &QTimer::timeout, this, &CBoardView::OnTimer, Qt::QueuedConnection);
    setFocusPolicy(Qt::StrongFocus);
    // With a zero interval it fires once control is back in the event loop, and starting it again
    // while it waits adds no second shot. Many changes in one go thus cost a single refresh.
    announcer.setSingleShot(true);
    announcer.setInterval(0);
    connect(&announcer, &QTimer::timeout, this, [this] {
        if (QAccessible::isActive())
            if (auto* table = dynamic_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(this)))
                table->Refresh();
        // Emptied before anything is spoken, so text added meanwhile waits for the next round and
        // leaves the list being walked alone. Without a speaker the text is dropped.
        const QStringList said = std::exchange(toSay, {});
        if (speaker != nullptr)
            for (const QString& text : said)
                speaker->Say(text);
    });
    // Shortcuts rather than keys, so that they work under any keyboard layout.
    const auto addKey = [this](Qt::Key key, auto tell) {
        auto* shortcut = new QShortcut(QKeySequence(key), this, this, tell);
        // The key works only while the board itself has the focus.
        shortcut->setContext(Qt::WidgetShortcut);
    };
    addKey(
        SITUATION_KEY, [this] { Say(Narration::Situation(*this)); });
    addKey(BOARD_KEY, [this] { Say(Narration::Board(*this)); });
}

bool CBoardView::Create(int x, int y, QWidget* parent)
{
    // Refused before the widget is touched, as a board without storage cannot be drawn.
    if (!board.HasStorage())
        return false;
    left = x;
    top = y;
    setParent(parent);
    setObjectName(QString::number(CONTROL_ID));
    // A provisional size: SetSkin below ends in ResizeToBoard, which sets the real one.
    setGeometry(left, top, CREATED_SIZE, CREATED_SIZE);
    show();
    sprites.SetOwner(this);
    SetSkin(ImageIds::DEFAULT_SKIN);
    // Started last, so that the first tick finds a skin and a back buffer.
    ticker.start();
    return true;
}

bool CBoardView::LoadMap(std::string_view path)
{
    OnPositionChanging();
    active = 0;
    const bool loaded = CGame::LoadMap(path);
    // The length goes along with the path because a string_view need not end in a null.
    qCDebug(lcView, "map %.*s %s%s", int(path.size()), path.data(), loaded ? "loaded" : "refused: ", loadError.c_str());
    if (!loaded)
        CGame::LoadMap(settings.mapPath);
    ResizeToBoard();
    // A refused load changes nothing, so even with the previous file gone the
    // game still holds the last map that loaded. Only a game that never loaded
    // one has grids that do not match its counts: that board is shown, not played.
    if (ValidateMap())
        NewGame();
    // Tells of the map asked for: still false when the previous one was taken up again and a new
    // game begun on it.
    return loaded;
}

void CBoardView::PlayMap(const GameMap& map)
{
    OnPositionChanging();
    active = 0;
    TakeMap(map, std::string(settings.mapPath));
    ResizeToBoard();
    NewGame();
}

void CBoardView::NewGame()
{
    CGame::NewGame();
    RedrawAll();
}

void CBoardView::OnPositionChanging()
{
    heldMoves.clear();
    sounds.Drop();
    if (turns.Thinking())
        qCDebug(lcView, "search cancelled: the position changes");
    turns.Forget();
    // What waits in the queue is the undrawn rest of earlier changes. RedrawAll paints the squares
    // from the board itself, so none is left half drawn.
    if (drawQueue.count > 0) {
        drawQueue.Clear();
        RedrawAll();
    }
}

void CBoardView::SetSkin(int index)
{
    // The queue's drawings are dropped with the skin; a move arriving now would be drawn half.
    turns.Cancel();
    drawQueue.Clear();
    sounds.Drop();
    sprites.LoadSkin(index);
    // The new skin may have cells of another size, and its sprites must replace those already in
    // the back buffer.
    ResizeToBoard();
}

void CBoardView::SetZoom(int percent)
{
    sprites.SetZoom(percent);
    // Loading the current skin again brings in the sprites at the new zoom and resizes the board.
    SetSkin(sprites.skinIndex);
}

void CBoardView::SetComputerLevel(std::int32_t level)
{
    // A search begun at the old level must not answer; a later tick asks the computer again at the
    // new one.
    turns.Cancel();
    settings.computerLevel = level;
    for (std::int32_t j = 0; j < playerTotal; ++j)
        players[j].level = level;
}

void CBoardView::RedrawAll()
{
    // A delay of 0 draws straight into the back buffer, past the queue. The selection comes after
    // the pieces, or its own square would be painted over it.
    for (std::int32_t y = 0; y < board.height; ++y)
        for (std::int32_t x = 0; x < board.width; ++x)
            ShowCell({x, y}, KIND_PIECE, static_cast<std::int8_t>(board.Get(x, y)), 0);
    if (hasSelection == 1) {
        ShowCell(selectedPos, KIND_SELECTED, currentNumber, 0);
        ShowHints();
    }
    update();
}

void CBoardView::ResizeToBoard()
{
    const int width = sprites.cellWidth * board.width;
    const int height = sprites.cellHeight * board.height;
    setGeometry(left, top, width, height);
    const int scale = sprites.Scale();
    // The widget is measured in logical pixels, the buffer in device pixels: 8 columns of 40 at
    // scale 2 make a widget 320 wide and a buffer 640 wide.
    backBuffer = QImage(width * scale, height * scale, QImage::Format_RGB32);
    backBuffer.setDevicePixelRatio(scale);
    backBuffer.fill(BACKGROUND);
    overlay.Resize(board.width, board.height);
    // A smaller board could leave the cursor outside, so it is brought in before anything is
    // drawn.
    cursor.Clamp(board.width, board.height);
    RedrawAll();
}

void CBoardView::ShowCell(CellPos square, std::int32_t kind, std::int32_t value, std::int32_t delay)
{
    DrawRequest request = sprites.Request(square, kind, value);
    const QRect place = SquareRect(square);
    request.x = place.x();
    request.y = place.y();
    SubmitDraw(request, delay);
    Announce();
}

void CBoardView::ShowStatus(std::int32_t pane, std::string_view text)
{
    // The window may be no StatusBarHost, as for a board placed elsewhere; the text is then
    // dropped.
    if (auto* host = dynamic_cast<StatusBarHost*>(window()))
        host->SetStatusText(pane, text);
}

void CBoardView::OnMovePlayed(const MoveRecord& move)
{
    sounds.Played(*this, move);
    // Put into words now, while the game stands as the move left it, though it may be spoken
    // several moves later.
    heldMoves << Narration::Move(*this, move);
    TellMoves();
}

void CBoardView::OnGameOver(const GameStanding& how)
{
    sounds.Over(*this, how);
    if (auto* host = dynamic_cast<CommandHost*>(window()))
        host->GameOver();
}

// A screen reader cuts a message off with the next one: the moves of the
// computers are said together, with the human's own before them, when a
// human is to move or the game ends. Without a human each move is said alone.
void CBoardView::TellMoves()
{
    const bool humanNext = currentPlayer->isComputer == 0;
    bool humanPlays = false;
    for (std::int32_t j = 0; j < playerTotal; ++j)
        humanPlays = humanPlays || players[j].isComputer == 0;
    const bool goesOn = !Standing().Over();
    // With one human and two computers, the human's move and the first computer's are held; after
    // the second computer's the human is next, and all three are said in one message with the
    // turn.
    if (goesOn && !humanNext && humanPlays)
        return;
    QStringList said = std::exchange(heldMoves, {});
    if (!goesOn || humanNext)
        said << Narration::Turn(*this);
    Say(said.join(QStringLiteral(". ")));
}

void CBoardView::Say(const QString& text)
{
    toSay << text;
    announcer.start();
}

bool CBoardView::ShowHint()
{
    if (!SuggestMove())
        return false;
    // The cursor goes to the piece the hint would move. For a mouse player without assistive
    // technology it stays hidden.
    PlaceCursor(selectedPos, cursor.shown || QAccessible::isActive());
    // The hint's destination is read back from the marks on the board.
    for (std::int32_t y = 0; y < marks.height; ++y)
        for (std::int32_t x = 0; x < marks.width; ++x)
            if (marks.At({x, y}).hint != 0)
                Say(Narration::Hint(selectedPos, {x, y}));
    return true;
}

void CBoardView::ShowMarks(const BoardMarks& shown)
{
    for (const DrawRequest& request : overlay.Change(shown))
        DrawNow(request);
    Announce();
}

void CBoardView::ShowCommands(bool canUndo, bool canRedo, bool canHint)
{
    if (auto* host = dynamic_cast<CommandHost*>(window()))
        host->SetMoveCommands(canUndo, canRedo, canHint);
}

void CBoardView::OnMovesChanged()
{
    if (auto* host = dynamic_cast<CommandHost*>(window()))
        host->MovesChanged();
}

QRect CBoardView::SquareRect(CellPos square) const
{
    return QRect(square.x * sprites.cellWidth, square.y * sprites.cellHeight, sprites.cellWidth, sprites.cellHeight);
}

CellPos CBoardView::SquareAt(QPoint point) const
{
    // Whole division: with cells 40 wide, x 79 is column 1 and x 80 column 2. The cell sizes must
    // not be zero.
    return {point.x() / sprites.cellWidth, point.y() / sprites.cellHeight};
}

std::string CBoardView::RecordText() const
{
    return WriteGameRecord(*this);
}

bool CBoardView::OpenRecordText(std::string_view text, std::string& why)
{
    // A refused record returns before the view's queue, sounds or size are touched; why then holds
    // the reason.
    if (!ReadGameRecord(text, *this, why))
        return false;
    turns.Recall(*this);
    // Queue and sounds belong to the game just replaced, and the record may have a board of
    // another size.
    drawQueue.Clear();
    sounds.Drop();
    ResizeToBoard();
    return true;
}

void CBoardView::SubmitDraw(const DrawRequest& request, std::int32_t delay)
{
    if (delay > 0)
        drawQueue.Append({request, delay});
    else
        DrawNow(request);
}

void CBoardView::TickDrawQueue()
{
    const std::int32_t waiting = drawQueue.count;
    // The tail serves as the entry before the head. After a removal previous stays where it is,
    // since the next entry now follows it directly.
    DrawEntry* previous = drawQueue.tail;
    DrawEntry* entry = drawQueue.head;
    for (std::int32_t i = 0; i < waiting; ++i) {
        // Read before the entry can be removed, when its link is no longer to be relied on.
        DrawEntry* following = entry->next;
        // A delay of 2 is counted down on two ticks and drawn on the third.
        if (entry->countdown > 0) {
            --entry->countdown;
            previous = entry;
        } else {
            DrawNow(entry->request);
            drawQueue.Remove(previous, entry);
        }
        entry = following;
    }
}

// The computer is asked before the queue advances, so when a tick draws the last waiting request,
// the computer moves on the next tick at the earliest.
void CBoardView::OnTimer()
{
    // A computer left without a move is not asked again: the game is over.
    if (computerMoveEnabled != 0 && drawQueue.count == 0 && TurnDriver::ComputerToMove(*this))
        ComputerMove();
    TickDrawQueue();
    sounds.Tick();
}

void CBoardView::ComputerMove()
{
    StrongSearch::Limits limits;
    limits.time = STRONG_TIME_CAP;
    // Ticks go on while a box opened by the move is up; with the flag at 0 they start no second
    // move.
    computerMoveEnabled = 0;
    const TurnDriver::Started started =
        turns.Move(*this, limits, [this](const StrongSearch::Result& result, const PositionStamp& searched) {
            TakeStrongMove(result, searched);
        });
    computerMoveEnabled = 1;
    // SEARCHING means no move has been played yet: the result comes later to the callback above,
    // which hands it to TakeStrongMove.
    if (started == TurnDriver::Started::SEARCHING)
        qCDebug(lcView, "strong search for player %d after %zu moves", currentNumber, history.Played());
}

// As a move started by a tick: a winner's box opened by it must not start another.
bool CBoardView::TakeStrongMove(const StrongSearch::Result& result, const PositionStamp& searched)
{
    // At 0 another move is just being played, and an answer arriving inside it is refused.
    if (computerMoveEnabled == 0 || result.cancelled)
        return false;
    if (searched != StampPosition(*this)) {
        qCDebug(lcView, "strong answer dropped: the game has left the position searched");
        return false;
    }
    qCDebug(lcView, "strong answer at depth %d after %lld positions", result.depth,
            static_cast<long long>(result.nodes));
    computerMoveEnabled = 0;
    const bool played = ApplyStrongMove(*this, result);
    computerMoveEnabled = 1;
    return played;
}

void CBoardView::OnLButtonDown(QPoint point)
{
    const CellPos square = SquareAt(point);
    // The rectangle counts squares, not pixels: on a board 8 wide, columns 0 to 7 are inside. A
    // click moves the cursor but does not reveal a hidden one.
    if (QRect(0, 0, board.width, board.height).contains(square.x, square.y))
        PlaceCursor(square, cursor.shown);
    Press(square);
}

// Press calls the offer without testing it, so a seat that is to move needs one that can be
// called.
void CBoardView::PlayAtTable(int seat, MoveOffer to)
{
    tableSeat = seat;
    offer = std::move(to);
}

void CBoardView::Press(CellPos square)
{
    if (AtTable()) {
        if (tableSeat == 0 || currentNumber != tableSeat)
            return;
        // At a table a move is not played here but offered. Other clicks, such as choosing a
        // piece, go on to the game below.
        if (hasSelection == 1 && board.Get(square.x, square.y) == CELL_EMPTY && moves.IndexOf(square) >= 0) {
            // Copied first, because the selection is dropped before the offer is made.
            const CellPos from = selectedPos;
            CancelSelection();
            offer(from, square);
            return;
        }
    }
    // A click that succeeds may have played a move or just selected a piece. An unchanged count of
    // moves tells the second case, as a played move has its sound and words from OnMovePlayed.
    const std::size_t played = history.Played();
    if (!OnCellClicked(square)) {
        sounds.Refused();
    } else if (history.Played() == played && hasSelection == 1) {
        sounds.Selected();
        Say(Narration::Selection(*this));
    }
}

// The first key shows the cursor; after that arrows move it, Space and Return
// act as a click on its square, and Escape drops the selection.
void CBoardView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // The keypad's arrows and Enter carry a modifier of their own, which must not count as one
    // held down.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool acts = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    const std::optional<CellPos> step = cursor.Step(key, board.width, board.height);
    // Escape is used up only when there was a selection to drop; otherwise it passes to QWidget
    // below.
    if (plain && key == Qt::Key_Escape && CancelSelection()) {
        Say(Narration::SelectionDropped());
        return;
    }
    if (!plain || (!acts && !step)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // While the cursor is hidden even Space or Return just shows it, on a piece that can be found
    // at once, and presses nothing.
    if (!cursor.shown)
        PlaceCursor(FirstPieceToMove(), true);
    else if (acts)
        Press(cursor.at);
    else
        PlaceCursor(*step, true);
}

void CBoardView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    Announce();
}

void CBoardView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    Announce();
}

void CBoardView::PlaceCursor(CellPos square, bool shown)
{
    // The cursor is painted over the window and is not in the back buffer, so repainting its old
    // square wipes it away.
    if (cursor.shown)
        update(SquareRect(cursor.at));
    cursor.at = square;
    cursor.shown = shown;
    if (cursor.shown)
        update(SquareRect(cursor.at));
    Announce();
}

CellPos CBoardView::FirstPieceToMove() const
{
    // Searches row by row from the top left. With no game active, or no piece of the player to
    // move, the cursor stays where it is.
    for (std::int32_t y = 0; y < board.height; ++y) {
        for (std::int32_t x = 0; x < board.width; ++x)
            if (active != 0 && board.Get(x, y) == static_cast<std::uint8_t>(currentNumber))
                return {x, y};
    }
    return cursor.at;
}

void CBoardView::Announce()
{
    if (QAccessible::isActive())
        announcer.start();
}

void CBoardView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Rounded, a click near a square's right or bottom edge would land on its neighbour.
        const QPointF position = event->position();
        OnLButtonDown(QPoint(static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y()))));
    }
    QWidget::mousePressEvent(event);
}

bool CBoardView::event(QEvent* event)
{
    // Sprites are wanted at scale 1 or 2, so going from a ratio of 1.5 to 2 reloads nothing.
    // Before the first skin there is nothing to reload.
    const int wanted = devicePixelRatioF() > 1 ? 2 : 1;
    if (event->type() == QEvent::ScreenChangeInternal && sprites.skinIndex != SpriteSheet::NO_SKIN &&
        wanted != sprites.Scale())
        SetSkin(sprites.skinIndex);
    return QWidget::event(event);
}

void CBoardView::paintEvent(QPaintEvent* event)
{
    OnPaint(event->rect());
}

void CBoardView::OnPaint(const QRect& dirty)
{
    const int scale = qRound(backBuffer.devicePixelRatio());
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // The source rectangle is in the buffer's device pixels: at scale 2, an area 30 by 40 at (10,
    // 20) is copied from 60 by 80 at (20, 40).
    painter.drawImage(dirty, backBuffer, QRect(dirty.topLeft() * scale, dirty.size() * scale));
    if (cursor.shown)
        MarkOverlay::PaintCursor(painter, SquareRect(cursor.at));
}

void CBoardView::DrawNow(const DrawRequest& request)
{
    QPainter painter(&backBuffer);
    sprites.Draw(painter, request, true);
    // ShowCell put the square's top left corner into the request, so the division gives back that
    // same square. The overlay paints after the sprite, which would otherwise cover its marks.
    const CellPos square = SquareAt(QPoint(request.x, request.y));
    overlay.Paint(painter, request, square, SquareRect(square), sprites);
}
