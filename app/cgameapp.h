#pragma once

#include "platform/quitsignals.h"

#include <QApplication>

class CommandLine;

// The application: it builds and shows the main window once, on the file the
// command line names or on the game left unfinished last time; Qt's event loop
// then runs until that window is closed, or until TERM, HUP or INT close it
// as "Выход" does.
class CGameApp : public QApplication {
public:
    CGameApp(int& argc, char** argv);

    bool InitInstance(const CommandLine& line);
    // The event loop; the exit code of a quit, however the window was closed.
    int Run();

private:
    // Every loop ends, a dialog's too, so that the window closes with nothing open above it.
    void EndOnSignal();

    QuitSignals quitSignals;
    bool ending = false;  // a signal came: no loop is to run any more
};
