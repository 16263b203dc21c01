#pragma once

#include <QImage>

// The About dialog's picture: an 8 by 8 board of violet squares with nine
// blue pieces in the top-left corner and nine red ones in the bottom-right.
class AboutPainter {
public:
    static constexpr int SIZE = 128;
    QImage Render(int scale) const;
};
