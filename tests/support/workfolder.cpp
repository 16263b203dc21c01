/*
 * Redirects the process's current directory, user settings path and data folder into a temporary
 * folder, and points them elsewhere again on destruction. These are process-wide, so two
 * overlapping objects must end in reverse order of creation.
 */
#include "workfolder.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace {

void KeepSettingsIn(const QString& folder)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
}

}  // namespace

WorkFolder::WorkFolder() : previous(QDir::currentPath()), previousData(qgetenv("XDG_DATA_HOME"))
{
    QDir(folder.path()).mkdir(QStringLiteral("map"));
    QDir::setCurrent(folder.path());
    // QSettings objects that already exist keep their old path, so the game's must be created
    // after this.
    KeepSettingsIn(SettingsPath());
    qputenv("XDG_DATA_HOME", QFile::encodeName(DataPath()));
}

WorkFolder::~WorkFolder()
{
    qputenv("XDG_DATA_HOME", previousData);
    // Members are destroyed after this body, so the process has left the folder before
    // QTemporaryDir removes it.
    QDir::setCurrent(previous);
    KeepSettingsIn(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QString WorkFolder::SettingsPath() const
{
    return QDir(folder.path()).filePath(QStringLiteral("config"));
}

QString WorkFolder::DataPath() const
{
    return QDir(folder.path()).filePath(QStringLiteral("data"));
}

void WorkFolder::Write(const QString& name, std::string_view bytes) const
{
    QFile file(QDir(folder.path()).filePath(name));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
