#include "cgameapp.h"

#include "cmain.h"

#include <QStyleFactory>

namespace {

// The raised gray face of the controls that the game's pictures were drawn for.
const QColor BUTTON_FACE(192, 192, 192);
constexpr const char* CLASSIC_STYLE = "Windows";

}  // namespace

CGameApp::CGameApp(int& argc, char** argv) : QApplication(argc, argv) {}

bool CGameApp::InitInstance()
{
    setStyle(QStyleFactory::create(QString::fromLatin1(CLASSIC_STYLE)));
    setPalette(QPalette(BUTTON_FACE));
    auto* frame = new CMain;
    frame->show();
    return true;
}
