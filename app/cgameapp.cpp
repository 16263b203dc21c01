#include "cgameapp.h"

#include "classicstyle.h"
#include "cmain.h"
#include "commandline.h"
#include "editor/canvasaccessible.h"
#include "editor/mapeditwindow.h"
#include "net/jointarget.h"
#include "translations.h"
#include "view/boardaccessible.h"
#include "view/notificationaccessible.h"

#include <QAccessible>

CGameApp::CGameApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setDesktopFileName(QStringLiteral(TESSERA_APP_ID));
    InstallTranslations(*this);
    QAccessible::installFactory(&BoardAccessible::Factory);
    QAccessible::installFactory(&NotificationAccessible::Factory);
    QAccessible::installFactory(&CanvasAccessible::Factory);
    connect(&quitSignals, &QuitSignals::Received, this, [this] { EndOnSignal(); });
}

void CGameApp::EndOnSignal()
{
    ending = true;
    // Nobody is there to answer the map editor's question about its changes.
    for (QWidget* window : topLevelWidgets())
        if (auto* editor = qobject_cast<MapEditWindow*>(window))
            editor->CloseUnattended();
    exit(0);
}

// A signal may come before the loop starts, in a box shown at start: the
// loop is then not entered at all.
int CGameApp::Run()
{
    const int code = ending ? 0 : exec();
    closeAllWindows();
    sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}

// The raised gray look of the controls that the game's pictures were drawn
// for, then the main window, which loads the default map or ends the program,
// or with --edit the map editor's window.
bool CGameApp::InitInstance(const CommandLine& line)
{
    auto* look = new ClassicStyle;
    setStyle(look);
    setPalette(look->standardPalette());
    auto* frame = new CMain;
    if (line.edit) {
        // The main window stays hidden until the editor tries a map in it.
        frame->OpenMapEditor(line.file);
        frame->CheckDataFolder();
        return true;
    }
    frame->show();
    frame->CheckDataFolder();
    if (line.invite)
        frame->JoinTable(JoinTarget::FromInvite(*line.invite));
    else if (line.file.isEmpty())
        frame->ResumeUnfinished();
    else if (line.IsRecord())
        frame->OpenRecord(line.file);
    else
        frame->StartOnMap(line.file);
    return true;
}
