#pragma once

#include <QImage>

// A small emblem: a field cut on the diagonal into red-and-white and
// blue-and-white stripes.
class EmblemPainter {
public:
    static constexpr int WIDTH = 22;
    static constexpr int HEIGHT = 15;
    QImage Render(int scale) const;
};
