#include "images.h"

QString ImagePath(int id, bool doubleSize)
{
    return QStringLiteral(":/images/%1%2.png").arg(id).arg(doubleSize ? QStringLiteral("@2x") : QString());
}

QPixmap LoadImageById(int id)
{
    return QPixmap(ImagePath(id));
}

QPixmap LoadImageById2x(int id)
{
    QPixmap image(ImagePath(id, true));
    image.setDevicePixelRatio(2);
    return image;
}
