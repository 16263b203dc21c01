#pragma once

#include <QPixmap>

// Images compiled into the game, by their resource id (the ImageIds of
// resources/imageids.h). A null pixmap for an unknown id.
QPixmap LoadImageById(int id);

// The same image drawn at twice the size, for screens with a device pixel
// ratio above 1; a null pixmap when there is none.
QPixmap LoadImageById2x(int id);

// Resource path of an image: ":/images/<id>.png" (and "<id>@2x.png"), or the
// edition in the game's language (QLocale's default) of a picture with words
// in it, ":/images/<language>/<id>.png", where there is one.
QString ImagePath(int id, bool doubleSize = false);
