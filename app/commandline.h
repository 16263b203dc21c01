#pragma once

#include <QString>

class QCoreApplication;

// The game's command line: --help, --version and at most one file, a game
// record (*.tessera) to open or a map (*.map) to start on; with --edit, the
// map editor's window alone, on the map if one is named. Help, version and
// mistakes are answered on the terminal and end the program.
class CommandLine {
public:
    static constexpr int EXIT_USAGE = 2;

    // True when the arguments ask only for help or the version, which need no display.
    static bool AsksForText(int argc, char** argv);
    // Reads the application's arguments; a relative file is taken from `startFolder`,
    // the folder the program was started in.
    static CommandLine Parse(const QCoreApplication& app, const QString& startFolder);

    QString file;       // absolute; empty when none is given
    bool edit = false;  // --edit: the file, if any, is a map to edit
    bool IsRecord() const;
};
