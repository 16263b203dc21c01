#pragma once

#include "net/invite.h"

#include <QString>
#include <QStringList>
#include <optional>

class QCoreApplication;

// The game's command line: --help, --version and at most one file, a game
// record (*.tessera) to open or a map (*.map) to start on, given as a path or
// as a file: URL, as a desktop hands it over, or an invitation to a table on
// another machine (tessera://...); with --edit, the map editor's window alone,
// on the map if one is named. Help, version and mistakes, a malformed
// invitation among them, are answered on the terminal and end the program.
class CommandLine {
public:
    static constexpr int EXIT_USAGE = 2;

    // True when the arguments ask only for help or the version, which need no display.
    static bool AsksForText(int argc, char** argv);
    // Reads the application's arguments; a relative file is taken from `startFolder`,
    // the folder the program was started in.
    static CommandLine Parse(const QCoreApplication& app, const QString& startFolder);
    // The same for `arguments`, the program's name first.
    static CommandLine Parse(const QStringList& arguments, const QString& startFolder);

    QString file;       // absolute; empty when none is given
    bool edit = false;  // --edit: the file, if any, is a map to edit
    std::optional<Invite> invite;
    bool IsRecord() const;
};
