#pragma once

#include <QStringList>

#include <string_view>

// The bare names of the files that match a pattern such as "map\*.map" (a
// folder, a backslash, a wildcard): plain and read-only files, no folders and
// no hidden files. Names match and sort without regard to case, as the map
// files of Windows users may say ".MAP".
QStringList ListFiles(std::string_view pattern);
