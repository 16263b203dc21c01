/*
 * Draws a map's start or target layout into an image, from which paint events are served. A new
 * map, skin or screen scale goes through Fit, which sizes the widget and the image before drawing;
 * switching layouts needs only Redraw.
 */
#include "mapview.h"

#include "cboardview.h"

#include <QPaintEvent>
#include <QPainter>

MapView::MapView()
{
    // Every pixel comes from the picture: nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void MapView::Create(int x, int y, QWidget* parent)
{
    place = QPoint(x, y);
    setParent(parent);
    sprites.SetOwner(this);
    Fit();
    show();
}

void MapView::SetSkin(int index)
{
    sprites.LoadSkin(index);
    Fit();
}

void MapView::ShowMap(const GameMap& shown)
{
    map = shown;
    showsTarget = false;
    Fit();
}

void MapView::ShowTarget(bool target)
{
    showsTarget = target;
    Redraw();
}

void MapView::Fit()
{
    const int width = sprites.cellWidth * map.Width();
    const int height = sprites.cellHeight * map.Height();
    setGeometry(QRect(place, QSize(width, height)));
    const int scale = sprites.Scale();
    // The image holds device pixels: at scale 2, a widget 320 wide gets an image 640 wide. Its
    // pixel ratio lets Redraw keep drawing in logical coordinates.
    picture = QImage(width * scale, height * scale, QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    Redraw();
}

void MapView::Redraw()
{
    picture.fill(CBoardView::BACKGROUND);
    QPainter painter(&picture);
    const CellGrid& layout = Shown();
    for (std::int32_t y = 0; y < layout.height; ++y) {
        for (std::int32_t x = 0; x < layout.width; ++x) {
            const std::int8_t code = static_cast<std::int8_t>(layout.Get(x, y));
            sprites.Draw(painter, sprites.Request({x, y}, KIND_PIECE, code), false);
        }
    }
    update();
}

bool MapView::event(QEvent* event)
{
    const int wanted = devicePixelRatioF() > 1 ? 2 : 1;
    // Before a skin is chosen there is no sheet to replace, and a screen wanting the same scale
    // keeps the loaded one. A ratio of 1.5 asks for scale 2.
    if (event->type() == QEvent::ScreenChangeInternal && sprites.skinIndex != SpriteSheet::NO_SKIN &&
        wanted != sprites.Scale())
        SetSkin(sprites.skinIndex);
    return QWidget::event(event);
}

void MapView::paintEvent(QPaintEvent* event)
{
    const QRect dirty = event->rect();
    const int scale = qRound(picture.devicePixelRatio());
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // The source rectangle is in the image's own pixels, so at scale 2 a dirty corner at (10, 20)
    // is read from (20, 40).
    painter.drawImage(dirty, picture, QRect(dirty.topLeft() * scale, dirty.size() * scale));
}
