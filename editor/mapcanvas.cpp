/*
 * Shows a map as a grid of squares and turns mouse and keyboard input into paint requests. The
 * canvas never edits its map: a press, a drag or a key calls onPaint, and the owner answers
 * through ShowMap, which copies the new map, resizes the widget and repaints it. Squares take
 * their size from the sprite sheet, so Fit has to follow a change of skin, zoom or map. The cursor
 * keeps the keyboard's place, and Announce passes changes on to a screen reader.
 */
#include "mapcanvas.h"

#include "canvasaccessible.h"
#include "engine/cgame.h"
#include "resources/imageids.h"
#include "view/cboardview.h"
#include "view/markoverlay.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace {

constexpr std::uint8_t LAST_PLAYER = 4;
constexpr qreal TARGET_FRAME = 0.12;  // of a square's side

QString Coordinate(CellPos square)
{
    return QString::fromStdString(SquareName(square));
}

}  // namespace

MapCanvas::MapCanvas(PaintHandler painter) : onPaint(std::move(painter))
{
    // Qt clears nothing beneath an opaque widget, so paintEvent has to fill the whole of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void MapCanvas::Create(QWidget* parent)
{
    setParent(parent);
    sprites.SetOwner(this);
    sprites.LoadSkin(ImageIds::DEFAULT_SKIN);
    Fit();
}

void MapCanvas::ShowMap(const GameMap& shown)
{
    map = shown;
    // The new map may be smaller than the last, so the cursor is brought back onto it first.
    cursor.Clamp(map.Width(), map.Height());
    Fit();
    Announce();
}

void MapCanvas::SetZoom(int percent)
{
    sprites.SetZoom(percent);
    sprites.LoadSkin(sprites.skinIndex);
    Fit();
}

void MapCanvas::Fit()
{
    setFixedSize(sprites.cellWidth * map.Width(), sprites.cellHeight * map.Height());
    update();
}

QRect MapCanvas::SquareRect(CellPos square) const
{
    return QRect(square.x * sprites.cellWidth, square.y * sprites.cellHeight, sprites.cellWidth, sprites.cellHeight);
}

CellPos MapCanvas::SquareAt(QPoint point) const
{
    return {point.x() / sprites.cellWidth, point.y() / sprites.cellHeight};
}

QString MapCanvas::SquareText(CellPos square) const
{
    const QString at = Coordinate(square);
    const std::uint8_t code = map.start.Get(square.x, square.y);
    const std::uint8_t target = map.target.Get(square.x, square.y);
    QString what;
    // A code counts as a start only within both limits: with two players, a 3 left in the layout
    // is read out as a stone.
    if (code == CELL_NONE)
        what = CanvasAccessible::tr("нет клетки");
    else if (code == CELL_EMPTY)
        what = CanvasAccessible::tr("пустая клетка");
    else if (code > LAST_PLAYER || code > map.playerCount)
        what = CanvasAccessible::tr("камень");
    else
        what = CanvasAccessible::tr("старт игрока %1").arg(code);
    if (target >= 1 && target <= LAST_PLAYER && target <= map.playerCount)
        what = CanvasAccessible::tr("%1, цель игрока %2").arg(what).arg(target);
    return CanvasAccessible::tr("%1: %2").arg(at, what);
}

void MapCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(CBoardView::BACKGROUND));
    for (std::int32_t y = 0; y < map.Height(); ++y) {
        for (std::int32_t x = 0; x < map.Width(); ++x) {
            const auto code = static_cast<std::int8_t>(map.start.Get(x, y));
            sprites.Draw(painter, sprites.Request({x, y}, KIND_PIECE, code), false);
            const std::uint8_t target = map.target.Get(x, y);
            if (target < 1 || target > LAST_PLAYER)
                continue;
            const QRectF cell = SquareRect({x, y});
            const qreal width = cell.width() * TARGET_FRAME;
            painter.setPen(QPen(sprites.PieceColour(target), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            painter.setBrush(Qt::NoBrush);
            // The pen is centred on its path, so the path moves in by one pen width: in a 50-pixel
            // square the pen is 6 wide and covers 3 to 9 pixels from the edge.
            painter.drawRect(cell.adjusted(width, width, -width, -width));
        }
    }
    if (cursor.shown)
        MarkOverlay::PaintCursor(painter, SquareRect(cursor.at));
}

void MapCanvas::PaintAt(QPoint point, bool newStroke)
{
    const CellPos square = SquareAt(point);
    // Division rounds towards zero, so a point just left of the canvas would give column 0;
    // testing the point itself rejects it. In a drag, moves within the square painted last are
    // dropped, while a new stroke goes through even there.
    if (!rect().contains(point) || (!newStroke && square == lastPainted))
        return;
    lastPainted = square;
    cursor.at = square;
    onPaint(square, newStroke);
}

void MapCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    PaintAt(event->position().toPoint(), true);
}

void MapCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) != 0)
        PaintAt(event->position().toPoint(), false);
}

void MapCanvas::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool acts = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    const std::optional<CellPos> step = cursor.Step(key, map.Width(), map.Height());
    if (!plain || (!acts && !step))
        return QWidget::keyPressEvent(event);
    // The first key only reveals the cursor where it stands, perhaps on the last square clicked;
    // it neither moves nor paints.
    if (!cursor.shown)
        PlaceCursor(cursor.at);
    else if (acts) {
        onPaint(cursor.at, true);
        // A renamed cell goes unspoken, so the square's new state is said.
        if (speaker != nullptr)
            speaker->Say(SquareText(cursor.at));
    } else
        PlaceCursor(*step);
}

void MapCanvas::PlaceCursor(CellPos square)
{
    cursor.at = square;
    cursor.shown = true;
    update();
    Announce();
}

void MapCanvas::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    Announce();
}

void MapCanvas::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    Announce();
}

void MapCanvas::Announce()
{
    if (!QAccessible::isActive())
        return;
    if (auto* table = dynamic_cast<CanvasAccessible*>(QAccessible::queryAccessibleInterface(this)))
        table->Refresh();
}

bool MapCanvas::event(QEvent* event)
{
    // A ratio of 1.5 also asks for scale 2. The pictures are loaded again only when the new screen
    // needs the other scale.
    const int wanted = devicePixelRatioF() > 1 ? 2 : 1;
    if (event->type() == QEvent::ScreenChangeInternal && sprites.skinIndex != SpriteSheet::NO_SKIN &&
        wanted != sprites.Scale()) {
        sprites.LoadSkin(sprites.skinIndex);
        Fit();
    }
    return QWidget::event(event);
}
