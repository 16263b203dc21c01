#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <string_view>

// A fresh temporary folder made the current directory for the life of the
// object, with a "map" folder inside; the game reads its files from there
// and keeps its settings and its results file in it.
class WorkFolder {
public:
    WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    ~WorkFolder();

    // Writes `bytes` to `name`, relative to the folder ("map/std.map", "Tessera.txt").
    void Write(const QString& name, std::string_view bytes) const;
    QString Path() const { return folder.path(); }
    // Where the game's settings file goes while the folder lives.
    QString SettingsPath() const;
    // The data folder ($XDG_DATA_HOME) while the folder lives; the results file is below it.
    QString DataPath() const;

private:
    QTemporaryDir folder;
    QString previous;
    QByteArray previousData;
};

// The bytes of the file at `path`; empty when it does not read.
QByteArray ReadBytes(const QString& path);
