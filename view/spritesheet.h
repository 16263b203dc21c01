#pragma once

#include "drawrequest.h"
#include "engine/cellgrid.h"
#include "resources/imageids.h"

#include <QColor>
#include <QImage>
#include <QSize>

#include <array>
#include <cstdint>

class QPainter;
class QPixmap;
class QWidget;

// One skin: a picture cut into a grid of equal cells, the columns being the
// display kinds and the rows the players. Cells are copied plainly onto a board.
class SpriteSheet {
public:
    static constexpr int SKIN_COLUMNS = 5;
    static constexpr int SKIN_ROWS = 4;
    static constexpr std::array<int, 6> SkinBitmapIds = ImageIds::SKINS;
    static constexpr std::int32_t NO_SKIN = -1;
    // Cells keep this size until a sheet loads, so nothing ever divides by zero.
    static constexpr std::int32_t DEFAULT_CELL_SIZE = 32;
    static constexpr int NORMAL_ZOOM = 100;  // per cent: the pictures' own size

    std::int32_t cellWidth = DEFAULT_CELL_SIZE;  // logical pixels, zoom included
    std::int32_t cellHeight = DEFAULT_CELL_SIZE;
    std::int32_t skinIndex = NO_SKIN;  // the skin last asked for

    // The window that the sheet draws for: its pixel ratio picks the sheet's
    // resolution, and Draw marks the changed cell in it for repaint.
    void SetOwner(QWidget* window);

    // The size the next sheet is shown at, in per cent of its pictures; a
    // whole factor of a picture copies its pixels, any other one is scaled
    // smoothly once, at the load.
    void SetZoom(int percent);
    int Zoom() const { return zoom; }
    // The cell of the sheet in use as it would be at another zoom.
    QSize CellAt(int percent) const;
    // Bytes held by the sheet's picture.
    qsizetype SheetBytes() const { return sheet.sizeInBytes(); }

    // An index outside the skins keeps the skin in use.
    bool LoadSkin(int index);
    bool LoadSheet(int imageId, int columns, int rows);
    // Takes a picture as the sheet; a failure keeps the sheet held so far.
    bool TakeSheet(const QPixmap& image, int columns, int rows);

    // The cell that shows `value` (a cell code or a player number) in the look
    // `kind` at `square`.
    DrawRequest Request(CellPos square, std::int32_t kind, std::int32_t value) const;
    void Draw(QPainter& target, const DrawRequest& request, bool invalidate) const;

    // Device pixels per logical pixel of the sheet: 2 for a double-size sheet.
    int Scale() const { return scale; }
    // The colour of a player's pieces in this skin, for marks drawn in it.
    QColor PieceColour(int player) const;

private:
    QPixmap Zoomed(const QImage& normal, int imageId, int columns, int rows, QSize cell, int ratio) const;

    QImage sheet;  // the picture, with the neutral row below it
    QWidget* owner = nullptr;
    int scale = 1;
    int zoom = NORMAL_ZOOM;
    QSize pictureCell{DEFAULT_CELL_SIZE, DEFAULT_CELL_SIZE};  // logical, before the zoom
    std::int32_t neutralRow = SKIN_ROWS;
    std::array<QColor, SKIN_ROWS> pieceColours{};
};
