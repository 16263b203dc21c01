// tessera-board MAP [--path] [--skin N] [--computers] [--last-move] [--targets] [--suggest]
// Shows MAP in a plain window: player 1 is human, the others are the computer
// (all of them with --computers). --path animates moves square by square;
// --last-move and --targets mark the last move and the unfilled targets;
// --suggest shows the move the computer would make for player 1.

#include "platform/qtmessagebox.h"
#include "platform/textdecode.h"
#include "view/cboardview.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QWidget>

#include <cstdio>

namespace {

constexpr int MARGIN = 2;

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addPositionalArgument("map", "the map file to show");
    parser.addOption({"path", "animate moves along their path"});
    parser.addOption({"computers", "let the computer play every player"});
    parser.addOption({"skin", "skin 0 to 4", "index", "1"});
    parser.addOption({"last-move", "mark the squares of the last move"});
    parser.addOption({"targets", "mark the target squares not yet filled"});
    parser.addOption({"suggest", "suggest a move for player 1"});
    parser.addHelpOption();
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(1);

    QWidget window;
    InstallQtMessageBox(&window);
    CBoardView view;
    view.settings.showPath = parser.isSet("path") ? 1 : 0;
    if (parser.isSet("computers"))
        view.settings.playerKinds = {1, 1, 1, 1};
    view.settings.showLastMove = parser.isSet("last-move") ? 1 : 0;
    view.settings.showTargets = parser.isSet("targets") ? 1 : 0;
    view.Create(MARGIN, MARGIN, &window);
    if (!view.LoadMap(parser.positionalArguments().front().toStdString())) {
        std::fprintf(stderr, "tessera-board: the map does not load\n");
        return 1;
    }
    view.SetSkin(parser.value("skin").toInt());
    if (parser.isSet("suggest"))
        view.SuggestMove();
    window.setWindowTitle(DecodeText(view.settings.mapName));
    window.setFixedSize(view.size() + QSize(2 * MARGIN, 2 * MARGIN));
    window.show();
    return QApplication::exec();
}
