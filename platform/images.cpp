/*
 * Builds resource paths from image ids and loads pixmaps from them, trying the default locale's
 * language before the common picture.
 */
#include "images.h"

#include <QFile>
#include <QLocale>

QString ImagePath(int id, bool doubleSize)
{
    const QString name = QStringLiteral("%1%2.png").arg(id).arg(doubleSize ? QStringLiteral("@2x") : QString());
    const QString local =
        QStringLiteral(":/images/%1/").arg(QLocale::languageToCode(QLocale().language(), QLocale::ISO639Part1)) + name;
    if (QFile::exists(local))
        return local;
    // Returned without a check that it exists; loading a missing one gives a null pixmap.
    return QStringLiteral(":/images/") + name;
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
