#pragma once

#include <QApplication>

// The application: it builds and shows the main window once; Qt's event loop
// then runs until that window is closed.
class CGameApp : public QApplication {
public:
    CGameApp(int& argc, char** argv);

    bool InitInstance();
};
