#pragma once

#include "dialogs/templatedialog.h"

#include <QDialog>
#include <functional>
#include <vector>

// Acts on the next modal dialog that opens, from inside its own event loop,
// as a user would: `act` gets the dialog and is expected to close it.
void WhenModalOpens(std::function<void(QDialog& dialog)> act);

// The child control of a dialog by its id.
template <typename Control>
Control* ControlById(const QWidget& dialog, int id)
{
    return dialog.findChild<Control*>(TemplateDialog::ControlName(id));
}

// The ids of the controls that Tab visits, in order, from the first one.
std::vector<QString> TabOrder(QWidget& dialog);
