#pragma once

#include <QProxyStyle>

// The raised gray look of Qt's Windows style, with the one mark it lacks: the
// checked item of an exclusive menu group shows a round bullet, not a tick.
class ClassicStyle : public QProxyStyle {
public:
    ClassicStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    QPalette standardPalette() const override;
};
