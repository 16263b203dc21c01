/*
 * Wraps Qt's Windows style in a proxy that paints the mark of exclusive menu items itself and
 * passes every other primitive on.
 */
#include "classicstyle.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace {

constexpr const char* BASE_STYLE = "Windows";
// The face colour of buttons, dialogs and the status bar.
const QColor BUTTON_FACE(192, 192, 192);
constexpr int BULLET_DIAMETER = 6;

bool IsRadioMark(QStyle::PrimitiveElement element, const QStyleOption* option)
{
    // The cast gives null for any other kind of option, so it is tested before checkType is read.
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    return element == QStyle::PE_IndicatorMenuCheckMark && item != nullptr &&
           item->checkType == QStyleOptionMenuItem::Exclusive;
}

}  // namespace

ClassicStyle::ClassicStyle() : QProxyStyle(QStyleFactory::create(QString::fromLatin1(BASE_STYLE))) {}

void ClassicStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    if (!IsRadioMark(element, option)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const bool selected = option->state.testFlag(State_Selected);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(option->palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QRectF bullet(0, 0, BULLET_DIAMETER, BULLET_DIAMETER);
    // Floating-point centring keeps half pixels: in a 13 by 13 rectangle at the origin the centre
    // is 6.5, so the bullet spans 3.5 to 9.5.
    painter->drawEllipse(bullet.translated(QRectF(option->rect).center() - bullet.center()));
    painter->restore();
}

QPalette ClassicStyle::standardPalette() const
{
    // Qt derives the palette's other shades from this one button colour.
    return QPalette(BUTTON_FACE);
}
