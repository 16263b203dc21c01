/*
 * Builds the about box in its constructor from fixed positions in dialog units; closing is left to
 * the OK button that AddButton connects.
 */
#include "caboutdlg.h"

#include <QFrame>

CAboutDlg::CAboutDlg(QWidget* parent) : TemplateDialog(parent, tr("About"), 291, 92, CloseBox::Shown)
{
    AddButton(IDOK, tr("OK"), 267, 7, 17, 78);
    AddText(tr("Версия 1.03 от 27 февраля 2000 г."), 124, 32, 118, 8);
    AddText(tr("Настольная игра для 2-4 игроков"), 114, 48, 139, 8);
    AddFrame(QString(), 100, 3, 161, 83);
    AddPicture(0, IDB_BOARD, 7, 7);
    AddText(tr("Сделано командой Тессеры"), 113, 72, 96, 8);
    AddText(tr("Для Linux, на Qt 6"), 113, 61, 126, 8);
    AddPicture(0, IDB_TITLE, 155, 12);
    AddPicture(0, IDB_EMBLEM, 102, 9);
    // Created after the emblem picture, so Qt stacks this outline above it.
    auto* emblemFrame = Place(new QFrame(this), 0, 100, 7, 19, 14);
    emblemFrame->setFrameShape(QFrame::Box);
    emblemFrame->setForegroundRole(QPalette::Dark);
}
