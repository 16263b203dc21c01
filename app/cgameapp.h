#pragma once

#include <QApplication>

class CommandLine;

// The application: it builds and shows the main window once, on the file the
// command line names or on the game left unfinished last time; Qt's event loop
// then runs until that window is closed.
class CGameApp : public QApplication {
public:
    CGameApp(int& argc, char** argv);

    bool InitInstance(const CommandLine& line);
};
