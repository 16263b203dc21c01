#pragma once

#include <QImage>

// All skins side by side, each as a small sample board with walls, empty
// squares, pieces of all four players, a selected piece and its hints. The
// top row shows the normal sheets at double size, pixel for pixel; the
// bottom row the sheets made for high-density screens.
class ContactSheet {
public:
    QImage Render() const;

private:
    static QImage Board(const QImage& sheet, int cellPixels);
};
