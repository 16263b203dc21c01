/*
 * Locates, lists and writes map files under the user's generic data location. Names and PathOf
 * both start from Folder and turn Qt strings into the file system's bytes, while Write takes a
 * full path and makes its parent folders first.
 */
#include "usermaps.h"

#include "filelisting.h"
#include "wholefile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>
#include <system_error>

namespace {

const QString MAPS_FOLDER = QStringLiteral("tessera/maps");
constexpr const char* MAP_WILDCARD = "/*.map";

}  // namespace

QString UserMaps::Folder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(MAPS_FOLDER);
}

QStringList UserMaps::Names()
{
    return ListFiles(QFile::encodeName(Folder()).toStdString() + MAP_WILDCARD);
}

std::string UserMaps::PathOf(const QString& name)
{
    return QFile::encodeName(QDir(Folder()).filePath(name)).toStdString();
}

bool UserMaps::Write(const QString& path, std::string_view bytes, QString& why)
{
    std::error_code error;
    // A folder that exists already is not an error here, so repeated writes pass.
    std::filesystem::create_directories(QFile::encodeName(QFileInfo(path).absolutePath()).toStdString(), error);
    if (error) {
        why = QString::fromLocal8Bit(error.message());
        return false;
    }
    std::string reason;
    if (WriteWholeFile(QFile::encodeName(path).toStdString(), bytes, reason))
        return true;
    why = QString::fromLocal8Bit(reason);
    return false;
}
