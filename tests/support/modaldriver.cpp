/*
 * Reaches a modal dialog through single-shot timers, which go on firing inside its event loop, and
 * lists Tab stops by walking the focus chain.
 */
#include "modaldriver.h"

#include <QApplication>
#include <QTimer>

namespace {

constexpr int POLL_MS = 10;

void PollForModal(const std::function<void(QDialog&)>& act)
{
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        act(*dialog);
        return;
    }
    QTimer::singleShot(POLL_MS, [act] { PollForModal(act); });
}

}  // namespace

void WhenModalOpens(std::function<void(QDialog& dialog)> act)
{
    // Returning first lets the caller go on to open the dialog.
    QTimer::singleShot(
        0, [act = std::move(act)] { PollForModal(act); });
}

std::vector<QString> TabOrder(QWidget& dialog)
{
    std::vector<QString> order;
    // The chain is a ring, so the walk ends back at the dialog.
    for (QWidget* control = dialog.nextInFocusChain(); control != &dialog; control = control->nextInFocusChain())
        if ((control->focusPolicy() & Qt::TabFocus) != 0)
            order.push_back(control->objectName());
    return order;
}
