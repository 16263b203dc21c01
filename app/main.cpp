#include "cgameapp.h"
#include "cmain.h"
#include "commandline.h"
#include "platform/datafolder.h"
#include "platform/wholefile.h"

#include <QDir>

int main(int argc, char* argv[])
{
    LetOversizedWritesFail();
    // Help and the version are printed without a display.
    if (CommandLine::AsksForText(argc, argv)) {
        const QCoreApplication terminal(argc, argv);
        CommandLine::Parse(terminal, QString());
    }
    // A file named on the command line is where the player was, not in the data folder.
    const QString startFolder = QDir::currentPath();
    // Started from a folder without the maps, the game plays from the player's
    // own data folder or from the installed one; failing both, the default map
    // is missing and the start shows why.
    EnterDataFolder(CMain::DEFAULT_MAP);
    CGameApp app(argc, argv);
    if (!app.InitInstance(CommandLine::Parse(app, startFolder)))
        return 0;
    return app.Run();
}
