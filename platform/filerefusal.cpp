/*
 * Puts a RegularFile's refusal into words for the player, with a translated text for each kind of
 * refusal that has one and the system's error text otherwise.
 */
#include "filerefusal.h"

#include <QCoreApplication>

QString RefusalReason(const RegularFile& file)
{
    switch (file.Why()) {
    case RegularFile::Refusal::FOLDER: return QCoreApplication::translate("FileRefusal", "это папка");
    case RegularFile::Refusal::LINK_LOOP:
        return QCoreApplication::translate("FileRefusal", "символические ссылки на этом пути замкнуты в кольцо");
    case RegularFile::Refusal::DANGLING_LINK:
        return QCoreApplication::translate("FileRefusal", "это символическая ссылка на файл, которого нет");
    case RegularFile::Refusal::NO_PERMISSION:
        return QCoreApplication::translate("FileRefusal", "нет разрешения на чтение");
    case RegularFile::Refusal::NOT_REGULAR:
        return QCoreApplication::translate("FileRefusal", "это не обычный файл, а канал или устройство");
    case RegularFile::Refusal::NONE:
    // These have no text of their own and leave the switch for the system error below.
    case RegularFile::Refusal::CANNOT_OPEN: break;
    }
    return qt_error_string(file.SystemError());
}
