/*
 * Renders a fixed sample board in every skin and lays the results out in two rows, normal sheets
 * above and dense ones below. Each character of the sample picks a sprite cell, which is copied
 * from the skin's sheet to the matching square. All boards are built before the final image,
 * because its size depends on theirs.
 */
#include "contactsheet.h"

#include "sheetpainter.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace {

// '#' wall, '.' empty square, digits a player's piece, 'S' player 1's
// selected piece, 'h' player 1's hint marker; one row of the board per line.
constexpr std::string_view SAMPLE = "#########"
                                    "#1h.....#"
                                    "#hSh..3.#"
                                    "#.h##.33#"
                                    "#...#...#"
                                    "#22...4.#"
                                    "#########";
constexpr int SAMPLE_WIDTH = 9;
constexpr int SAMPLE_HEIGHT = static_cast<int>(SAMPLE.size()) / SAMPLE_WIDTH;
constexpr int MARGIN = 16;
const QColor BACKGROUND(64, 66, 70);

struct SpriteCell {
    int row;
    int column;
};

// Only pieces use the sheet's further rows, one per player: '3' gives row 2. The other sprites are
// taken from row 0, the first player's.
SpriteCell SpriteFor(char square)
{
    switch (square) {
    case '#': return {0, SheetPainter::WALL};
    case '.': return {0, SheetPainter::EMPTY};
    case 'S': return {0, SheetPainter::SELECTED};
    case 'h': return {0, SheetPainter::HINT};
    default: return {square - '1', SheetPainter::PIECE};
    }
}

}  // namespace

QImage ContactSheet::Board(const QImage& sheet, int cellPixels)
{
    QImage image(SAMPLE_WIDTH * cellPixels, SAMPLE_HEIGHT * cellPixels, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int y = 0; y < SAMPLE_HEIGHT; ++y) {
        for (int x = 0; x < SAMPLE_WIDTH; ++x) {
            const SpriteCell sprite = SpriteFor(SAMPLE[static_cast<std::size_t>(y * SAMPLE_WIDTH + x)]);
            const QRect source(sprite.column * cellPixels, sprite.row * cellPixels, cellPixels, cellPixels);
            painter.drawImage(QPoint(x * cellPixels, y * cellPixels), sheet, source);
        }
    }
    return image;
}

QImage ContactSheet::Render() const
{
    std::vector<std::array<QImage, 2>> boards;
    int width = MARGIN;
    int height = 0;
    for (const SkinStyle& style : SkinStyle::All()) {
        QImage normal = SheetPainter(style, 1).Sheet();
        // Board measures its source rectangles in sheet pixels, so the ratio is set to 1 to have
        // one sheet pixel land on one board pixel.
        normal.setDevicePixelRatio(1.0);
        QImage dense = SheetPainter(style, 2).Sheet();
        dense.setDevicePixelRatio(1.0);
        const QImage small = Board(normal, style.cell);
        // The miniature skin is shown larger so that its pixels can be judged.
        const int zoom = std::max(2, 32 / style.cell);
        // Scaling without a smoothing argument repeats whole pixels, so edges stay hard. A cell of
        // 8 gives zoom 4, while cells of 16 or more give 2.
        const QImage zoomed = small.scaled(small.size() * zoom);
        const QImage big = Board(dense, style.cell * 2);
        // The dense board already has twice the pixels, so half the zoom brings it to the same
        // size: for a cell of 8, 16 times 2 equals 8 times 4.
        boards.push_back({zoomed, big.scaled(big.size() * (zoom / 2))});
        width += zoomed.width() + MARGIN;
        height = std::max(height, zoomed.height());
    }
    // Three margins: above, between and below the two rows.
    QImage image(width, 2 * height + 3 * MARGIN, QImage::Format_RGB32);
    image.fill(BACKGROUND);
    QPainter painter(&image);
    int x = MARGIN;
    for (const auto& pair : boards) {
        painter.drawImage(QPoint(x, MARGIN), pair[0]);
        painter.drawImage(QPoint(x, 2 * MARGIN + height), pair[1]);
        x += pair[0].width() + MARGIN;
    }
    return image;
}
