#pragma once

#include <QString>

class QCoreApplication;

// The game's command line: --help, --version and at most one file, a game
// record (*.tessera) to open or a map (*.map) to start on. Help, version and
// mistakes are answered on the terminal and end the program.
class CommandLine {
public:
    static constexpr int EXIT_USAGE = 2;

    // True when the arguments ask only for help or the version, which need no display.
    static bool AsksForText(int argc, char** argv);
    // Reads the application's arguments; a relative file is taken from `startFolder`,
    // the folder the program was started in.
    static CommandLine Parse(const QCoreApplication& app, const QString& startFolder);

    QString file;  // absolute; empty when none is given
    bool IsRecord() const;
};
