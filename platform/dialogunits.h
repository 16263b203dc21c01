#pragma once

#include <QFont>
#include <QRect>

// Dialog layouts are given in dialog units, as the templates were: a horizontal
// unit is a quarter of the dialog font's average character width, a vertical
// unit an eighth of its height.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& dialogFont);

    int X(int dlu) const;  // dlu * avgWidth / 4
    int Y(int dlu) const;  // dlu * height / 8
    QRect Rect(int left, int top, int width, int height) const;
    QSize Size(int width, int height) const;

private:
    int averageWidth;
    int charHeight;
};

// The font the dialog templates ask for ("MS Sans Serif", 8 points), or the
// nearest the system has.
QFont DialogFont();
