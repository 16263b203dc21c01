#pragma once

#include "drawrequest.h"
#include "engine/cellgrid.h"
#include "resources/imageids.h"

#include <QColor>
#include <QImage>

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
    static constexpr std::array<int, 5> SkinBitmapIds = ImageIds::SKINS;
    static constexpr std::int32_t NO_SKIN = -1;
    // Cells keep this size until a sheet loads, so nothing ever divides by zero.
    static constexpr std::int32_t DEFAULT_CELL_SIZE = 32;

    std::int32_t cellWidth = DEFAULT_CELL_SIZE;  // logical pixels
    std::int32_t cellHeight = DEFAULT_CELL_SIZE;
    std::int32_t skinIndex = NO_SKIN;  // the skin last asked for

    // The window that the sheet draws for: its pixel ratio picks the sheet's
    // resolution, and Draw marks the changed cell in it for repaint.
    void SetOwner(QWidget* window);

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
    QImage sheet;  // the picture, with the neutral row below it
    QWidget* owner = nullptr;
    int scale = 1;
    std::int32_t neutralRow = SKIN_ROWS;
    std::array<QColor, SKIN_ROWS> pieceColours{};
};
