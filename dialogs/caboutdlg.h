#pragma once

#include "templatedialog.h"

#include "resources/imageids.h"

// The program's pictures, title and version; it only closes.
class CAboutDlg : public TemplateDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 144;
    static constexpr int IDB_BOARD = ImageIds::ABOUT_BOARD;
    static constexpr int IDB_TITLE = ImageIds::TITLE;
    static constexpr int IDB_EMBLEM = ImageIds::EMBLEM;

    explicit CAboutDlg(QWidget* parent = nullptr);
};
