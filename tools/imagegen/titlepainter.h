#pragma once

#include <QImage>
#include <QPainterPath>
#include <QString>

// The program's title, "Тессера" or in English "Tessera", in red italic
// letters with a grey shadow on a transparent ground. The letters come from a
// font file read directly, so the result does not depend on which fonts the
// system would pick.
class TitlePainter {
public:
    static const QString FONT_FILE;
    static const QString RUSSIAN;
    static const QString ENGLISH;

    explicit TitlePainter(QString words = RUSSIAN);

    static constexpr int WIDTH = 80;
    static constexpr int HEIGHT = 26;

    // A null image when the font file cannot be read.
    QImage Render(int scale) const;

private:
    QPainterPath Letters() const;

    QString text;
};
