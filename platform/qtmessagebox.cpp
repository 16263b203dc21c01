#include "qtmessagebox.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace {

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Room in a title bar beside the caption: the window icon and the buttons.
constexpr int TITLE_BAR_EXTRAS = 110;

// A short text would give a box too narrow for its caption, which the title
// bar then cuts ("По…ие"); keep the box at least as wide as the caption needs.
void FitCaption(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr)
        return;
    int width = QFontMetrics(box.font()).horizontalAdvance(box.windowTitle()) + TITLE_BAR_EXTRAS;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

QMessageBox::Icon BoxIcon(MessageIcon icon)
{
    return icon == MessageIcon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon;
}

}  // namespace

void ShowQtMessageBox(QWidget* owner, std::string_view text, std::string_view caption, MessageIcon icon)
{
    QMessageBox box(BoxIcon(icon), FromUtf8(caption), FromUtf8(text), QMessageBox::Ok, owner);
    FitCaption(box);
    box.exec();
}

void InstallQtMessageBox(QWidget* owner)
{
    SetMessageBoxHook(
        [window = QPointer<QWidget>(owner)](std::string_view text, std::string_view caption, MessageIcon icon) {
            ShowQtMessageBox(window.data(), text, caption, icon);
        });
}
