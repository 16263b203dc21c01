#pragma once

#include "drawrequest.h"
#include "engine/boardmarks.h"

#include <cstdint>
#include <vector>

class QPainter;
class QRect;
class QRectF;
class SpriteSheet;

// The marks drawn over the squares' pictures. It remembers the picture each
// square shows, so that a square whose marks change can be drawn again, and
// paints a square's marks over its picture; a square without marks stays a
// plain copy of its sprite.
class MarkOverlay {
public:
    // A board of that size, whose pictures are all drawn again next. Marks
    // made for that size are kept; any others are dropped.
    void Resize(std::int32_t width, std::int32_t height);
    // Takes the marks to show and gives the pictures of the squares whose
    // marks changed, to be drawn again.
    std::vector<DrawRequest> Change(const BoardMarks& marks);
    // Notes the picture just drawn by the request on `square`, whose pixels
    // are `place`, and paints the square's marks over it.
    void Paint(QPainter& target, const DrawRequest& request, CellPos square, const QRect& place,
               const SpriteSheet& sprites);
    // The keyboard cursor over a square: white corner brackets on its very
    // border, apart from every mark, which all lie inside the square.
    static void PaintCursor(QPainter& target, const QRectF& cell);

private:
    BoardMarks shown;
    std::vector<DrawRequest> pictures;  // the last picture drawn on each square
    std::int32_t width = 0;
    std::int32_t height = 0;
};
