#pragma once

#include "backgroundsearch.h"
#include "drawqueue.h"
#include "engine/cgame.h"
#include "markoverlay.h"
#include "spritesheet.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// 0 exactly while a computer move started by a tick runs: the ticks that reach
// any board view meanwhile (inside the winner's box) only play the queue on.
extern int g_computerMoveEnabled;

// A board on the screen, and the game played on it. Squares are drawn into a
// back buffer, delayed ones through the draw queue, which a 100 ms timer
// serves; the same timer lets computer players move. The simple computer
// moves inside the tick; the strong one thinks on a worker thread and its
// move is played when it comes back, unless the game changed meanwhile:
// whatever changes the game cancels the search first.
class CBoardView : public QWidget, public CGame {
public:
    static constexpr int TIMER_ID = 20023;
    static constexpr int TICK_MS = 100;
    static constexpr int CONTROL_ID = 101;
    static constexpr int CREATED_SIZE = 32;
    static constexpr int CREATED_SKIN = 1;
    static constexpr QRgb BACKGROUND = qRgb(128, 128, 128);
    // The strong computer's wall-time cap, for slow machines; its node budget decides elsewhere.
    static constexpr std::chrono::milliseconds STRONG_TIME_CAP{1000};

    SpriteSheet sprites;  // its skinIndex is the skin in use

    CBoardView();

    // Makes the view a visible child of `parent` at (x, y) and starts its timer.
    bool Create(int x, int y, QWidget* parent);
    // Loads a map, falling back to the last one that loaded; starts a new game.
    bool LoadMap(std::string_view path);
    void NewGame();
    void SetSkin(int index);
    // The strength of every computer player, from the next move on; a search under way is dropped.
    void SetComputerLevel(std::int32_t level);
    void ApplyPlayerKinds(const std::array<std::int32_t, 4>& kinds);
    void RedrawAll();
    void ResizeToBoard();

    void ShowCell(CellPos square, std::int32_t kind, std::int32_t value, std::int32_t delay) override;
    void ShowStatus(std::int32_t pane, std::string_view text) override;
    void ShowMarks(const BoardMarks& shown) override;
    void ShowCommands(bool canUndo, bool canRedo, bool canHint) override;
    // Taking back and playing again show the board at once: nothing waits in the queue.
    bool Undo();
    bool Redo();
    bool GoToMove(std::size_t played);
    // The game as a record, and a record read into the game: on a refusal the
    // game is left as it was and `why` names the fault.
    std::string RecordText() const;
    bool OpenRecordText(std::string_view text, std::string& why);
    // The strong computer's answer would be for the old position.
    void OnPositionChanging() override { thinker.Cancel(); }
    // True while the strong computer thinks.
    bool Thinking() const { return thinker.Running(); }
    // Stops the strong computer's thinking and drops its answer.
    void CancelThinking() { thinker.Cancel(); }

    void SubmitDraw(const DrawRequest& request, std::int32_t delay);
    void TickDrawQueue();
    void OnTimer();
    void OnLButtonDown(QPoint point);

    const QImage& BackBuffer() const { return backBuffer; }
    std::int32_t QueueLength() const { return drawQueue.count; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void OnPaint(const QRect& dirty);
    void DrawNow(const DrawRequest& request);
    void ComputerMove();
    void StartStrongMove();
    void TakeStrongMove(const StrongSearch::Result& result);

    QImage backBuffer;
    DrawQueue drawQueue;
    MarkOverlay overlay;
    int left = 0;
    int top = 0;
    QTimer ticker;
    BackgroundSearch thinker;  // last: it ends its worker before the game goes
};
