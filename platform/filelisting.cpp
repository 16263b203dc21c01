/*
 * Splits a pattern at its last separator and lets QDir match the wildcard inside the folder.
 */
#include "filelisting.h"

#include "textfile.h"

#include <QDir>

QStringList ListFiles(std::string_view pattern)
{
    const std::string path = NativePath(pattern);
    const auto slash = path.rfind('/');
    // A pattern without a folder, such as "*.map", is matched in the working folder.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string wildcard = slash == std::string::npos ? path : path.substr(slash + 1);

    const QDir directory(QString::fromStdString(folder));
    return directory.entryList({QString::fromStdString(wildcard)}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}
