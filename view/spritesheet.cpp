#include "spritesheet.h"

#include "engine/cgame.h"
#include "platform/images.h"
#include "resources/contrastpalette.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int DOUBLE_SIZE = 2;
// Pixels of a piece cell that differ this much from the empty square belong to the piece.
constexpr int PIECE_TOLERANCE = 48;

bool Differs(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) >
           PIECE_TOLERANCE;
}

QRgb Grey(QRgb colour)
{
    const int level = qGray(colour);
    return qRgb(level, level, level);
}

// A piece of no player: the first player's piece in grey, on its own square
// unchanged, in the first cell of the row below the sheet's grid.
void PaintNeutralPiece(QImage& sheet, int columns, int rows, QSize cell)
{
    const int pieceLeft = std::min<int>(KIND_PIECE, columns - 1) * cell.width();
    const int squareLeft = std::min<int>(KIND_EMPTY, columns - 1) * cell.width();
    const int neutralTop = rows * cell.height();
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            const QRgb piece = sheet.pixel(pieceLeft + x, y);
            const QRgb square = sheet.pixel(squareLeft + x, y);
            sheet.setPixel(x, neutralTop + y, Differs(piece, square) ? Grey(piece) : piece);
        }
    }
}

// The mean of the pixels in which a player's piece differs from the empty square.
QColor MeanPieceColour(const QImage& sheet, int columns, int row, QSize cell)
{
    const int pieceLeft = std::min<int>(KIND_PIECE, columns - 1) * cell.width();
    const int squareLeft = std::min<int>(KIND_EMPTY, columns - 1) * cell.width();
    const int top = row * cell.height();
    long long red = 0, green = 0, blue = 0, count = 0;
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            const QRgb piece = sheet.pixel(pieceLeft + x, top + y);
            if (!Differs(piece, sheet.pixel(squareLeft + x, y)))
                continue;
            red += qRed(piece);
            green += qGreen(piece);
            blue += qBlue(piece);
            ++count;
        }
    }
    if (count == 0)
        return QColor(sheet.pixel(pieceLeft + cell.width() / 2, top + cell.height() / 2));
    return QColor(int(red / count), int(green / count), int(blue / count));
}

// Whether `size` is a whole multiple of `part` both ways.
bool WholeFactor(QSize size, QSize part)
{
    return size.width() % part.width() == 0 && size.height() % part.height() == 0;
}

// Every cell of a sheet scaled on its own, so that no cell bleeds into its
// neighbour; a whole factor repeats each pixel.
QImage ScaleCells(const QImage& picture, int columns, int rows, QSize cell)
{
    const QSize from(picture.width() / columns, picture.height() / rows);
    const Qt::TransformationMode mode = WholeFactor(cell, from) ? Qt::FastTransformation : Qt::SmoothTransformation;
    QImage scaled(columns * cell.width(), rows * cell.height(), QImage::Format_RGB32);
    QPainter painter(&scaled);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QImage part = picture.copy(QRect(QPoint(column * from.width(), row * from.height()), from));
            painter.drawImage(QPoint(column * cell.width(), row * cell.height()),
                              part.scaled(cell, Qt::IgnoreAspectRatio, mode));
        }
    }
    return scaled;
}

QImage PrepareSheet(const QPixmap& image, int columns, int rows, QSize cell)
{
    QImage sheet(image.width(), (rows + 1) * cell.height(), QImage::Format_RGB32);
    sheet.fill(Qt::black);
    // Any alpha is dropped here, once: copies from the sheet are plain.
    QImage picture = image.toImage().convertToFormat(QImage::Format_RGB32);
    picture.setDevicePixelRatio(1);
    QPainter painter(&sheet);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), picture, QRect(0, 0, picture.width(), rows * cell.height()));
    painter.end();
    PaintNeutralPiece(sheet, columns, rows, cell);
    return sheet;
}

}  // namespace

void SpriteSheet::SetOwner(QWidget* window)
{
    owner = window;
}

bool SpriteSheet::LoadSkin(int index)
{
    if (index < 0 || index >= static_cast<int>(SkinBitmapIds.size()))
        return false;
    skinIndex = index;
    if (!LoadSheet(SkinBitmapIds[static_cast<std::size_t>(index)], SKIN_COLUMNS, SKIN_ROWS))
        return false;
    // The contrast skin's marks take its players' own colours, not the mean
    // of a piece and its outline.
    if (index == ImageIds::CONTRAST_SKIN) {
        for (std::size_t i = 0; i < pieceColours.size(); ++i) {
            const ContrastPalette::Rgb colour = ContrastPalette::PLAYERS[i];
            pieceColours[i] = QColor(colour.red, colour.green, colour.blue);
        }
    }
    return true;
}

void SpriteSheet::SetZoom(int percent)
{
    if (percent > 0)
        zoom = percent;
}

QSize SpriteSheet::CellAt(int percent) const
{
    return pictureCell * percent / NORMAL_ZOOM;
}

bool SpriteSheet::LoadSheet(int imageId, int columns, int rows)
{
    const bool highDensity = owner != nullptr && owner->devicePixelRatioF() > 1;
    if (zoom == NORMAL_ZOOM) {
        const QPixmap doubleSize = highDensity ? LoadImageById2x(imageId) : QPixmap();
        return TakeSheet(doubleSize.isNull() ? LoadImageById(imageId) : doubleSize, columns, rows);
    }
    const QImage normal = LoadImageById(imageId).toImage().convertToFormat(QImage::Format_RGB32);
    if (normal.isNull() || columns <= 0 || rows <= 0 || normal.width() < columns || normal.height() < rows)
        return false;
    const QSize picture(normal.width() / columns, normal.height() / rows);
    const QSize cell = picture * zoom / NORMAL_ZOOM;
    const int ratio = highDensity ? DOUBLE_SIZE : 1;
    if (cell.isEmpty() || !TakeSheet(Zoomed(normal, imageId, columns, rows, cell, ratio), columns, rows))
        return false;
    pictureCell = picture;
    return true;
}

// The picture with cells of `cell` logical pixels at `ratio` device pixels
// each, copied pixel by pixel from the size of the picture that the cell is a
// whole multiple of, the larger one preferred, else scaled smoothly from the
// larger one.
QPixmap SpriteSheet::Zoomed(const QImage& normal, int imageId, int columns, int rows, QSize cell, int ratio) const
{
    const QSize device = cell * ratio;
    QImage doubleSize = LoadImageById2x(imageId).toImage().convertToFormat(QImage::Format_RGB32);
    doubleSize.setDevicePixelRatio(1);
    const QSize picture(normal.width() / columns, normal.height() / rows);
    const bool fromDouble = !doubleSize.isNull() &&
                            (WholeFactor(device, picture * DOUBLE_SIZE) || !WholeFactor(device, picture));
    QPixmap zoomed = QPixmap::fromImage(ScaleCells(fromDouble ? doubleSize : normal, columns, rows, device));
    zoomed.setDevicePixelRatio(ratio);
    return zoomed;
}

bool SpriteSheet::TakeSheet(const QPixmap& image, int columns, int rows)
{
    if (image.isNull() || columns <= 0 || rows <= 0)
        return false;
    const int ratio = image.devicePixelRatio() > 1 ? DOUBLE_SIZE : 1;
    const int width = image.width() / ratio / columns;
    const int height = image.height() / ratio / rows;
    if (width == 0 || height == 0)
        return false;

    const QSize cell(width * ratio, height * ratio);
    sheet = PrepareSheet(image, columns, rows, cell);
    for (int row = 0; row < SKIN_ROWS; ++row)
        pieceColours[std::size_t(row)] = MeanPieceColour(sheet, columns, std::min(row, rows - 1), cell);
    sheet.setDevicePixelRatio(ratio);
    cellWidth = width;
    cellHeight = height;
    pictureCell = QSize(width, height);
    scale = ratio;
    neutralRow = rows;
    return true;
}

DrawRequest SpriteSheet::Request(CellPos square, std::int32_t kind, std::int32_t value) const
{
    DrawRequest request{square.x * cellWidth, square.y * cellHeight, 0, 0};
    // The value is an 8-bit code: -1 and 255 are both "no square".
    const auto code = static_cast<std::uint8_t>(value);
    if (code == CELL_NONE) {
        request.column = KIND_NO_SQUARE;
    } else if (code == CELL_EMPTY) {
        request.column = KIND_EMPTY;
    } else if (code <= MAX_PLAYERS) {
        request.column = kind;
        request.row = code - 1;
    } else {
        request.row = neutralRow;
    }
    return request;
}

QColor SpriteSheet::PieceColour(int player) const
{
    return pieceColours[std::size_t(std::clamp(player, 1, SKIN_ROWS) - 1)];
}

void SpriteSheet::Draw(QPainter& target, const DrawRequest& request, bool invalidate) const
{
    const QRect source(request.column * cellWidth * scale, request.row * cellHeight * scale, cellWidth * scale,
                       cellHeight * scale);
    target.setCompositionMode(QPainter::CompositionMode_Source);
    target.drawImage(QPoint(request.x, request.y), sheet, source);
    if (invalidate && owner != nullptr)
        owner->update(request.x, request.y, cellWidth, cellHeight);
}
