#pragma once

#include "messagebox.h"

#include <string_view>

class QWidget;

// Shows the game's modal message box: the owner's child, with an OK button and
// either no icon or the stop icon. Texts are UTF-8. Returns when it is closed.
void ShowQtMessageBox(QWidget* owner, std::string_view text, std::string_view caption, MessageIcon icon);

// Routes the core's message boxes to ShowQtMessageBox, owned by `owner` (the
// main window) for as long as it lives, and by no window after it is gone.
void InstallQtMessageBox(QWidget* owner);
