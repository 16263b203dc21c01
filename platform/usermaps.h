#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>

// The player's own maps, kept apart from the map folder the game came with:
// $XDG_DATA_HOME/tessera/maps (by default ~/.local/share/tessera/maps).
class UserMaps {
public:
    static QString Folder();
    // The bare names of the map files there, as the map folder's are listed;
    // none when the folder is missing.
    static QStringList Names();
    // The path of a map file there, in the bytes a map path is kept in.
    static std::string PathOf(const QString& name);
    // Writes the map file's bytes, the folder made when missing; the old file
    // stays whole when the write fails, and `why` says why.
    static bool Write(const QString& path, std::string_view bytes, QString& why);
};
