/*
 * Makes the synthetic sheet the view tests draw from and cuts out parts of pictures, bringing them
 * to one format and a pixel ratio of 1 so that images compare by their pixels.
 */
#include "testsheet.h"

#include <cmath>

QPixmap MakeTestSheet(int cellWidth, int cellHeight, int columns, int rows)
{
    QImage image(columns * cellWidth, rows * cellHeight, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // With 32-pixel cells and five columns, pixel (37, 40) lies in cell 1 * 5 + 1 = 6 and
            // gets red 66, green 35, blue 40.
            const int cell = (y / cellHeight) * columns + x / cellWidth;
            image.setPixel(x, y, qRgb(cell * 11 % 256, (x % cellWidth) * 7 % 256, (y % cellHeight) * 5 % 256));
        }
    }
    return QPixmap::fromImage(image);
}

QImage Region(const QImage& image, const QRect& logical)
{
    const int ratio = static_cast<int>(std::lround(image.devicePixelRatio()));
    QImage part = image.copy(QRect(logical.topLeft() * ratio, logical.size() * ratio));
    part.setDevicePixelRatio(1);
    return part.convertToFormat(QImage::Format_RGB32);
}

QImage SheetCell(const QPixmap& sheet, int column, int row, int cellWidth, int cellHeight)
{
    QImage picture = sheet.toImage();
    // With the ratio dropped, Region takes the cell size as the sheet's own pixels.
    picture.setDevicePixelRatio(1);
    return Region(picture, QRect(column * cellWidth, row * cellHeight, cellWidth, cellHeight));
}
