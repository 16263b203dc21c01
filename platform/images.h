#pragma once

#include <QPixmap>

// Images compiled into the game, by their resource id (the ImageIds of
// resources/imageids.h). A null pixmap for an unknown id.
QPixmap LoadImageById(int id);

// The same image drawn at twice the size, for screens with a device pixel
// ratio above 1; a null pixmap when there is none.
QPixmap LoadImageById2x(int id);

// Resource path of an image: ":/images/<id>.png" (and "<id>@2x.png").
QString ImagePath(int id, bool doubleSize = false);
