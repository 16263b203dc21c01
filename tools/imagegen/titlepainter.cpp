/*
 * Turns the title into one outline path and paints it as a shadow with gradient-filled letters on
 * top. Render takes the path from Letters and fits it into a fixed box; a font that cannot be read
 * gives an empty path and so a null image.
 */
#include "titlepainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRawFont>
#include <QTransform>
#include <algorithm>
#include <utility>

// Installed by the Debian package fonts-dejavu-core.
const QString TitlePainter::FONT_FILE = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf");
const QString TitlePainter::RUSSIAN = QStringLiteral("Тессера");
const QString TitlePainter::ENGLISH = QStringLiteral("Tessera");

namespace {

// Only the precision of the outlines depends on this, as Render scales them to fit.
constexpr qreal DESIGN_SIZE = 100.0;
constexpr qreal SLANT = -0.24;
constexpr qreal MARGIN = 2.0;
const QPointF SHADOW_OFFSET(1.2, 1.2);

}  // namespace

TitlePainter::TitlePainter(QString words) : text(std::move(words)) {}

QPainterPath TitlePainter::Letters() const
{
    const QRawFont font(FONT_FILE, DESIGN_SIZE, QFont::PreferNoHinting);
    QPainterPath path;
    if (!font.isValid())
        return path;
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    QPointF pen(0, 0);
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        path.addPath(font.pathForGlyph(glyphs[i]).translated(pen));
        pen += advances[i];
    }
    // Keeps letters solid where neighbours overlap; the odd-even rule would cut holes there.
    path.setFillRule(Qt::WindingFill);
    // Shifts x by -0.24 * y. Points above the baseline have negative y, so the tops lean right: y
    // = -70 moves by 16.8.
    return QTransform(1, 0, SLANT, 1, 0, 0).map(path);
}

QImage TitlePainter::Render(int scale) const
{
    const QPainterPath raw = Letters();
    if (raw.isEmpty())
        return {};
    const QRectF bounds = raw.boundingRect();
    // Leaves room for the shadow at the right and bottom: 74.8 by 20.8 remain.
    const QRectF box(MARGIN, MARGIN, WIDTH - 2 * MARGIN - SHADOW_OFFSET.x(), HEIGHT - 2 * MARGIN - SHADOW_OFFSET.y());
    const qreal fit = std::min(box.width() / bounds.width(), box.height() / bounds.height());
    QTransform place;
    // Applied to points in reverse: centre on the origin, scale, then move to the box.
    place.translate(box.center().x(), box.center().y());
    place.scale(fit, fit);
    place.translate(-bounds.center().x(), -bounds.center().y());
    const QPainterPath title = place.map(raw);

    QImage image(WIDTH * scale, HEIGHT * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(96, 96, 100, 170));
    painter.drawPath(title.translated(SHADOW_OFFSET));
    QLinearGradient ink(0, title.boundingRect().top(), 0, title.boundingRect().bottom());
    ink.setColorAt(0.0, QColor(250, 70, 56));
    ink.setColorAt(0.55, QColor(214, 24, 20));
    ink.setColorAt(1.0, QColor(150, 10, 10));
    painter.setPen(QPen(QColor(110, 8, 8), 0.5));
    painter.setBrush(ink);
    painter.drawPath(title);
    return image;
}
