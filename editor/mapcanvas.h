#pragma once

#include "engine/gamemap.h"
#include "view/boardcursor.h"
#include "view/speaker.h"
#include "view/spritesheet.h"

#include <QWidget>

#include <functional>

// The map being drawn, square by square as a board shows its start layout,
// each target square framed in its player's colour. A click or a drag paints
// the squares under the mouse; the arrows move the board's cursor and Space
// or Return paints the square under it.
class MapCanvas : public QWidget {
public:
    // A square to paint, and whether it begins a new stroke (a press or a key)
    // or goes on with the one under way (a drag).
    using PaintHandler = std::function<void(CellPos square, bool newStroke)>;

    SpriteSheet sprites;

    explicit MapCanvas(PaintHandler onPaint);

    // Makes the canvas a child of `parent`, drawn with the board's default skin.
    void Create(QWidget* parent);
    void ShowMap(const GameMap& shown);
    const GameMap& Map() const { return map; }
    void SetZoom(int percent);

    const BoardCursor& Cursor() const { return cursor; }
    QRect SquareRect(CellPos square) const;
    CellPos SquareAt(QPoint point) const;
    // What stands on a square, as a screen reader says it.
    QString SquareText(CellPos square) const;
    // Where a square painted by keys is said, as the board says its moves.
    void SetSpeaker(Speaker* to) { speaker = to; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Fit();
    void PlaceCursor(CellPos square);
    void PaintAt(QPoint point, bool newStroke);
    // Tells a screen reader that the cells or the cursor changed.
    void Announce();

    PaintHandler onPaint;
    Speaker* speaker = nullptr;
    GameMap map;
    BoardCursor cursor;
    CellPos lastPainted{-1, -1};
};
