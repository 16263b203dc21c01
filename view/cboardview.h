#pragma once

#include "boardcursor.h"
#include "drawqueue.h"
#include "engine/cgame.h"
#include "markoverlay.h"
#include "session/gamesounds.h"
#include "session/turndriver.h"
#include "speaker.h"
#include "spritesheet.h"

#include <QImage>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// A board on the screen, and the game played on it. Squares are drawn into a
// back buffer, delayed ones through the draw queue, which a 100 ms timer
// serves; the same timer lets computer players move. The simple computer
// moves inside the tick; the strong one thinks on a worker thread and its
// move is played when it comes back, unless the game changed meanwhile:
// whatever changes the position cancels the search first (the game calls
// OnPositionChanging), and an answer for a position the game is no longer in
// is refused all the same.
class CBoardView : public QWidget, public CGame {
public:
    static constexpr int TIMER_ID = 20023;
    static constexpr int TICK_MS = 100;
    static constexpr int CONTROL_ID = 101;
    static constexpr int CREATED_SIZE = 32;
    static constexpr QRgb BACKGROUND = qRgb(128, 128, 128);
    // The strong computer's wall-time cap, for slow machines; its node budget decides elsewhere.
    static constexpr std::chrono::milliseconds STRONG_TIME_CAP{1000};

    SpriteSheet sprites;  // its skinIndex is the skin in use
    // The game's sounds, off until switched on; played by Qt Multimedia unless given another output.
    GameSounds sounds;

    CBoardView();

    // Makes the view a visible child of `parent` at (x, y) and starts its timer.
    bool Create(int x, int y, QWidget* parent);
    using CGame::LoadMap;
    // Loads a map, falling back to the last one that loaded; starts a new game.
    bool LoadMap(std::string_view path) override;
    // Starts a new game on a map that no file holds, which the loader would take;
    // the map path stays the last one loaded.
    void PlayMap(const GameMap& map);
    void NewGame() override;
    void SetSkin(int index);
    // Shows the board's squares at `percent` of their pictures' size, from now on.
    void SetZoom(int percent);
    // The strength of every computer player, from the next move on; a search under way is dropped.
    void SetComputerLevel(std::int32_t level);
    // Draws every square again as the game stands, with the selection and its hints.
    void RedrawAll();
    void ResizeToBoard();

    void ShowCell(CellPos square, std::int32_t kind, std::int32_t value, std::int32_t delay) override;
    void ShowStatus(std::int32_t pane, std::string_view text) override;
    void ShowMarks(const BoardMarks& shown) override;
    void ShowCommands(bool canUndo, bool canRedo, bool canHint) override;
    // A move sounds, and is said once the turn has passed, with those the computers made before it.
    void OnMovePlayed(const MoveRecord& move) override;
    // Sounds the end, and tells the window, which counts the game.
    void OnGameOver(const GameStanding& how) override;
    // Drops the search and the queue's drawings: the new position shows at once.
    void OnPositionChanging() override;
    // Tells the window, which keeps the game as it goes.
    void OnMovesChanged() override;
    // The game as a record, and a record read into the game: on a refusal the
    // game is left as it was and `why` names the fault.
    std::string RecordText() const;
    bool OpenRecordText(std::string_view text, std::string& why);
    // True while the strong computer thinks.
    bool Thinking() const { return turns.Thinking(); }
    // Stops the strong computer's thinking and drops its answer.
    void CancelThinking() { turns.Cancel(); }

    // Where a square is drawn, in the view's logical pixels, and the square a
    // pixel lies in: the one place that places squares, so that every drawing
    // and every click follows the skin and the zoom.
    QRect SquareRect(CellPos square) const;
    CellPos SquareAt(QPoint point) const;

    void SubmitDraw(const DrawRequest& request, std::int32_t delay);
    void TickDrawQueue();
    void OnTimer();
    void OnLButtonDown(QPoint point);
    // Plays the strong computer's answer, unless the game has left the position searched.
    bool TakeStrongMove(const StrongSearch::Result& result, const PositionStamp& searched);
    // 0 exactly while a computer move started by a tick runs: the ticks that
    // reach the view meanwhile (inside the winner's box) only play the queue on.
    int ComputerMoveEnabled() const { return computerMoveEnabled; }

    const BoardCursor& Cursor() const { return cursor; }

    // A table played on another machine: only `seat` is played here (0
    // watches), and its move is only offered, to be drawn when it comes back.
    using MoveOffer = std::function<void(CellPos from, CellPos to)>;
    void PlayAtTable(int seat, MoveOffer offer);
    void LeaveTable() { PlayAtTable(0, nullptr); }
    bool AtTable() const { return offer != nullptr; }

    // Where the board's messages for a screen reader go; nullptr: nowhere.
    void SetSpeaker(Speaker* to) { speaker = to; }
    // A message for the screen reader, said once the event that made it is
    // done and the board's own changes have been told.
    void Say(const QString& text);
    // Suggests a move as SuggestMove does, with the cursor on the piece.
    bool ShowHint();
    // The keys that read the game aloud: the turn and the last move, and the
    // whole board player by player.
    static constexpr Qt::Key SITUATION_KEY = Qt::Key_T;
    static constexpr Qt::Key BOARD_KEY = Qt::Key_B;

    const QImage& BackBuffer() const { return backBuffer; }
    std::int32_t QueueLength() const { return drawQueue.count; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // A move to a screen of another pixel ratio loads the sheet for it.
    bool event(QEvent* event) override;

private:
    void OnPaint(const QRect& dirty);
    void DrawNow(const DrawRequest& request);
    // The computer's move, through the turn driver: the strong one thinks on a worker.
    void ComputerMove();
    void PlaceCursor(CellPos square, bool shown);
    CellPos FirstPieceToMove() const;
    // Assistive technology hears of a change once the event that made it is done.
    void Announce();
    // A click on a square, by the mouse or the keys; a piece selected is said
    // and sounds, and so does a click that does nothing.
    void Press(CellPos square);
    // The moves made since a human last had the turn, said once a human has it or the game ends.
    void TellMoves();

    QImage backBuffer;
    DrawQueue drawQueue;
    MarkOverlay overlay;
    int left = 0;
    int top = 0;
    int computerMoveEnabled = 1;
    QTimer ticker;
    BoardCursor cursor;
    QTimer announcer;
    Speaker* speaker = nullptr;
    QStringList toSay;      // until the announcer's next run
    QStringList heldMoves;  // while computers play on
    int tableSeat = 0;
    MoveOffer offer;
    TurnDriver turns;  // last: it ends its worker before the game goes
};
