#include "cgameapp.h"

#include "classicstyle.h"
#include "cmain.h"
#include "translations.h"

CGameApp::CGameApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setDesktopFileName(QStringLiteral(TESSERA_APP_ID));
    InstallTranslations(*this);
}

// The raised gray look of the controls that the game's pictures were drawn
// for, then the main window, which loads the default map or ends the program.
bool CGameApp::InitInstance()
{
    auto* look = new ClassicStyle;
    setStyle(look);
    setPalette(look->standardPalette());
    auto* frame = new CMain;
    frame->show();
    return true;
}
