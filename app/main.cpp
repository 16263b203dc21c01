#include "cgameapp.h"

int main(int argc, char* argv[])
{
    CGameApp app(argc, argv);
    if (!app.InitInstance()) {
        return 0;
    }
    return app.exec();
}
