/*
 * Moves a test into a folder of its own holding an empty map folder, and returns to the previous
 * directory when the object is destroyed.
 */
#include "workfolder.h"

#include <QFile>

WorkFolder::WorkFolder() : previous(QDir::currentPath())
{
    QDir(folder.path()).mkdir(QStringLiteral("map"));
    QDir::setCurrent(folder.path());
}

WorkFolder::~WorkFolder()
{
    QDir::setCurrent(previous);
}

void WorkFolder::Write(const QString& name, std::string_view bytes) const
{
    QFile file(QDir(folder.path()).filePath(name));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}
