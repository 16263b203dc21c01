#pragma once

#include "templatedialog.h"

// The program's pictures, title and version; it only closes.
class CAboutDlg : public TemplateDialog {
public:
    static constexpr int IDD = 144;
    static constexpr int IDB_BOARD = 141;
    static constexpr int IDB_TITLE = 143;
    static constexpr int IDB_EMBLEM = 147;

    explicit CAboutDlg(QWidget* parent = nullptr);
};
