/*
 * Draws a small board with a block of pieces in two opposite corners, reusing the tile and piece
 * painters of the skin sheets.
 */
#include "aboutpainter.h"

#include "sheetpainter.h"
#include "texturepainter.h"

#include <QPainter>

namespace {

constexpr int SQUARES = 8;
constexpr int CORNER = 3;
constexpr std::size_t BLUE_ROW = 0;
constexpr std::size_t RED_ROW = 1;

}  // namespace

QImage AboutPainter::Render(int scale) const
{
    // The violet skin, scaled down to the picture's squares.
    SkinStyle style = SkinStyle::All().front();
    // The style is a copy, so resizing its cell leaves the shared skin alone.
    style.cell = SIZE / SQUARES;
    const QImage tile = TexturePainter(style, scale).Tile(0);
    const SheetPainter pieces(style, scale);

    QImage image(SIZE * scale, SIZE * scale, QImage::Format_RGB32);
    // From here the painter works in logical pixels, so origins are not multiplied by scale.
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    for (int y = 0; y < SQUARES; ++y) {
        for (int x = 0; x < SQUARES; ++x) {
            const QPointF origin(x * style.cell, y * style.cell);
            painter.drawImage(origin, tile);
            // Squares 0 to 2 each way are blue, and 8 - 3 = 5 to 7 are red.
            if (x < CORNER && y < CORNER)
                pieces.Mark(painter, origin, SheetPainter::PIECE, style.players[BLUE_ROW]);
            else if (x >= SQUARES - CORNER && y >= SQUARES - CORNER)
                pieces.Mark(painter, origin, SheetPainter::PIECE, style.players[RED_ROW]);
        }
    }
    return image;
}
