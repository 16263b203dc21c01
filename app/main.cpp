#include "cgameapp.h"
#include "cmain.h"
#include "platform/datafolder.h"

int main(int argc, char* argv[])
{
    // Started from a folder without the maps, the game plays from the player's
    // own data folder or from the installed one; failing both, the default map
    // is missing and the start shows why.
    EnterDataFolder(CMain::DEFAULT_MAP);
    CGameApp app(argc, argv);
    if (!app.InitInstance()) {
        return 0;
    }
    return app.exec();
}
