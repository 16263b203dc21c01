#pragma once

#include "engine/gamemap.h"
#include "spritesheet.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

// A map as a picture: its start or its target layout drawn square by square
// with a skin, as a board shows it, and no game behind it. It takes no keys;
// a click on it changes nothing.
class MapView : public QWidget {
public:
    SpriteSheet sprites;  // its skinIndex is the skin in use

    MapView();

    // Makes the view a visible child of `parent` with its top-left corner at (x, y).
    void Create(int x, int y, QWidget* parent);
    void SetSkin(int index);
    // Shows a map's start layout, sized to it at the view's place.
    void ShowMap(const GameMap& shown);
    // The target layout, or the start layout again.
    void ShowTarget(bool target);
    const GameMap& Map() const { return map; }
    const CellGrid& Shown() const { return showsTarget ? map.target : map.start; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // A move to a screen of another pixel ratio loads the sheet for it.
    bool event(QEvent* event) override;

private:
    void Fit();
    void Redraw();

    GameMap map;
    bool showsTarget = false;
    QPoint place;
    QImage picture;
};
