#pragma once

#include <QPixmap>

// Images compiled into the game, by their resource id (skins 135 to 139,
// pictures 141, 143, 147, 158 to 162, icon 128). A null pixmap for an unknown id.
QPixmap LoadImageById(int id);

// The same image drawn at twice the size, for screens with a device pixel
// ratio above 1; a null pixmap when there is none.
QPixmap LoadImageById2x(int id);

// Resource path of an image: ":/images/<id>.png" (and "<id>@2x.png").
QString ImagePath(int id, bool doubleSize = false);
