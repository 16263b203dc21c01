/*
 * Paints a chart, given as a list of boxes, lines and texts in its own units, into a widget of any
 * size. SetPicture stores the chart and asks for a repaint; paintEvent then sets scale and offset
 * on the painter, and Paint draws the items without knowing the widget.
 */
#include "resultchartview.h"

#include "resources/imageids.h"
#include "view/spritesheet.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {

constexpr QRgb COLOUR_BITS = 0xFFFFFF;  // a QRgb without its alpha

// The alpha byte is ignored by `fromRgb`, so the colour comes out opaque.
QColor ColourOf(std::uint32_t rgb)
{
    return QColor::fromRgb(QRgb(rgb));
}

}  // namespace

ResultChartView::ResultChartView(QWidget* parent) : QWidget(parent) {}

void ResultChartView::SetPicture(ChartPicture shown)
{
    picture = std::move(shown);
    update();
}

void ResultChartView::paintEvent(QPaintEvent*)
{
    // Also keeps the divisions below from a zero size.
    if (picture.width <= 0 || picture.height <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The smaller ratio fits both ways: a 300 by 100 chart in a 600 by 400 widget gets scale 2 and
    // leaves 100 pixels free above and below.
    const double scale = std::min(width() / picture.width, height() / picture.height);
    painter.translate((width() - picture.width * scale) / 2, (height() - picture.height * scale) / 2);
    painter.scale(scale, scale);
    Paint(painter, picture);
}

SeatColours ResultChartView::SeatColoursOf(const SpriteSheet& skin)
{
    if (skin.skinIndex == ImageIds::DEFAULT_SKIN)
        return CHART_SEAT_COLOURS;
    SeatColours colours{};
    // Seats count from 0 here, the skin's players from 1.
    for (std::size_t seat = 0; seat < colours.size(); ++seat)
        colours[seat] = skin.PieceColour(int(seat) + 1).rgb() & COLOUR_BITS;
    return colours;
}

void ResultChartView::Paint(QPainter& painter, const ChartPicture& picture)
{
    QFont font = painter.font();
    font.setPixelSize(qRound(picture.fontSize));
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    for (const ChartItem& item : picture.items) {
        switch (item.kind) {
        case ChartItem::Kind::BOX:
            painter.fillRect(QRectF(item.x, item.y, item.width, item.height), ColourOf(item.colour));
            break;
        case ChartItem::Kind::LINE:
            painter.setPen(QPen(ColourOf(item.colour), 1));
            painter.drawLine(QPointF(item.x, item.y), QPointF(item.x + item.width, item.y + item.height));
            break;
        case ChartItem::Kind::TEXT: {
            const QString text = QString::fromStdString(item.text);
            const double advance = metrics.horizontalAdvance(text);
            // `drawText` starts at the left end of the baseline, so a text 40 wide at x 100 starts
            // at 100, 80 or 60 for START, MIDDLE and the end alignment.
            const double shift = item.align == ChartItem::Align::START    ? 0
                                 : item.align == ChartItem::Align::MIDDLE ? advance / 2
                                                                          : advance;
            painter.setPen(ColourOf(item.colour));
            painter.drawText(QPointF(item.x - shift, item.y), text);
            break;
        }
        }
    }
}
