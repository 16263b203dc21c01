#include "qtmessagebox.h"

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace {

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QMessageBox::Icon BoxIcon(MessageIcon icon)
{
    return icon == MessageIcon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon;
}

}  // namespace

void ShowQtMessageBox(QWidget* owner, std::string_view text, std::string_view caption, MessageIcon icon)
{
    QMessageBox box(BoxIcon(icon), FromUtf8(caption), FromUtf8(text), QMessageBox::Ok, owner);
    box.exec();
}

void InstallQtMessageBox(QWidget* owner)
{
    SetMessageBoxHook([window = QPointer<QWidget>(owner)](std::string_view text, std::string_view caption,
                                                          MessageIcon icon) {
        ShowQtMessageBox(window.data(), text, caption, icon);
    });
}
