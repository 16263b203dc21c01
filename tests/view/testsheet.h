#pragma once

#include <QImage>
#include <QPixmap>
#include <QRect>

// A skin whose every pixel tells its cell and its place in the cell, so that a
// copy from the wrong cell or by one pixel off shows.
QPixmap MakeTestSheet(int cellWidth, int cellHeight, int columns = 5, int rows = 4);

// The pixels of a rectangle given in logical pixels of the image.
QImage Region(const QImage& image, const QRect& logical);

// One cell of a picture cut into cells of the given size in its own pixels.
QImage SheetCell(const QPixmap& sheet, int column, int row, int cellWidth, int cellHeight);
